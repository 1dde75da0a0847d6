/*
 * Implements the vector and matrix helpers declared in geometry.h. RotateVector builds a matrix
 * with RotationMatrix, which composes elementary AxisRotation matrices through MultiplyMatrix, and
 * then applies it with TransformVector.
 */
#include "model/geometry.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace spindrel {

void SetVector(TVector3& v, double x, double y, double z) {
    v.x = x;
    v.y = y;
    v.z = z;
}

void MultiplyMatrix(TMatrix3& a, const TMatrix3& b) {
    // The product is built in a separate matrix and copied back at the end, so b may be a itself;
    // writing into a directly would corrupt the sums still to come.
    TMatrix3 product{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            double sum = 0.0;
            for (std::size_t k = 0; k < 3; ++k) {
                sum += a[3 * i + k] * b[3 * k + j];
            }
            product[3 * i + j] = sum;
        }
    }
    a = product;
}

void AxisRotation(TMatrix3& m, int axis, double angle) {
    // Degrees to radians: 90 gives pi/2.
    const double r = angle * (1.0 / 180.0) * std::numbers::pi;
    const double c = std::cos(r);
    const double s = std::sin(r);
    switch (axis) {
    case 0:
        // For angle 90 (c≈0, s=1) this maps (0, 1, 0) to (0, 0, -1), a turn of -90 about X.
        m = {1, 0, 0, 0, c, s, 0, -s, c};
        break;
    case 1:
        m = {c, 0, -s, 0, 1, 0, s, 0, c};
        break;
    case 2:
        m = {c, s, 0, -s, c, 0, 0, 0, 1};
        break;
    default:
        break;
    }
}

void RotationMatrix(TMatrix3& m, double pitch, double yaw, double roll) {
    // The elementary matrices turn by minus their angle, hence the negations.
    AxisRotation(m, 2, -yaw);
    TMatrix3 l{};
    AxisRotation(l, 0, -pitch);
    // m = Rz * Rx here and Rz * Rx * Ry after the next product, so a point meets the roll first.
    MultiplyMatrix(m, l);
    AxisRotation(l, 1, -roll);
    MultiplyMatrix(m, l);
}

void RotateVector(TVector3& v, double pitch, double yaw, double roll) {
    TMatrix3 m{};
    RotationMatrix(m, pitch, yaw, roll);
    TransformVector(m, v.x, v.y, v.z);
}

bool FEqual(double a, double b) {
    return std::fabs(a - b) < 0.0001;
}

} // namespace spindrel
