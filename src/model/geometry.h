#pragma once
// Vectors, rotation matrices and the float tolerance shared by placement and the camera.
//
// Angles are degrees. Rotations follow the right-hand rule: a positive angle turns
// counter-clockwise seen from the positive end of its axis. Pitch turns about X, yaw about
// Z, roll about Y. Vectors are columns; a matrix applies as M * v.

#include <array>
#include <cstddef>

namespace spindrel {

struct TVector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Nine doubles, row-major: element (row r, column c) at index 3r + c.
using TMatrix3 = std::array<double, 9>;

// v := (x, y, z).
void SetVector(TVector3& v, double x, double y, double z);

// (x, y, z) := m * (x, y, z). Each output row is summed from 0 in column order, in double
// precision, so results are reproducible bit for bit. Inline: placement runs it for every
// vertex and level of every frame.
inline void TransformVector(const TMatrix3& m, double& x, double& y, double& z) {
    const double ix = x;
    const double iy = y;
    const double iz = z;
    double out[3];
    for (std::size_t r = 0; r < 3; ++r) {
        double sum = 0.0;
        sum += m[3 * r + 0] * ix;
        sum += m[3 * r + 1] * iy;
        sum += m[3 * r + 2] * iz;
        out[r] = sum;
    }
    x = out[0];
    y = out[1];
    z = out[2];
}

// a := a * b, summed over k = 0, 1, 2 in order; b may be the same object as a.
void MultiplyMatrix(TMatrix3& a, const TMatrix3& b);

// m := the elementary matrix for `axis` (0 = X, 1 = Y, 2 = Z) and `angle` degrees. These
// are the transposes of the usual right-handed rotations, i.e. they turn by -angle. Any
// other axis leaves m unchanged.
void AxisRotation(TMatrix3& m, int axis, double angle);

// m := Rz(yaw) * Rx(pitch) * Ry(roll) in the usual right-handed sense: applied to a point,
// the roll acts first, then the pitch, then the yaw. Argument order is always pitch, yaw,
// roll.
void RotationMatrix(TMatrix3& m, double pitch, double yaw, double roll);

// v := RotationMatrix(pitch, yaw, roll) * v.
void RotateVector(TVector3& v, double pitch, double yaw, double roll);

// |a - b| < 0.0001.
bool FEqual(double a, double b);

} // namespace spindrel
