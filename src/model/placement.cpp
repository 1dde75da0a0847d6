// Pose and placement of a model's meshes through its node hierarchy.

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

} // namespace

void T3DO::OffsetMeshes() {
    const int nodeCount = hnodes_.Count();
    for (const T3DOHNode* node : hnodes_) {
        if (node->mesh == -1) {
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
