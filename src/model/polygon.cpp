/*
 * Keeps a polygon's corners as two parallel lists: shared vertices it does not own, and texture
 * vertices it owns. AddVertex and InsertVertex take a texture vertex from NewTXVertex, and
 * DeleteVertex hands one back to FreeTXVertex. The first four texture vertices come from inline
 * slots tracked by bits, and later ones come from the heap. The queries CalcD, SurfRad and
 * IsOnPlane work on model coordinates and the stored normal.
 */
#include "model/polygon.h"

#include <algorithm>
#include <cmath>

#include "model/geometry.h"

namespace spindrel {

TTXVertex* TPolygon::NewTXVertex() {
    // Takes the lowest free slot, e.g. inlineUsed_ 0b0101 gives slot 1 and becomes 0b0111; a
    // reused slot is reset to (0, 0).
    for (std::size_t i = 0; i < kInlineCorners; ++i) {
        const auto bit = static_cast<std::uint8_t>(1U << i);
        if ((inlineUsed_ & bit) == 0) {
            inlineUsed_ = static_cast<std::uint8_t>(inlineUsed_ | bit);
            inlineTX_[i] = TTXVertex{};
            return &inlineTX_[i];
        }
    }
    // Each heap texture vertex is a separate allocation, so its address stays valid when the
    // vector grows.
    ownedTXVertices_.push_back(std::make_unique<TTXVertex>());
    return ownedTXVertices_.back().get();
}

void TPolygon::FreeTXVertex(TTXVertex* tx) {
    for (std::size_t i = 0; i < kInlineCorners; ++i) {
        if (tx == &inlineTX_[i]) {
            inlineUsed_ = static_cast<std::uint8_t>(inlineUsed_ & ~(1U << i));
            return;
        }
    }
    // A pointer found in neither store is left alone.
    const auto owned = std::find_if(ownedTXVertices_.begin(), ownedTXVertices_.end(),
                                    [tx](const auto& item) { return item.get() == tx; });
    if (owned != ownedTXVertices_.end()) {
        ownedTXVertices_.erase(owned);
    }
}

int TPolygon::AddVertex(TVertex* vertex) {
    TTXVertex* const tx = NewTXVertex();
    const int index = vertices_.Add(vertex);
    txVertices_.Add(tx);
    return index;
}

void TPolygon::ReserveCorners(int count) {
    if (count <= 0) {
        return;
    }
    vertices_.Reserve(vertices_.Count() + count);
    txVertices_.Reserve(txVertices_.Count() + count);
}

int TPolygon::InsertVertex(int index, TVertex* vertex) {
    // Inserting the vertex first means a bad index throws before a texture vertex is taken.
    vertices_.Insert(index, vertex); // checks the index before anything changes
    txVertices_.Insert(index, NewTXVertex());
    return index;
}

void TPolygon::DeleteVertex(int index) {
    vertices_.Delete(index); // checks the index before anything changes
    // The index is already checked, and the lists have equal counts, so this read succeeds; the
    // texture vertex is freed only after the list stops pointing at it.
    TTXVertex* const tx = txVertices_.GetItem(index);
    txVertices_.Delete(index);
    FreeTXVertex(tx);
}

int TPolygon::NextVx(int i) const {
    // With four corners, NextVx(3) gives 0.
    return i < vertices_.Count() - 1 ? i + 1 : 0;
}

int TPolygon::PrevVx(int i) const {
    return i > 0 ? i - 1 : vertices_.Count() - 1;
}

double TPolygon::CalcD() const {
    const TVertex* first = vertices_.GetItem(0);
    return nx * first->x + ny * first->y + nz * first->z;
}

double TPolygon::SurfRad() const {
    const int n = vertices_.Count();
    if (n == 0) {
        return 0.0;
    }
    double cx = 0.0;
    double cy = 0.0;
    double cz = 0.0;
    for (const TVertex* v : vertices_) {
        cx += v->x;
        cy += v->y;
        cz += v->z;
    }
    cx /= n;
    cy /= n;
    cz /= n;
    double largest = 0.0;
    for (const TVertex* v : vertices_) {
        const double dx = v->x - cx;
        const double dy = v->y - cy;
        const double dz = v->z - cz;
        // Squared distances are compared so only one square root is taken; corners (0,0,0) and
        // (2,0,0) give centroid (1,0,0) and radius 1.
        const double squared = dx * dx + dy * dy + dz * dz;
        if (squared > largest) {
            largest = squared;
        }
    }
    return std::sqrt(largest);
}

bool TPolygon::IsOnPlane(double x, double y, double z) const {
    const double d = CalcD();
    const bool za = FEqual(0, nx);
    const bool zb = FEqual(0, ny);
    const bool zc = FEqual(0, nz);
    const TVertex* first = vertices_.GetItem(0);
    double sx = x;
    double sy = y;
    double sz = z;
    // Two coordinates come from the plane equation, the third from the point itself; a
    // normal along an axis leaves only that axis to compare.
    if (!za && !zb) {
        // Normal (1,1,0) with first corner (1,0,0) gives d = 1; for point (0.5,0.5,7), sx = 0.5
        // and sy = 0.5, so the point is on the plane.
        sx = (d - nz * z - ny * y) / nx;
        sy = (d - nx * x - nz * z) / ny;
    } else if (!za && !zc) {
        sx = (d - nz * z - ny * y) / nx;
        sz = (d - nx * x - ny * y) / nz;
    } else if (!zb && !zc) {
        sy = (d - nz * z - nx * x) / ny;
        sz = (d - nx * x - ny * y) / nz;
    } else if (za && zb) {
        return FEqual(first->z, z);
    } else if (za && zc) {
        return FEqual(first->y, y);
    } else {
        return FEqual(first->x, x);
    }
    return FEqual(x, sx) && FEqual(y, sy) && FEqual(z, sz);
}

} // namespace spindrel
