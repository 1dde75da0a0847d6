// The format's angles as a glTF quaternion.

#include <cmath>
#include <numbers>

#include "export/gltf_parts.h"

namespace spindrel {

namespace {

using TQuaternion = std::array<double, 4>; // x, y, z, w

// The right-handed turn by `degrees` about the unit axis `axis` (0 = X, 1 = Y, 2 = Z).
TQuaternion AxisTurn(int axis, double degrees) {
    const double half = degrees * std::numbers::pi / 360.0;
    TQuaternion q{0.0, 0.0, 0.0, std::cos(half)};
    q[static_cast<std::size_t>(axis)] = std::sin(half);
    return q;
}

// a * b: the turn b first, then a.
TQuaternion Multiply(const TQuaternion& a, const TQuaternion& b) {
    return {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
            a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
            a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
            a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
}

} // namespace

std::array<double, 4> AngleQuaternion(double pitch, double yaw, double roll) {
    // The model's rotation matrix is Rz(yaw) * Rx(pitch) * Ry(roll).
    return Multiply(Multiply(AxisTurn(2, yaw), AxisTurn(0, pitch)), AxisTurn(1, roll));
}

} // namespace spindrel
