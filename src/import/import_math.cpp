// Quaternions and the game's angles.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "import/import_parts.h"

namespace spindrel::import {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// `angle` moved by whole turns to lie within half a turn of `near`.
double Unwrapped(double angle, double near) {
    return angle + 360.0 * std::round((near - angle) / 360.0);
}

TVec3 UnwrappedAll(const TVec3& angles, const TVec3& near) {
    return {Unwrapped(angles[0], near[0]), Unwrapped(angles[1], near[1]),
            Unwrapped(angles[2], near[2])};
}

double Distance(const TVec3& a, const TVec3& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    }
    return sum;
}

} // namespace

// Half a turn about the diagonal of +Y and +Z: glTF's (x, y, z) becomes the game's (-x, z, y),
// so a glTF asset standing on +Y and facing +Z (its right hand at -X) stands on the game's +Z
// and faces +Y (its right hand at +X), as `export` turns a model the other way.
const TQuat kGltfToGame = {0.0, std::numbers::sqrt2 / 2.0, std::numbers::sqrt2 / 2.0, 0.0};

TQuat QuatMultiply(const TQuat& a, const TQuat& b) {
    return {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
            a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
            a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
            a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
}

TQuat QuatNormalized(const TQuat& q) {
    const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (!(length > 1e-12) || !std::isfinite(length)) {
        return {0.0, 0.0, 0.0, 1.0};
    }
    return {q[0] / length, q[1] / length, q[2] / length, q[3] / length};
}

TQuat QuatConjugate(const TQuat& q) {
    return {-q[0], -q[1], -q[2], q[3]};
}

TVec3 QuatRotate(const TQuat& q, const TVec3& v) {
    const TQuat p = QuatMultiply(QuatMultiply(q, {v[0], v[1], v[2], 0.0}), QuatConjugate(q));
    return {p[0], p[1], p[2]};
}


TQuat QuatSlerp(const TQuat& a, const TQuat& bIn, double t) {
    TQuat b = bIn;
    double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    if (dot < 0.0) {
        for (double& c : b) {
            c = -c;
        }
        dot = -dot;
    }
    double wa = 1.0 - t;
    double wb = t;
    if (dot < 0.9995) {
        const double angle = std::acos(std::min(dot, 1.0));
        const double s = std::sin(angle);
        wa = std::sin((1.0 - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    return QuatNormalized(
        {wa * a[0] + wb * b[0], wa * a[1] + wb * b[1], wa * a[2] + wb * b[2], wa * a[3] + wb * b[3]});
}

TVec3 QuatAngles(const TQuat& qIn, const TVec3& near) {
    const TQuat q = QuatNormalized(qIn);
    const double x = q[0];
    const double y = q[1];
    const double z = q[2];
    const double w = q[3];
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m01 = 2.0 * (x * y - z * w);
    const double m10 = 2.0 * (x * y + z * w);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m20 = 2.0 * (x * z - y * w);
    const double m21 = 2.0 * (y * z + x * w);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);
    // M = Rz(yaw) Rx(pitch) Ry(roll): M21 = sin pitch, M20 = -cos pitch sin roll, M22 = cos
    // pitch cos roll, M01 = -sin yaw cos pitch, M11 = cos yaw cos pitch.
    const double pitch = std::asin(std::clamp(m21, -1.0, 1.0)) * kDegrees;
    const double cosPitch = std::sqrt(m20 * m20 + m22 * m22);
    if (cosPitch < 1e-9) {
        // Straight up or down: yaw and roll turn about one axis; all of it goes to the yaw.
        const double yaw = std::atan2(m10, m00) * kDegrees;
        return UnwrappedAll({pitch, yaw, 0.0}, near);
    }
    const double roll = std::atan2(-m20, m22) * kDegrees;
    const double yaw = std::atan2(-m01, m11) * kDegrees;
    const TVec3 first = UnwrappedAll({pitch, yaw, roll}, near);
    // (180 - pitch, yaw + 180, roll + 180) is the same rotation.
    const TVec3 second = UnwrappedAll({180.0 - pitch, yaw + 180.0, roll + 180.0}, near);
    return Distance(second, near) < Distance(first, near) ? second : first;
}

} // namespace spindrel::import
