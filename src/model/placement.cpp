// Pose and placement of a model's meshes through its node hierarchy.

#include <algorithm>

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

// (px, py, pz) := R(node's current angles) * (px, py, pz) + node's current position.
void ApplyNodeTransform(const T3DOHNode& node, const TVertices& vertices) {
    TMatrix3 m{};
    RotationMatrix(m, node.offpitch, node.offyaw, node.offroll);
    for (TVertex* v : vertices) {
        TransformVector(m, v->px, v->py, v->pz);
        v->px += node.offx;
        v->py += node.offy;
        v->pz += node.offz;
    }
}

// The first node whose placement raises (a bad mesh index, or a bad parent index on its
// ancestor walk), or the node count when none does. Reads indices only.
int FirstFaultyNode(const T3DOHNodes& hnodes, const T3DOMeshes& meshes) {
    const int nodeCount = hnodes.Count();
    for (int i = 0; i < nodeCount; ++i) {
        const T3DOHNode* ancestor = hnodes.GetItem(i);
        if (ancestor->mesh == -1) {
            continue;
        }
        if (ancestor->mesh < 0 || ancestor->mesh >= meshes.Count()) {
            return i;
        }
        for (int steps = 0; ancestor->parent != -1 && steps < nodeCount; ++steps) {
            if (ancestor->parent < 0 || ancestor->parent >= nodeCount) {
                return i;
            }
            ancestor = hnodes.GetItem(ancestor->parent);
        }
    }
    return nodeCount;
}

// True when a node after `index`, up to and including `last`, carries `mesh`: that node
// places the mesh afresh, so whatever node `index` would write is overwritten.
bool PlacedAgainLater(const T3DOHNodes& hnodes, int index, int last, std::int32_t mesh) {
    for (int j = index + 1; j <= last; ++j) {
        if (hnodes.GetItem(j)->mesh == mesh) {
            return true;
        }
    }
    return false;
}

} // namespace

void T3DO::OffsetMeshes() {
    const int nodeCount = hnodes_.Count();
    // Nodes after the faulty one are never reached. Of the nodes up to it that carry the
    // same mesh only the last one is placed: the result is the same, and a hostile file
    // that hangs one large mesh on thousands of nodes does not cost thousands of passes.
    const int lastReached = std::min(FirstFaultyNode(hnodes_, meshes_), nodeCount - 1);
    for (int i = 0; i <= lastReached; ++i) {
        const T3DOHNode* node = hnodes_.GetItem(i);
        if (node->mesh == -1 || PlacedAgainLater(hnodes_, i, lastReached, node->mesh)) {
            continue;
        }
        const TVertices& vertices = meshes_.GetItem(node->mesh)->GetVXs();
        // Placement starts afresh from the model coordinates; only the carrying node's
        // pivot applies.
        for (TVertex* v : vertices) {
            v->px = v->x + node->pivotx;
            v->py = v->y + node->pivoty;
            v->pz = v->z + node->pivotz;
        }
        ApplyNodeTransform(*node, vertices);
        // A sound chain has fewer ancestors than there are nodes; the bound ends a chain
        // that loops back on itself.
        const T3DOHNode* ancestor = node;
        for (int steps = 0; ancestor->parent != -1 && steps < nodeCount; ++steps) {
            ancestor = hnodes_.GetItem(ancestor->parent);
            ApplyNodeTransform(*ancestor, vertices);
        }
    }
}

} // namespace spindrel
