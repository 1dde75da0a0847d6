/*
 * Stores a mesh's vertices and faces in block stores, with the lists holding pointers into them.
 * The constructor ties the face list to the vertex list, and reading code reserves room before
 * adding.
 */
#include "model/mesh3do.h"

#include <cmath>

namespace spindrel {

T3DOMesh::T3DOMesh() {
    // The face list keeps the address of the member vertex list, which is why a mesh is neither
    // copied nor moved.
    faces_.VXList = &vertices_;
}

T3DOMesh::~T3DOMesh() = default;

TVertex* T3DOMesh::AddVertex(double x, double y, double z) {
    TVertex* const vertex = vertexStore_.Make();
    vertex->x = x;
    vertex->y = y;
    vertex->z = z;
    vertices_.Add(vertex);
    return vertex;
}

void T3DOMesh::ReserveVertices(int count) {
    if (count <= 0) {
        return;
    }
    vertexStore_.Reserve(static_cast<std::size_t>(count));
    // The list is asked for its current count plus the new ones: 10 held and 5 more gives 15.
    vertices_.Reserve(vertices_.Count() + count);
}

T3DOFace* T3DOMesh::AddFace(std::unique_ptr<T3DOFace> face) {
    T3DOFace* const kept = faceStore_.Adopt(std::move(face));
    faces_.Add(kept);
    return kept;
}

T3DOFace* T3DOMesh::AddFace() {
    T3DOFace* const face = faceStore_.Make();
    faces_.Add(face);
    return face;
}

void T3DOMesh::ReserveFaces(int count) {
    if (count <= 0) {
        return;
    }
    faceStore_.Reserve(static_cast<std::size_t>(count));
    faces_.Reserve(faces_.Count() + count);
}

double T3DOMesh::FindRadius() const {
    double largest = 0.0;
    for (const TVertex* v : vertices_) {
        // Uses model coordinates x, y, z, not the placed ones, so placement does not affect the
        // result.
        const double r = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
        if (r > largest) {
            largest = r;
        }
    }
    return largest;
}

} // namespace spindrel
