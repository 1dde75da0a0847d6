#pragma once
// Faces and meshes of a 3DO model.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/block_store.h"
#include "base/typed_list.h"
#include "model/polygon.h"
#include "model/vertex.h"

namespace spindrel {

// A polygon with the face attributes of the 3DO format. Apart from Material (an index into
// T3DO::Mats, used for drawing), the values are carried from reader to writer unread.
class T3DOFace : public TPolygon {
public:
    std::int32_t Material = 0;
    std::uint32_t FaceType = 0; // bit flags, hexadecimal in the file
    std::int32_t GeoMode = 0;
    std::int32_t LightMode = 0;
    std::int32_t TexMode = 0;
    float ExtraLight = 0.0F;
};

// GetItem/SetItem raise EListError "3DO Face Index is out of bounds: %d".
class T3DOFaces : public TPolygonList<T3DOFace> {
public:
    T3DOFaces() : TPolygonList("3DO Face Index is out of bounds: %d") {}
};

// Faces over a vertex list that they share, in the mesh's own frame. The mesh owns its
// vertices and faces (and so, through the faces, their texture vertices); they are added
// with AddVertex / AddFace and stay until the mesh dies. faces().VXList is GetVXs().
class T3DOMesh {
public:
    T3DOMesh();
    ~T3DOMesh();
    // The face list points at the member vertex list, so a mesh never moves.
    T3DOMesh(const T3DOMesh&) = delete;
    T3DOMesh& operator=(const T3DOMesh&) = delete;

    std::string name; // upper case as read

    // What the file's mesh lines say beyond the geometry: nothing here uses them, but the
    // reader keeps them so that a whole save (writer_3do_whole.h) writes them back. Unset
    // for a mesh made in code or a file that leaves the line out.
    std::optional<double> radius_;             // RADIUS
    std::optional<std::int32_t> geometryMode_; // GEOMETRYMODE
    std::optional<std::int32_t> lightingMode_; // LIGHTINGMODE
    std::optional<std::int32_t> textureMode_;  // TEXTUREMODE

    const T3DOFaces& faces() const { return faces_; }
    const TVertices& GetVXs() const { return vertices_; }

    // Appends a vertex with these model coordinates (everything else zero) and returns it.
    // Its address never changes while the mesh lives.
    TVertex* AddVertex(double x, double y, double z);
    // Appends `face` (not null) and takes ownership; returns it.
    T3DOFace* AddFace(std::unique_ptr<T3DOFace> face);
    // Appends a new face with every field zero and no corners, made in the mesh's own
    // storage (no allocation of its own); returns it.
    T3DOFace* AddFace();
    // Make room for `count` more vertices or faces at once (nothing for count <= 0), so a
    // reader that knows the count allocates once for them. The caller bounds the count by
    // what its input can hold: the room is taken at once.
    void ReserveVertices(int count);
    void ReserveFaces(int count);

    // Largest distance of a vertex's model coordinates from the origin; 0 without vertices.
    double FindRadius() const;

private:
    TVertices vertices_;
    T3DOFaces faces_;
    // What the lists point to: block stores, which make the mesh's vertices and faces side by
    // side in large blocks (a model has millions of them, and placement walks a mesh's
    // vertices on every frame) and also keep the faces handed in whole. The faces go before
    // the vertices they point to.
    TBlockStore<TVertex> vertexStore_;
    TBlockStore<T3DOFace> faceStore_;
};

// GetItem/SetItem raise EListError "3DO Mesh Index is out of bounds: %d".
class T3DOMeshes : public TTypedList<T3DOMesh> {
public:
    T3DOMeshes() : TTypedList("3DO Mesh Index is out of bounds: %d") {}
};

} // namespace spindrel
