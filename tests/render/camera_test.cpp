// LookAtThing: the camera framed on a bounding box.

#include <gtest/gtest.h>

#include "render/renderer.h"
#include "support/camera_only.h"
#include "support/case_name.h"

namespace spindrel {
namespace {

using test::TCameraOnly;

// One placement: `what` names the case; box, pitch, yaw and zoom go to LookAtThing after fov is
// set on the camera; x, y and z are the camera position expected afterwards.
struct TCameraCase {
    const char* what;
    TBox box;
    double fov;
    double pitch;
    double yaw;
    double zoom;
    double x;
    double y;
    double z;
};

// Lets GoogleTest print a failing parameter by its name alone.
void PrintTo(const TCameraCase& c, std::ostream* os) {
    *os << c.what;
}

class LookAtThing : public ::testing::TestWithParam<TCameraCase> {};

// Position is checked only to 1e-6 because the expected coordinates are rounded to seven decimals.
// The pitch comes back unchanged, the yaw as 180 minus the one given, and FOV as it was set.
TEST_P(LookAtThing, PlacesTheCamera) {
    const TCameraCase& c = GetParam();
    TCameraOnly camera;
    camera.FOV = c.fov;
    camera.LookAtThing(c.box, c.pitch, c.yaw, c.zoom);
    EXPECT_NEAR(camera.CamX, c.x, 1e-6);
    EXPECT_NEAR(camera.CamY, c.y, 1e-6);
    EXPECT_NEAR(camera.CamZ, c.z, 1e-6);
    EXPECT_DOUBLE_EQ(camera.CamPitch, c.pitch);
    EXPECT_DOUBLE_EQ(camera.CamYaw, 180.0 - c.yaw);
    EXPECT_DOUBLE_EQ(camera.FOV, c.fov);
}

constexpr TBox kCube{-1, 1, -1, 1, -1, 1};
constexpr TBox kBrick{0, 2, 0, 4, 0, 6};
constexpr double kCubeDistance = 2.5637595; // sqrt(3) / sin(42.5 degrees)

// In every cube case the distance is the half-diagonal sqrt(3) over the sine of half the angle, so
// the narrow view's 42.5 gives sqrt(3) / sin(21.25°) ≈ 4.779. For the brick, the centre (1, 2, 3)
// and half-diagonal sqrt(14) ≈ 3.742 give 3.742 / sin(42.5°) × 1.5 ≈ 8.31, which is how far the
// expected point lies from that centre.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookAtThing,
    ::testing::Values(
        TCameraCase{"cube", kCube, 85, 0, 0, 1, 0, kCubeDistance, 0},
        // A viewport twice as high as wide: the horizontal angle decides.
        TCameraCase{"narrow view", kCube, 42.5, 0, 0, 1, 0, 4.7788880, 0},
        TCameraCase{"turned and zoomed", kBrick, 85, 30, 60, 1.5, 7.2306477, 5.5972661, -1.1537651},
        TCameraCase{"empty model", TBox{}, 85, 0, 0, 1, 0, 0.01, 0},
        TCameraCase{"yaw 90 looks from +X", kCube, 85, 0, 90, 1, kCubeDistance, 0, 0},
        TCameraCase{"pitch 90 looks from below", kCube, 85, 90, 0, 1, 0, 0, -kCubeDistance},
        TCameraCase{"zoom 2 doubles the distance", kCube, 85, 0, 0, 2, 0, 2 * kCubeDistance, 0},
        // A viewport of width 0: no candidate from the horizontal angle.
        TCameraCase{"width 0", kCube, 0, 0, 0, 1, 0, kCubeDistance, 0},
        // A negative sine never wins.
        TCameraCase{"fov beyond 360", kCube, 400, 0, 0, 1, 0, kCubeDistance, 0}),
    test::CaseName<TCameraCase>);

TEST(LookAtThing, OverwritesAnEarlierPlacement) {
    TCameraOnly camera;
    camera.FOV = 85;
    camera.LookAtThing(kBrick, 30, 60, 1.5);
    camera.LookAtThing(TBox{}, 0, 0, 1);
    EXPECT_DOUBLE_EQ(camera.CamX, 0);
    EXPECT_DOUBLE_EQ(camera.CamY, 0.01);
    EXPECT_DOUBLE_EQ(camera.CamZ, 0);
    EXPECT_DOUBLE_EQ(camera.CamPitch, 0);
    EXPECT_DOUBLE_EQ(camera.CamYaw, 180);
}

} // namespace
} // namespace spindrel
