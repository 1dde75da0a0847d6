#include "model/mesh3do.h"

#include <cmath>

namespace spindrel {

T3DOMesh::T3DOMesh() {
    faces_.VXList = &vertices_;
}

T3DOMesh::~T3DOMesh() = default;

TVertex* T3DOMesh::AddVertex(double x, double y, double z) {
    auto vertex = std::make_unique<TVertex>();
    vertex->x = x;
    vertex->y = y;
    vertex->z = z;
    return vertices_.Add(std::move(vertex));
}

T3DOFace* T3DOMesh::AddFace(std::unique_ptr<T3DOFace> face) {
    return faces_.Add(std::move(face));
}

double T3DOMesh::FindRadius() const {
    double largest = 0.0;
    for (const TVertex* v : vertices_) {
        const double r = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
        if (r > largest) {
            largest = r;
        }
    }
    return largest;
}

} // namespace spindrel
