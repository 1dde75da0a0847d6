// Pose and placement of a model's meshes through its node hierarchy.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/geometry.h"
#include "model/model3do.h"

namespace spindrel {

void T3DO::SetDefaultOffsets() {
    for (T3DOHNode* node : hnodes_) {
        node->offx = node->x;
        node->offy = node->y;
        node->offz = node->z;
        node->offpitch = node->pitch;
        node->offyaw = node->yaw;
        node->offroll = node->roll;
    }
}

namespace {

// (px, py, pz) := m * (px, py, pz) + node's current position.
void ApplyNodeTransform(const TMatrix3& m, const T3DOHNode& node, const TVertices& vertices) {
    for (TVertex* v : vertices) {
        TransformVector(m, v->px, v->py, v->pz);
        v->px += node.offx;
        v->py += node.offy;
        v->pz += node.offz;
    }
}

// Vertices times levels up to which a mesh is carried level by level, each vertex through
// every ancestor's rotation in turn. Every real model stays far below it; above it (only a
// crafted file hangs a large mesh under a chain thousands of nodes deep) the ancestors are
// first composed into one transform, so placement cannot take vertices times depth. The
// composed transform may differ from the level-by-level one in the last bits.
constexpr std::uint64_t kLevelByLevelLimit = std::uint64_t{1} << 24;

// (px, py, pz) := m * (px, py, pz) + t.
void ApplyAffine(const TMatrix3& m, const TVector3& t, const TVertices& vertices) {
    for (TVertex* v : vertices) {
        TransformVector(m, v->px, v->py, v->pz);
        v->px += t.x;
        v->py += t.y;
        v->pz += t.z;
    }
}

bool IsNodeIndex(std::int32_t index, int nodeCount) {
    return index >= 0 && index < nodeCount;
}

// For every node: whether the walk up its parent chain meets a parent index that is neither
// -1 nor a node, within the walk's bound of one step per node. A chain that loops never
// meets one (a loop holds valid indices only), and a chain that does meets it before it
// repeats a node, so the bound never hides it. Each node is visited once.
std::vector<bool> BadChains(const T3DOHNodes& hnodes) {
    enum : std::uint8_t { kUnknown, kVisiting, kGood, kBad };
    const int nodeCount = hnodes.Count();
    std::vector<std::uint8_t> state(static_cast<std::size_t>(nodeCount), kUnknown);
    std::vector<int> path;
    for (int start = 0; start < nodeCount; ++start) {
        int at = start;
        std::uint8_t verdict = kGood;
        while (true) {
            const std::uint8_t seen = state[static_cast<std::size_t>(at)];
            if (seen == kGood || seen == kBad) {
                verdict = seen;
                break;
            }
            if (seen == kVisiting) {
                break; // a loop: the bounded walk runs out without a fault
            }
            state[static_cast<std::size_t>(at)] = kVisiting;
            path.push_back(at);
            const std::int32_t parent = hnodes.GetItem(at)->parent;
            if (parent == -1) {
                break;
            }
            if (!IsNodeIndex(parent, nodeCount)) {
                verdict = kBad;
                break;
            }
            at = parent;
        }
        for (const int node : path) {
            state[static_cast<std::size_t>(node)] = verdict;
        }
        path.clear();
    }
    std::vector<bool> bad(static_cast<std::size_t>(nodeCount));
    for (std::size_t i = 0; i < bad.size(); ++i) {
        bad[i] = state[i] == kBad;
    }
    return bad;
}

} // namespace

void T3DO::OffsetMeshes() {
    const int nodeCount = hnodes_.Count();
    const int meshCount = meshes_.Count();
    const std::vector<bool> badChain = BadChains(hnodes_);

    // The first node whose placement raises (a bad mesh index, or a bad parent index on its
    // ancestor walk) is the last one reached.
    int lastReached = nodeCount - 1;
    for (int i = 0; i < nodeCount; ++i) {
        const std::int32_t mesh = hnodes_.GetItem(i)->mesh;
        if (mesh != -1 &&
            (mesh < 0 || mesh >= meshCount || badChain[static_cast<std::size_t>(i)])) {
            lastReached = i;
            break;
        }
    }
    // Of the reached nodes that carry the same mesh only the last one is placed: each places
    // the mesh afresh, so the result is the same, and a hostile file that hangs one large
    // mesh on thousands of nodes does not cost thousands of passes.
    std::vector<int> lastCarrier(static_cast<std::size_t>(meshCount), -1);
    for (int i = 0; i <= lastReached; ++i) {
        const std::int32_t mesh = hnodes_.GetItem(i)->mesh;
        if (mesh >= 0 && mesh < meshCount) {
            lastCarrier[static_cast<std::size_t>(mesh)] = i;
        }
    }
    // Each node's rotation, built once per call rather than once per level of every walk
    // that passes the node; the same routine gives the same matrix either way.
    std::vector<TMatrix3> rotation(static_cast<std::size_t>(nodeCount));
    for (int i = 0; i < nodeCount; ++i) {
        const T3DOHNode* node = hnodes_.GetItem(i);
        RotationMatrix(rotation[static_cast<std::size_t>(i)], node->offpitch, node->offyaw,
                       node->offroll);
    }

    for (int i = 0; i <= lastReached; ++i) {
        const T3DOHNode* node = hnodes_.GetItem(i);
        if (node->mesh == -1) {
            continue;
        }
        // Raises the mesh list's error for a bad index.
        const TVertices& vertices = meshes_.GetItem(node->mesh)->GetVXs();
        if (lastCarrier[static_cast<std::size_t>(node->mesh)] != i) {
            continue;
        }
        // Without vertices there is nothing to carry up the chain, unless the walk must
        // raise at a bad link.
        if (vertices.Empty() && !badChain[static_cast<std::size_t>(i)]) {
            continue;
        }
        const std::uint64_t work =
            std::uint64_t{static_cast<std::size_t>(vertices.Count())} * ChainLength(*node);
        if (work > kLevelByLevelLimit) {
            // Placement starts afresh from the model coordinates; only the carrying node's
            // pivot applies.
            for (TVertex* v : vertices) {
                v->px = v->x + node->pivotx;
                v->py = v->y + node->pivoty;
                v->pz = v->z + node->pivotz;
            }
            ApplyNodeTransform(rotation[static_cast<std::size_t>(i)], *node, vertices);
            CarryUpComposed(*node, rotation, vertices);
        } else {
            PlaceLevelByLevel(i, rotation, vertices);
        }
    }
}

std::uint64_t T3DO::ChainLength(const T3DOHNode& node) const {
    const int nodeCount = hnodes_.Count();
    std::uint64_t steps = 0;
    for (const T3DOHNode* at = &node; at->parent != -1 && steps < std::uint64_t(nodeCount);) {
        ++steps;
        if (!IsNodeIndex(at->parent, nodeCount)) {
            break;
        }
        at = hnodes_.GetItem(at->parent);
    }
    return steps;
}

void T3DO::PlaceLevelByLevel(int carrier, const std::vector<TMatrix3>& rotation,
                             const TVertices& vertices) const {
    // The levels a vertex passes: the carrying node's own, then each ancestor's. A sound
    // chain has fewer ancestors than there are nodes; the bound ends a chain that loops back
    // on itself. The walk stops at a bad parent index, which raises once the levels below it
    // are applied.
    struct TLevel {
        const TMatrix3* rotation;
        const T3DOHNode* node;
    };
    const int nodeCount = hnodes_.Count();
    const T3DOHNode* const node = hnodes_.GetItem(carrier);
    std::vector<TLevel> levels{{&rotation[static_cast<std::size_t>(carrier)], node}};
    std::int32_t badParent = -1;
    const T3DOHNode* ancestor = node;
    for (int steps = 0; ancestor->parent != -1 && steps < nodeCount; ++steps) {
        const std::int32_t index = ancestor->parent;
        if (!IsNodeIndex(index, nodeCount)) {
            badParent = index;
            break;
        }
        ancestor = hnodes_.GetItem(index);
        levels.push_back({&rotation[static_cast<std::size_t>(index)], ancestor});
    }
    // Tile by tile through all levels: each vertex gets exactly the operations, in the same
    // order, of a walk that takes every level over all vertices, while a tile's coordinates
    // stay in the nearest cache and the vertices of a tile are independent work for the
    // processor. Placement starts afresh from the model coordinates; only the carrying
    // node's pivot applies.
    constexpr std::size_t kTile = 64;
    double x[kTile];
    double y[kTile];
    double z[kTile];
    const auto end = vertices.end();
    for (auto tile = vertices.begin(); tile != end;) {
        const auto n = static_cast<std::size_t>(
            std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(kTile), end - tile));
        for (std::size_t j = 0; j < n; ++j) {
            const TVertex* v = tile[static_cast<std::ptrdiff_t>(j)];
            x[j] = v->x + node->pivotx;
            y[j] = v->y + node->pivoty;
            z[j] = v->z + node->pivotz;
        }
        for (const TLevel& level : levels) {
            const TMatrix3& m = *level.rotation;
            const double ox = level.node->offx;
            const double oy = level.node->offy;
            const double oz = level.node->offz;
            for (std::size_t j = 0; j < n; ++j) {
                TransformVector(m, x[j], y[j], z[j]);
                x[j] += ox;
                y[j] += oy;
                z[j] += oz;
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            TVertex* v = tile[static_cast<std::ptrdiff_t>(j)];
            v->px = x[j];
            v->py = y[j];
            v->pz = z[j];
        }
        tile += static_cast<std::ptrdiff_t>(n);
    }
    if (badParent != -1) {
        hnodes_.GetItem(badParent); // raises the node list's error
    }
}

void T3DO::CarryUpComposed(const T3DOHNode& node, const std::vector<TMatrix3>& rotation,
                           const TVertices& vertices) const {
    const int nodeCount = hnodes_.Count();
    TMatrix3 m{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    TVector3 t{0.0, 0.0, 0.0};
    const T3DOHNode* ancestor = &node;
    for (int steps = 0; ancestor->parent != -1 && steps < nodeCount; ++steps) {
        const std::int32_t index = ancestor->parent;
        if (!IsNodeIndex(index, nodeCount)) {
            // The levels below the bad link stay applied, as level by level.
            ApplyAffine(m, t, vertices);
        }
        ancestor = hnodes_.GetItem(index); // raises the node list's error for a bad index
        // (m, t) := R * (m, t) + the ancestor's position.
        const TMatrix3& r = rotation[static_cast<std::size_t>(index)];
        TMatrix3 composed = r;
        MultiplyMatrix(composed, m);
        m = composed;
        TransformVector(r, t.x, t.y, t.z);
        t.x += ancestor->offx;
        t.y += ancestor->offy;
        t.z += ancestor->offz;
    }
    ApplyAffine(m, t, vertices);
}

} // namespace spindrel
