#pragma once
// What the viewer's node tree shows: the model's hierarchy nodes in their parent and child
// structure, each with the name of its mesh; the current pose of a node (offset, rotation,
// pivot); and the tracks of the listed animations that drive it. Plain data and texts: the
// widget only shows them.
//
// Safe on any model: a bad parent or mesh index and a parent chain that loops are shown,
// not followed for ever.

#include <string>
#include <vector>

#include "model/model3do.h"

namespace spindrel {

class TKeyFile;

struct TNodeRow {
    int node = 0;      // index into T3DO::hnodes()
    int parentRow = -1; // the row this one hangs under, -1 at the top
    int depth = 0;     // 0 at the top
    std::string name;  // the node's name, "#<index>" when it has none
    std::string mesh;  // its mesh's name; "" for none, "#<index>" for a nameless mesh,
                       // "bad index <n>" for an index outside the mesh list
};

// One line of a node's pose: what ("Offset", "Rotation", "Pivot") and its three numbers.
struct TPoseLine {
    std::string what;
    std::string values; // three numbers, each to four decimals at most
    std::string axes;   // what the three are: "x y z" or "pitch yaw roll"
};

// An animation as the viewer lists it: the name shown and the animation (not null).
struct TListedAnimation {
    std::string name;
    const TKeyFile* key = nullptr;
};

// A track of a listed animation that drives a node.
struct TTrackLine {
    std::string animation; // the listed name
    int track = 0;         // index into its tracks
    std::string text;      // "<animation>: track <n>, <k> keys, frames <a> to <b>"
};

class TNodeTree {
public:
    // Takes the structure of `model` (nullptr: no rows). The rows are depth first, the
    // children of a node in index order under it. A node whose parent index is bad, or that
    // hangs in a loop of parents, is shown at the top. Keeps no pointer to the model.
    void SetModel(const T3DO* model);

    const std::vector<TNodeRow>& Rows() const { return rows_; }
    // The row of node `node`, -1 when there is none.
    int RowOfNode(int node) const;

    // The current pose of node `node` of `model` (what placement uses now): offset,
    // rotation (pitch, yaw, roll in degrees) and pivot. Empty for a node the model lacks.
    static std::vector<TPoseLine> PoseLines(const T3DO& model, int node);
    // The tracks of `animations` that drive node `node` of `model` by the posing's rule, in
    // the order listed.
    static std::vector<TTrackLine> TrackLines(const T3DO& model, int node,
                                              const std::vector<TListedAnimation>& animations);
    // The node that places mesh `mesh` as drawn: the last node that carries it (placement
    // goes in node order, so the last one wins); -1 when none does.
    static int NodeOfMesh(const T3DO& model, int mesh);
    // The mesh node `node` carries, -1 when it carries none or the node is not there.
    static int MeshOfNode(const T3DO& model, int node);

private:
    std::vector<TNodeRow> rows_;
    std::vector<int> rowOfNode_;
};

// A number as the tree shows it: fixed point, at most four decimals, trailing zeros dropped,
// "." as the decimal point whatever the locale, "nan", "inf" or "-inf" for the others.
std::string TreeNumber(double value);

} // namespace spindrel
