/*
 * Builds the rows of the viewer's node tree from a model's hierarchy nodes, and answers questions
 * about one node (pose text, the tracks that drive it, mesh lookups) with static helpers that read
 * the model afresh on each call. SetModel first marks the nodes whose parent chain loops, then
 * groups the other nodes under their parents, then walks depth first with an explicit stack. The
 * walk fills rows_ and rowOfNode_ together, so RowOfNode always agrees with Rows. TreeNumber
 * formats every number the pose lines show.
 */
#include "scene/node_tree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "anim/key_file.h"
#include "anim/track_nodes.h"

namespace spindrel {

namespace {

// Parent and mesh indices are used as the model holds them, so they may be negative or past the
// end; every one passes through here before it is used.
bool ValidIndex(std::int32_t index, int count) {
    return index >= 0 && index < count;
}

// Which nodes lie on a loop of parents: a node whose parent chain comes back to itself.
// One walk over every node (each is met once on a path), so a long chain costs linear time.
std::vector<bool> NodesOnLoops(const T3DOHNodes& hnodes) {
    const int count = hnodes.Count();
    // kOnPath marks the nodes of the current walk, and kDone marks nodes settled by an earlier
    // walk, so a later walk that reaches one stops there without marking it again.
    enum : std::uint8_t { kUnseen, kOnPath, kDone };
    std::vector<std::uint8_t> state(static_cast<std::size_t>(count), kUnseen);
    std::vector<bool> onLoop(static_cast<std::size_t>(count), false);
    std::vector<int> path;
    for (int start = 0; start < count; ++start) {
        path.clear();
        int at = start;
        // The walk stops at a bad parent (such as -1 for a root), at a node already settled, or at
        // a node on its own path.
        while (ValidIndex(at, count) && state[static_cast<std::size_t>(at)] == kUnseen) {
            state[static_cast<std::size_t>(at)] = kOnPath;
            path.push_back(at);
            at = hnodes.GetItem(at)->parent;
        }
        // Example: with parents 0→1, 1→2 and 2→1, the walk from 0 builds the path 0, 1, 2 and then
        // meets 1, which is kOnPath, so 1 and 2 are on the loop and 0 only leads into it.
        if (ValidIndex(at, count) && state[static_cast<std::size_t>(at)] == kOnPath) {
            // The walk came back into its own path: from there on, it is a loop.
            for (auto it = std::find(path.begin(), path.end(), at); it != path.end(); ++it) {
                onLoop[static_cast<std::size_t>(*it)] = true;
            }
        }
        // The path is marked done only after the walk, so that the kOnPath test above can tell a
        // return into this walk from meeting an earlier one.
        for (const int node : path) {
            state[static_cast<std::size_t>(node)] = kDone;
        }
    }
    return onLoop;
}

// Mesh -1 means no mesh and gives empty text; any other index outside the list is shown as text,
// never used.
std::string MeshText(const T3DO& model, std::int32_t mesh) {
    if (mesh == -1) {
        return {};
    }
    if (!ValidIndex(mesh, model.Meshes().Count())) {
        return "bad index " + std::to_string(mesh);
    }
    const std::string& name = model.Meshes().GetItem(mesh)->name;
    return name.empty() ? "#" + std::to_string(mesh) : name;
}

} // namespace

void TNodeTree::SetModel(const T3DO* model) {
    rows_.clear();
    rowOfNode_.clear();
    if (model == nullptr) {
        return;
    }
    const T3DOHNodes& hnodes = model->hnodes();
    const int count = hnodes.Count();
    // Loop members are found before the grouping, because linking them under their parents would
    // leave them under no top node, and the walk would never reach them.
    const std::vector<bool> onLoop = NodesOnLoops(hnodes);
    // Children in index order; the nodes at the top: roots, bad parents and loop members.
    std::vector<std::vector<int>> children(static_cast<std::size_t>(count));
    std::vector<int> top;
    for (int i = 0; i < count; ++i) {
        const std::int32_t parent = hnodes.GetItem(i)->parent;
        // Each node goes into exactly one list, and each chain of valid parents ends at a top
        // node, so the walk below gives every node exactly one row.
        if (ValidIndex(parent, count) && !onLoop[static_cast<std::size_t>(i)]) {
            children[static_cast<std::size_t>(parent)].push_back(i);
        } else {
            top.push_back(i);
        }
    }
    rowOfNode_.assign(static_cast<std::size_t>(count), -1);
    rows_.reserve(static_cast<std::size_t>(count));
    // Depth first without recursion: a chain of many thousand nodes is no deeper a stack.
    struct TPending {
        int node;
        int parentRow;
        int depth;
    };
    std::vector<TPending> pending;
    // The top nodes are pushed in reverse so that the lowest index leaves the stack first; this
    // gives index order at the top, as at every level below.
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        pending.push_back({*it, -1, 0});
    }
    while (!pending.empty()) {
        const TPending next = pending.back();
        pending.pop_back();
        const T3DOHNode& node = *hnodes.GetItem(next.node);
        TNodeRow row;
        row.node = next.node;
        row.parentRow = next.parentRow;
        row.depth = next.depth;
        row.name = node.hnodename.empty() ? "#" + std::to_string(next.node) : node.hnodename;
        row.mesh = MeshText(*model, node.mesh);
        // The index is taken before the push, so it is the position this row will have, and it is
        // what its children record as parentRow.
        const int rowIndex = static_cast<int>(rows_.size());
        rowOfNode_[static_cast<std::size_t>(next.node)] = rowIndex;
        rows_.push_back(std::move(row));
        const std::vector<int>& under = children[static_cast<std::size_t>(next.node)];
        for (auto it = under.rbegin(); it != under.rend(); ++it) {
            pending.push_back({*it, rowIndex, next.depth + 1});
        }
    }
}

int TNodeTree::RowOfNode(int node) const {
    if (node < 0 || static_cast<std::size_t>(node) >= rowOfNode_.size()) {
        return -1;
    }
    return rowOfNode_[static_cast<std::size_t>(node)];
}

std::vector<TPoseLine> TNodeTree::PoseLines(const T3DO& model, int node) {
    if (!ValidIndex(node, model.hnodes().Count())) {
        return {};
    }
    const T3DOHNode& n = *model.hnodes().GetItem(node);
    const auto three = [](double a, double b, double c) {
        return TreeNumber(a) + " " + TreeNumber(b) + " " + TreeNumber(c);
    };
    return {{"Offset", three(n.offx, n.offy, n.offz), "x y z"},
            {"Rotation", three(n.offpitch, n.offyaw, n.offroll), "pitch yaw roll"},
            {"Pivot", three(n.pivotx, n.pivoty, n.pivotz), "x y z"}};
}

std::vector<TTrackLine> TNodeTree::TrackLines(const T3DO& model, int node,
                                              const std::vector<TListedAnimation>& animations) {
    std::vector<TTrackLine> lines;
    if (!ValidIndex(node, model.hnodes().Count())) {
        return lines;
    }
    for (const TListedAnimation& animation : animations) {
        if (animation.key == nullptr) {
            continue;
        }
        // The result holds one entry per track of the animation, the node that track drives; a
        // node driven by several tracks gets one line for each.
        const std::vector<int> driven = DrivenNodes(model, *animation.key);
        for (std::size_t t = 0; t < driven.size(); ++t) {
            if (driven[t] != node) {
                continue;
            }
            const TKEYEntries& entries = animation.key->nodes().GetItem(static_cast<int>(t))
                                             ->entries();
            TTrackLine line;
            line.animation = animation.name;
            line.track = static_cast<int>(t);
            line.text = animation.name + ": track " + std::to_string(t) + ", ";
            if (entries.Count() == 0) {
                line.text += "no keys";
            } else {
                // Both ends start at the first key and all keys are scanned, since keys need not
                // be in frame order: keys at frames 5, 0 and 9 give "3 keys, frames 0 to 9".
                std::int32_t first = entries.GetItem(0)->frame;
                std::int32_t last = first;
                for (const TKEYEntry* entry : entries) {
                    first = std::min(first, entry->frame);
                    last = std::max(last, entry->frame);
                }
                line.text += std::to_string(entries.Count()) +
                             (entries.Count() == 1 ? " key" : " keys") + ", frames " +
                             std::to_string(first) + " to " + std::to_string(last);
            }
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

int TNodeTree::NodeOfMesh(const T3DO& model, int mesh) {
    if (mesh < 0) {
        return -1;
    }
    // The search runs from the end, so the last node that carries the mesh wins; an index that no
    // node carries gives -1.
    for (int i = model.hnodes().Count() - 1; i >= 0; --i) {
        if (model.hnodes().GetItem(i)->mesh == mesh) {
            return i;
        }
    }
    return -1;
}

int TNodeTree::MeshOfNode(const T3DO& model, int node) {
    if (!ValidIndex(node, model.hnodes().Count())) {
        return -1;
    }
    const std::int32_t mesh = model.hnodes().GetItem(node)->mesh;
    // A node with an out-of-range mesh index counts as carrying none here, whereas MeshText shows
    // that index.
    return ValidIndex(mesh, model.Meshes().Count()) ? mesh : -1;
}

std::string TreeNumber(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    // Fixed notation of the largest double needs 309 integer digits, plus a sign, a point and four
    // decimals, so 400 characters are enough.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    std::string text(buffer, result.ptr);
    // Trailing zeros go first and then a lone point: 2.5 becomes "2.5000" and then "2.5", and 3
    // becomes "3.0000", then "3.", then "3".
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    // A small negative such as -0.00001 rounds to "-0.0000", which the stripping turns into "-0".
    if (text == "-0") {
        text = "0";
    }
    return text;
}

} // namespace spindrel
