/*
 * Vector arithmetic for the generator's figure, per-mesh bounds and smoothed vertex normals, and
 * the model's radius, found by placing each geoset-0 vertex through the node hierarchy in the
 * default pose.
 */
#include "mesh_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spindrel::samples {

TVec operator+(TVec a, TVec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
TVec operator-(TVec a, TVec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
TVec operator*(TVec a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double Dot(TVec a, TVec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
TVec Cross(TVec a, TVec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(TVec a) {
    return std::sqrt(Dot(a, a));
}
TVec Normalized(TVec a) {
    const double length = Length(a);
    // A zero vector has no direction, so it is returned unchanged instead of being divided by
    // zero.
    return length > 0.0 ? a * (1.0 / length) : a;
}

double TMeshData::Radius() const {
    double radius = 0.0;
    for (const TVec& v : vertices) {
        radius = std::max(radius, Length(v));
    }
    return radius;
}

std::vector<TVec> TMeshData::VertexNormals() const {
    std::vector<TVec> sums(vertices.size());
    for (const TFaceData& face : faces) {
        for (const TCorner& corner : face.corners) {
            // Each corner adds its face's normal to its vertex; a vertex that no face uses keeps a
            // zero sum, which Normalized leaves as zero.
            sums[static_cast<std::size_t>(corner.vertex)] =
                sums[static_cast<std::size_t>(corner.vertex)] + face.normal;
        }
    }
    for (TVec& sum : sums) {
        sum = Normalized(sum);
    }
    return sums;
}

namespace {

// Turns `v` by the node's angles as the program places meshes: roll about Y first, then
// pitch about X, then yaw about Z.
TVec Rotate(TVec v, double pitch, double yaw, double roll) {
    constexpr double toRadians = std::numbers::pi / 180.0;
    const double cr = std::cos(roll * toRadians);
    const double sr = std::sin(roll * toRadians);
    const double cp = std::cos(pitch * toRadians);
    const double sp = std::sin(pitch * toRadians);
    const double cy = std::cos(yaw * toRadians);
    const double sy = std::sin(yaw * toRadians);
    // Example: roll 90 turns (1, 0, 0) into (0, 0, -1), since cr is 0 and -sr is -1.
    const TVec afterRoll{cr * v.x + sr * v.z, v.y, -sr * v.x + cr * v.z};
    const TVec afterPitch{afterRoll.x, cp * afterRoll.y - sp * afterRoll.z,
                          sp * afterRoll.y + cp * afterRoll.z};
    return {cy * afterPitch.x - sy * afterPitch.y, sy * afterPitch.x + cy * afterPitch.y,
            afterPitch.z};
}

} // namespace

double TModelData::Radius() const {
    double radius = 0.0;
    for (const TNodeData& node : nodes) {
        if (node.mesh < 0) {
            continue;
        }
        // Only geoset 0 is measured, so the model needs at least one geoset; nodes without a mesh
        // are skipped.
        for (const TVec& vertex : geosets[0][static_cast<std::size_t>(node.mesh)].vertices) {
            // The pivot is added first, then the node's own turn and offset, then each ancestor's
            // turn and offset up to the root; the parent chain must end at -1.
            TVec p = Rotate(vertex + node.pivot, node.pitch, node.yaw, node.roll) + node.position;
            for (int a = node.parent; a >= 0; a = nodes[static_cast<std::size_t>(a)].parent) {
                const TNodeData& up = nodes[static_cast<std::size_t>(a)];
                p = Rotate(p, up.pitch, up.yaw, up.roll) + up.position;
            }
            radius = std::max(radius, Length(p));
        }
    }
    return radius;
}

} // namespace spindrel::samples
