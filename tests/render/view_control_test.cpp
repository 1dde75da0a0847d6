// The viewer's camera beyond LookAtThing: the wheel's zoom limits and the pan.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "model/geometry.h"
#include "render/renderer.h"
#include "render/view_control.h"
#include "support/camera_only.h"

namespace spindrel {
namespace {

// The viewer's field of view.
class TCameraOnly : public test::TCameraOnly {
public:
    TCameraOnly() { FOV = 85.0; }
};

TEST(WheelZoomPosition, ATenthANotchAtLeastAStepWithinTheRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct TCase {
        int position;
        double notches;
        int expected;
    };
    for (const TCase c :
         {TCase{50, 1, 45}, TCase{50, -1, 55}, TCase{50, -40, kZoomFarthest},
          // From the framed start the wheel still comes closer.
          TCase{kZoomFramed, 1, 9}, TCase{kZoomFramed, 3, 8}, TCase{3, 5, kZoomClosest},
          TCase{kZoomClosest, 1, kZoomClosest}, TCase{kZoomClosest, -1, 3}, TCase{40, 0, 40},
          TCase{40, nan, 40}, TCase{40, 1e9, kZoomClosest}, TCase{40, -1e9, kZoomFarthest}}) {
        EXPECT_EQ(WheelZoomPosition(c.position, c.notches, kZoomClosest, kZoomFarthest), c.expected)
            << c.position << " by " << c.notches;
    }
}

TEST(ViewControl, PanMovesTheCameraAcrossThePictureAndKeepsItsDirection) {
    const TBox box{-1, 1, -2, 2, 0, 3};
    const double cx = 0.0;
    const double cy = 0.0;
    const double cz = 1.5;
    for (const auto& [pitch, yaw] : {std::pair{0.0, 0.0}, std::pair{30.0, 60.0},
                                     std::pair{-80.0, 200.0}, std::pair{90.0, 0.0}}) {
        SCOPED_TRACE(std::to_string(pitch) + " " + std::to_string(yaw));
        TCameraOnly framed;
        framed.LookAtThing(box, pitch, yaw, 1.5);

        TVector3 right;
        TVector3 up;
        ViewAxes(pitch, yaw, right, up);
        const TVector3 view{cx - framed.CamX, cy - framed.CamY, cz - framed.CamZ};
        // Unit, square to each other and to the view.
        EXPECT_NEAR(right.x * right.x + right.y * right.y + right.z * right.z, 1.0, 1e-12);
        EXPECT_NEAR(up.x * up.x + up.y * up.y + up.z * up.z, 1.0, 1e-12);
        EXPECT_NEAR(right.x * up.x + right.y * up.y + right.z * up.z, 0.0, 1e-12);
        EXPECT_NEAR(right.x * view.x + right.y * view.y + right.z * view.z, 0.0, 1e-9);
        EXPECT_NEAR(up.x * view.x + up.y * view.y + up.z * view.z, 0.0, 1e-9);
        // Right, up and the view make a right-handed frame: nothing is mirrored.
        const double handed = (right.y * up.z - right.z * up.y) * view.x +
                              (right.z * up.x - right.x * up.z) * view.y +
                              (right.x * up.y - right.y * up.x) * view.z;
        EXPECT_LT(handed, 0.0);

        // Dragging by half the picture's height moves the model by half the height the
        // picture spans at its distance: the model follows the pointer.
        TViewControl control;
        TCameraOnly panned;
        control.Frame(panned, box, pitch, yaw, 1.5);
        const double distance = control.Distance();
        EXPECT_NEAR(distance, std::sqrt(view.x * view.x + view.y * view.y + view.z * view.z), 1e-9);
        control.BeginDrag();
        control.Drag(200.0, -100.0, 400.0);
        const double half = distance * std::tan(42.5 * std::numbers::pi / 180.0);
        EXPECT_NEAR(control.PanRight(), half, 1e-9);
        EXPECT_NEAR(control.PanUp(), half / 2.0, 1e-9);
        control.Frame(panned, box, pitch, yaw, 1.5);
        // The camera went left and down, the same angles, the same distance to its plane.
        EXPECT_NEAR(panned.CamX, framed.CamX - right.x * half - up.x * half / 2, 1e-9);
        EXPECT_NEAR(panned.CamY, framed.CamY - right.y * half - up.y * half / 2, 1e-9);
        EXPECT_NEAR(panned.CamZ, framed.CamZ - right.z * half - up.z * half / 2, 1e-9);
        EXPECT_EQ(panned.CamPitch, framed.CamPitch);
        EXPECT_EQ(panned.CamYaw, framed.CamYaw);

        // A second drag starts from where the first left off; Reset frames again.
        control.BeginDrag();
        control.Drag(-200.0, 100.0, 400.0);
        EXPECT_NEAR(control.PanRight(), 0.0, 1e-9);
        control.Drag(0.0, 0.0, 0.0); // no picture: nothing moves
        EXPECT_NEAR(control.PanRight(), 0.0, 1e-9);
        control.Drag(200.0, 0.0, 400.0);
        control.Reset();
        control.Frame(panned, box, pitch, yaw, 1.5);
        EXPECT_NEAR(panned.CamX, framed.CamX, 1e-12);
        EXPECT_NEAR(panned.CamY, framed.CamY, 1e-12);
        EXPECT_NEAR(panned.CamZ, framed.CamZ, 1e-12);
    }
}

} // namespace
} // namespace spindrel
