#pragma once
// The in-memory 3DO model: materials, meshes, and the node hierarchy that places them.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/owning_list.h"
#include "base/typed_list.h"
#include "model/geometry.h"
#include "model/mesh3do.h"

namespace spindrel {

// One node of the hierarchy: carries at most one mesh and hangs from at most one parent.
// Every number is zero and the name empty after construction.
struct T3DOHNode {
    std::string hnodename;   // upper case as read
    std::int32_t mesh = 0;   // index into T3DO::Meshes(), -1 for none
    std::int32_t parent = 0; // index into T3DO::hnodes(), -1 for a root
    // Default pose, as the file says: position in the parent's frame, angles in degrees.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double pitch = 0.0;
    double yaw = 0.0;
    double roll = 0.0;
    // Current pose, what placement uses; same order as the default pose.
    double offx = 0.0;
    double offy = 0.0;
    double offz = 0.0;
    double offpitch = 0.0;
    double offyaw = 0.0;
    double offroll = 0.0;
    // Added to the mesh's model coordinates before this node's own rotation.
    double pivotx = 0.0;
    double pivoty = 0.0;
    double pivotz = 0.0;
    // The file's other columns, which placement does not use; kept so that a whole save
    // (writer_3do_whole.h) writes the hierarchy back as it was. A node made in code has no
    // flags, no child and no sibling.
    std::uint32_t flags_ = 0;
    std::uint32_t type_ = 0;
    std::int32_t child_ = -1;
    std::int32_t sibling_ = -1;
    std::int32_t numChildren_ = 0;
};

// GetItem/SetItem raise EListError "3DO Node Index is out of bounds: %d".
class T3DOHNodes : public TTypedList<T3DOHNode> {
public:
    T3DOHNodes() : TTypedList("3DO Node Index is out of bounds: %d") {}
};

// Bounds of the placed coordinates: smallest and largest x, y, z.
struct TBox {
    float x1 = 0.0F;
    float x2 = 0.0F;
    float y1 = 0.0F;
    float y2 = 0.0F;
    float z1 = 0.0F;
    float z2 = 0.0F;
};

// One geoset (level of detail) of a GEOMETRYDEF section.
struct T3DOGeoset {
    std::int32_t number = 0; // its GEOSET line's number
    // The geoset the reader was asked for: its meshes are the model's Meshes() from
    // firstMesh on, meshCount of them, and `meshes` stays empty.
    bool drawn = false;
    int firstMesh = 0;
    int meshCount = 0;
    // The meshes of a geoset that is not drawn, kept for a whole save only.
    TOwningList<T3DOMeshes> meshes;
};

// A GEOMETRYDEF section as the file gives it, kept by the reader so that a whole save
// (writer_3do_whole.h) writes it back; nothing else reads it.
struct T3DOGeometryDef {
    std::optional<double> radius;                // its RADIUS line, if it has one
    std::array<double, 3> insertOffset{0, 0, 0}; // INSERT OFFSET x y z
    std::int32_t geosets = 0;                    // the GEOSETS count (0 without the line)
    // Its geosets in file order, each number once: a reader takes the first block of a
    // number, so a later one is never read.
    std::vector<std::unique_ptr<T3DOGeoset>> blocks;
};

// The model owns its meshes and nodes (and, through the meshes, every vertex, face and
// texture vertex). Its structure is built once (AddMesh, AddNode, Mats); afterwards only
// the current pose of the nodes and the placed coordinates of the vertices change.
class T3DO {
public:
    T3DO(); // empty model
    ~T3DO();
    T3DO(const T3DO&) = delete;
    T3DO& operator=(const T3DO&) = delete;

    // Reads a 3DO file (plain or container path) and places it; throws when the file
    // cannot be opened, logs problems inside it. Defined with the 3DO reader.
    static std::unique_ptr<T3DO> CreateFromFile(const std::string& name, int geoset);
    // Writes the model as a 3DO file at the plain disk path `path` in the writer's fixed
    // layout (writer_3do.cpp), CR LF line ends. An existing file is replaced whole: the
    // text is written and synced under a temporary name beside it, which then takes the
    // name in one rename, so a failure or a kill leaves the old file as it was. Sets the
    // writer's scratch fields (TVertex::num, nfaces, TTXVertex::num); nothing else changes.
    // Throws EInOutError when the file cannot be created or written; Exception when a face
    // uses a vertex that is not in its mesh's list, when a material or mesh name holds a
    // blank, a control character or "#", and when a line would be longer than the 4096
    // bytes the reader reads (a face of hundreds of corners): such a file would read back
    // as another model.
    void SaveToFile(const std::string& path) const;

    // Material file names in file order (duplicates allowed); a face's Material indexes it.
    std::vector<std::string> Mats;

    // The file's GEOMETRYDEF sections in file order (every geoset of each, with what the
    // model does not use); empty for a model made in code.
    std::vector<std::unique_ptr<T3DOGeometryDef>> geometryDefs_;

    const T3DOMeshes& Meshes() const { return meshes_; }
    const T3DOHNodes& hnodes() const { return hnodes_; }

    // A new empty mesh, not yet part of any model.
    static std::unique_ptr<T3DOMesh> NewMesh();
    // Appends `mesh` (not null), taking ownership; returns it.
    T3DOMesh* AddMesh(std::unique_ptr<T3DOMesh> mesh);
    // Appends a copy of `node`; returns the model's node.
    T3DOHNode* AddNode(const T3DOHNode& node);

    // Mats[index], or the empty string for an index outside the list.
    std::string GetMat(int index) const;
    // Box of every mesh vertex's placed coordinates; all zero without vertices (or when
    // every placed x is at or above 99999, the search's start value).
    TBox GetBBox() const;
    // Largest T3DOMesh::FindRadius; 0 without meshes. Ignores placement.
    double FindRadius() const;
    // First node whose name equals `name` ignoring the case of ASCII letters; -1 if none.
    int IndexOfNode(const std::string& name) const;

    // Current pose := default pose, for every node.
    void SetDefaultOffsets();
    // Writes the placed coordinates of every mesh a node carries, from the model
    // coordinates and the current pose: v -> T_root(... T_parent(T_node(v + pivot))),
    // T_X(q) = R_X * q + position of X. Nodes are handled in index order, so a mesh carried
    // by two nodes ends with the later one's placement, and one carried by none keeps its
    // old placed coordinates. The ancestor walk takes at most as many steps as there are
    // nodes, so a parent chain that loops still ends. Throws EListError "3DO Mesh Index is
    // out of bounds: %d" / "3DO Node Index is out of bounds: %d" for a bad mesh or parent
    // index; nodes handled before stay placed.
    void OffsetMeshes();

    // Whether the reader met a section that only a 3DO file has (MODELRESOURCE, GEOMETRYDEF
    // or HIERARCHYDEF; HEADER does not count, KEY files have one too). The reader stays
    // lenient and returns an empty model for any text; this tells its callers whether the
    // file was a model at all. False for a model not made by the reader.
    bool FoundSections() const { return foundSections_; }
    void SetFoundSections(bool found) { foundSections_ = found; }

private:
    // Steps of the (bounded) walk from `node` up to its root or to a bad parent index.
    std::uint64_t ChainLength(const T3DOHNode& node) const;
    // Places the vertices of node `carrier`'s mesh: its pivot, its own transform, then each
    // ancestor's in turn.
    void PlaceLevelByLevel(int carrier, const std::vector<TMatrix3>& rotation,
                           const TVertices& vertices) const;
    // The same through one transform composed of all ancestors, for very deep chains.
    void CarryUpComposed(const T3DOHNode& node, const std::vector<TMatrix3>& rotation,
                         const TVertices& vertices) const;

    TOwningList<T3DOMeshes> meshes_;
    TOwningList<T3DOHNodes> hnodes_;
    bool foundSections_ = false;
};

} // namespace spindrel
