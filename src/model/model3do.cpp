/*
 * Holds a model's meshes, nodes and materials. GetBBox scans the placed coordinates of every mesh
 * vertex, while FindRadius uses model coordinates through each mesh. IndexOfNode searches the
 * nodes by name.
 */
#include "model/model3do.h"

#include <cstddef>

#include "base/ascii.h"

namespace spindrel {

T3DO::T3DO() = default;

T3DO::~T3DO() = default;

std::unique_ptr<T3DOMesh> T3DO::NewMesh() {
    return std::make_unique<T3DOMesh>();
}

T3DOMesh* T3DO::AddMesh(std::unique_ptr<T3DOMesh> mesh) {
    return meshes_.Add(std::move(mesh));
}

T3DOHNode* T3DO::AddNode(const T3DOHNode& node) {
    // The node is copied, so the caller's value may be a temporary.
    return hnodes_.Add(std::make_unique<T3DOHNode>(node));
}

std::string T3DO::GetMat(int index) const {
    // A negative index is rejected before the cast, which would otherwise turn -1 into a huge
    // size.
    if (index < 0 || static_cast<std::size_t>(index) >= Mats.size()) {
        return {};
    }
    return Mats[static_cast<std::size_t>(index)];
}

TBox T3DO::GetBBox() const {
    // Start values outside any sensible model; a box still at the start is "no vertices".
    constexpr double kStart = 99999.0;
    // Each minimum starts at 99999 and each maximum at -99999, so the first vertex replaces all
    // six values.
    double x1 = kStart, y1 = kStart, z1 = kStart;
    double x2 = -kStart, y2 = -kStart, z2 = -kStart;
    for (const T3DOMesh* mesh : meshes_) {
        for (const TVertex* v : mesh->GetVXs()) {
            if (v->px < x1) {
                x1 = v->px;
            }
            if (v->px > x2) {
                x2 = v->px;
            }
            if (v->py < y1) {
                y1 = v->py;
            }
            if (v->py > y2) {
                y2 = v->py;
            }
            if (v->pz < z1) {
                z1 = v->pz;
            }
            if (v->pz > z2) {
                z2 = v->pz;
            }
        }
    }
    // Only x1 is tested. Any vertex with px below 99999 lowers it, so an unchanged x1 means no
    // such vertex was seen.
    if (x1 == kStart) {
        return TBox{};
    }
    // The box is narrowed to float, so placed values lose precision here.
    return TBox{static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(y1),
                static_cast<float>(y2), static_cast<float>(z1), static_cast<float>(z2)};
}

double T3DO::FindRadius() const {
    double largest = 0.0;
    for (const T3DOMesh* mesh : meshes_) {
        const double r = mesh->FindRadius();
        if (r > largest) {
            largest = r;
        }
    }
    return largest;
}

int T3DO::IndexOfNode(const std::string& name) const {
    // Linear scan that returns the first match, so among duplicate names the lowest index wins.
    for (int i = 0; i < hnodes_.Count(); ++i) {
        if (SameTextAscii(hnodes_.GetItem(i)->hnodename, name)) {
            return i;
        }
    }
    return -1;
}

} // namespace spindrel
