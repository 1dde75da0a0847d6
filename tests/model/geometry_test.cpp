/*
 * Tests the geometry helpers: the axis conventions and order of RotateVector, the camera's
 * two-step offset rotation, the single-axis matrices that AxisRotation builds, the
 * row-times-column products of MultiplyMatrix and TransformVector, and the tolerance of FEqual.
 * Angles are in degrees, and matrices are nine doubles in row-major order, compared element by
 * element.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/geometry.h"

namespace spindrel {
namespace {

// Tight enough that only rounding error passes, since sine and cosine of 90 degrees come out close
// to 0 and 1 but not exactly.
constexpr double kTol = 1e-12;

void ExpectVector(const TVector3& v, double x, double y, double z) {
    EXPECT_NEAR(v.x, x, kTol);
    EXPECT_NEAR(v.y, y, kTol);
    EXPECT_NEAR(v.z, z, kTol);
}

// One rotation check: three angles in degrees, the vector before, and the vector expected after.
struct RotationCase {
    double pitch, yaw, roll;
    TVector3 in, out;
};

// Pitch about X, yaw about Z, roll about Y, right-handed; roll acts first, then pitch, then
// yaw. The last three cases come out differently under any other order.
const RotationCase kRotationCases[] = {
    {0, 90, 0, {1, 0, 0}, {0, 1, 0}},   {90, 0, 0, {0, 1, 0}, {0, 0, 1}},
    {0, 0, 90, {1, 0, 0}, {0, 0, -1}},  {90, 90, 0, {0, 1, 0}, {0, 0, 1}},
    {0, 90, 90, {1, 0, 0}, {0, 0, -1}}, {90, 90, 0, {1, 0, 0}, {0, 1, 0}},
    {0, 90, 90, {0, 0, 1}, {0, 1, 0}},  {90, 0, 90, {0, 0, 1}, {1, 0, 0}},
};

TEST(Rotation, ConventionsAndOrder) {
    for (const RotationCase& c : kRotationCases) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.pitch << " yaw " << c.yaw << " roll " << c.roll << " in ("
                     << c.in.x << "," << c.in.y << "," << c.in.z << ")");
        TVector3 v = c.in;
        RotateVector(v, c.pitch, c.yaw, c.roll);
        ExpectVector(v, c.out.x, c.out.y, c.out.z);
    }
}

TEST(Rotation, CameraPlacement) {
    // The camera turns its offset by (-pitch, 0, 0) and then by (0, -yaw, 0).
    const double d = 10, p = 30, w = 40;
    TVector3 v;
    SetVector(v, 0, d, 0);
    RotateVector(v, -p, 0, 0);
    RotateVector(v, 0, -w, 0);
    // Degrees to radians. With pitch 30 and yaw 40, the offset (0, 10, 0) should land at (10 cos30
    // sin40, 10 cos30 cos40, -10 sin30).
    const double pr = p * std::numbers::pi / 180, wr = w * std::numbers::pi / 180;
    ExpectVector(v, d * std::cos(pr) * std::sin(wr), d * std::cos(pr) * std::cos(wr),
                 -d * std::sin(pr));
}

TEST(Rotation, AxisRotationIsTheTransposedElementaryMatrix) {
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    // With c = cos 30 and s = sin 30 = 0.5, the X matrix has s at element 5 and -s at element 7,
    // above and below the diagonal in row-major order.
    const TMatrix3 expected[3] = {
        {1, 0, 0, 0, c, s, 0, -s, c}, {c, 0, -s, 0, 1, 0, s, 0, c}, {c, s, 0, -s, c, 0, 0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        TMatrix3 m{};
        AxisRotation(m, axis, 30);
        for (int i = 0; i < 9; ++i) {
            EXPECT_NEAR(m[i], expected[axis][i], kTol) << "axis " << axis << " element " << i;
        }
    }
    // An axis outside 0..2 leaves the matrix exactly as it was, not reset to identity.
    for (const int bad : {3, -1}) {
        TMatrix3 m = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        AxisRotation(m, bad, 30);
        EXPECT_EQ(m, (TMatrix3{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "axis " << bad;
    }
}

TEST(MatrixMath, MultiplyAndTransformUseRowsTimesColumns) {
    TMatrix3 a = {1, 2, 0, 0, 1, 0, 0, 0, 1};
    const TMatrix3 b = {1, 0, 0, 3, 1, 0, 0, 0, 1};
    MultiplyMatrix(a, b);
    // MultiplyMatrix(a, b) leaves a times b in a: the first row is (1·1 + 2·3, 1·0 + 2·1) = (7,
    // 2).
    EXPECT_EQ(a, (TMatrix3{7, 2, 0, 3, 1, 0, 0, 0, 1})); // B*A would be (1 2 / 3 7)

    // Squaring in place only works when the product is formed apart from its operands.
    TMatrix3 fib = {1, 1, 0, 1, 0, 0, 0, 0, 1};
    MultiplyMatrix(fib, fib);
    // (1 1 / 1 0) squared is (2 1 / 1 1).
    EXPECT_EQ(fib, (TMatrix3{2, 1, 0, 1, 1, 0, 0, 0, 1}));

    const TMatrix3 m = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    double x = 1, y = 10, z = 100;
    TransformVector(m, x, y, z);
    // The vector is multiplied as a column on the right: x = 1·1 + 2·10 + 3·100 = 321, and
    // likewise for the other two rows.
    EXPECT_EQ(x, 321);
    EXPECT_EQ(y, 654);
    EXPECT_EQ(z, 987);
}

TEST(FEqualTest, ToleranceIsOneTenThousandth) {
    struct Case {
        double a, b;
        bool equal;
    };
    // Differences of 0.00005 and 0.00009 count as equal and 0.00011 and 0.0002 do not, on either
    // sign, so the bound lies between 0.00009 and 0.00011.
    const Case cases[] = {{1.0, 1.00005, true},
                          {1.0, 1.0002, false},
                          {-1.0, -1.00005, true},
                          {0.0, -0.00009, true},
                          {0.0, 0.00011, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(FEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    }
}

} // namespace
} // namespace spindrel
