#pragma once
// Vertices and texture vertices, and the non-owning lists that hold them.

#include <cstdint>

#include "base/typed_list.h"

namespace spindrel {

// One corner position of a mesh. Every field is zero after construction, so a vertex that
// placement never reaches sits at the origin.
struct TVertex {
    // Model coordinates: as the mesh lists the vertex, in the frame of the mesh's node.
    // Placement never changes them.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Scratch of the 3DO writer (faces using the vertex, index in the mesh's list).
    std::int32_t nfaces = 0;
    std::int32_t num = 0;
    // Placed coordinates, written by T3DO::OffsetMeshes; what is drawn and measured.
    double px = 0.0;
    double py = 0.0;
    double pz = 0.0;
};

// Texture coordinates of one polygon corner, in texels of the face's texture.
struct TTXVertex {
    float u = 0.0F;
    float v = 0.0F;
    // Scratch of the 3DO writer: index in its list of distinct texture vertices.
    std::int32_t num = 0;

    // Copies u and v; num stays as it is.
    void Assign(const TTXVertex& source) {
        u = source.u;
        v = source.v;
    }
};

// Non-owning. GetItem/SetItem raise EListError "Vertex Index is out of bounds: %d".
class TVertices : public TTypedList<TVertex> {
public:
    TVertices() : TTypedList("Vertex Index is out of bounds: %d") {}
};

// Non-owning. GetItem/SetItem raise EListError "Vertex Index is out of bounds: %d".
class TTXVertices : public TTypedList<TTXVertex> {
public:
    TTXVertices() : TTypedList("Vertex Index is out of bounds: %d") {}
};

} // namespace spindrel
