#include "render/node_pivots.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace spindrel {

namespace {

// A node's frame in the world: x_world = rotation * x_node + origin.
struct TFrame {
    TMatrix3 rotation{1, 0, 0, 0, 1, 0, 0, 0, 1};
    TVector3 origin;
};

// The node's own frame carried by its parent's.
TFrame Carried(const TFrame& parent, const T3DOHNode& node) {
    TFrame frame;
    TMatrix3 own{};
    RotationMatrix(own, node.offpitch, node.offyaw, node.offroll);
    frame.rotation = parent.rotation;
    MultiplyMatrix(frame.rotation, own);
    frame.origin = {node.offx, node.offy, node.offz};
    TransformVector(parent.rotation, frame.origin.x, frame.origin.y, frame.origin.z);
    frame.origin.x += parent.origin.x;
    frame.origin.y += parent.origin.y;
    frame.origin.z += parent.origin.z;
    return frame;
}

// Rotates `v` by `angle` degrees about X or Z, as glRotated does.
void TurnAboutX(TVector3& v, double angle) {
    const double radians = angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double y = c * v.y - s * v.z;
    const double z = s * v.y + c * v.z;
    v.y = y;
    v.z = z;
}
void TurnAboutZ(TVector3& v, double angle) {
    const double radians = angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double x = c * v.x - s * v.y;
    const double y = s * v.x + c * v.y;
    v.x = x;
    v.y = y;
}

// The renderer's projection: 85 degrees vertically, near plane 0.01.
constexpr double kVerticalAngle = 85.0;
constexpr double kNearPlane = 0.01;

} // namespace

std::vector<TNodePivot> NodePivots(const T3DO& model) {
    const T3DOHNodes& nodes = model.hnodes();
    const int count = nodes.Count();
    enum : std::uint8_t { kUnknown, kVisiting, kPlaced, kLeftOut };
    std::vector<std::uint8_t> state(static_cast<std::size_t>(count), kUnknown);
    std::vector<TFrame> frames(static_cast<std::size_t>(count));
    std::vector<int> path;
    for (int start = 0; start < count; ++start) {
        // Up the chain to a root or a node already known; each node joins one path only.
        int at = start;
        bool leftOut = false;
        TFrame base;
        while (true) {
            const std::uint8_t seen = state[static_cast<std::size_t>(at)];
            if (seen == kPlaced) {
                base = frames[static_cast<std::size_t>(at)];
                break;
            }
            if (seen == kLeftOut || seen == kVisiting) {
                leftOut = true;
                break;
            }
            state[static_cast<std::size_t>(at)] = kVisiting;
            path.push_back(at);
            const std::int32_t parent = nodes.GetItem(at)->parent;
            if (parent == -1) {
                break;
            }
            if (parent < 0 || parent >= count) {
                leftOut = true;
                break;
            }
            at = parent;
        }
        // Back down, each node carried by the one above it.
        for (auto node = path.rbegin(); node != path.rend(); ++node) {
            const auto index = static_cast<std::size_t>(*node);
            if (leftOut) {
                state[index] = kLeftOut;
                continue;
            }
            frames[index] = Carried(base, *nodes.GetItem(*node));
            base = frames[index];
            state[index] = kPlaced;
        }
        path.clear();
    }
    std::vector<TNodePivot> pivots;
    for (int i = 0; i < count; ++i) {
        if (state[static_cast<std::size_t>(i)] == kPlaced) {
            pivots.push_back(
                {i, nodes.GetItem(i)->hnodename, frames[static_cast<std::size_t>(i)].origin});
        }
    }
    return pivots;
}

bool ProjectToPicture(const T3DORenderer& camera, double width, double height,
                      const TVector3& point, double& x, double& y) {
    if (!(width > 0.0) || !(height > 0.0)) {
        return false;
    }
    // The view transform of BeginScene, applied to the point: to the camera, turned by the
    // heading and the pitch, then model +Z turned to the picture's up.
    TVector3 eye{point.x - camera.CamX, point.y - camera.CamY, point.z - camera.CamZ};
    TurnAboutZ(eye, -camera.CamYaw);
    TurnAboutX(eye, -camera.CamPitch);
    TurnAboutX(eye, -90.0);
    // The camera looks along -z.
    const double depth = -eye.z;
    if (!(depth >= kNearPlane)) {
        return false;
    }
    const double focal = 1.0 / std::tan(kVerticalAngle * 0.5 * std::numbers::pi / 180.0);
    const double aspect = width / height;
    const double ndcX = focal / aspect * eye.x / depth;
    const double ndcY = focal * eye.y / depth;
    x = (ndcX + 1.0) * 0.5 * width;
    y = (1.0 - ndcY) * 0.5 * height;
    return true;
}

} // namespace spindrel
