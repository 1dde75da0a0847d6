#pragma once
// Where a camera stands to frame a model's box. Pure arithmetic, no OpenGL: the desktop
// renderer and the browser page, which draws with WebGL, frame a model the same way.

#include "model/model3do.h"

namespace spindrel {

struct TFraming {
    // Camera position in placed-model (world) coordinates.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Pitch of the view in degrees, as asked for.
    double pitch = 0.0;
    // Heading of the view in degrees as the view transform uses it: 180 - yaw.
    double heading = 0.0;
};

// The camera looks at the centre of `box` from a distance at which the box's bounding
// sphere fills the view (times `zoom`), turned by `pitch` about X and `yaw` about Z
// (degrees). `fov` is the horizontal angle of view in degrees (85 x width / height); one
// whose half-angle sine is 0 (a view of width 0) adds no distance candidate of its own.
TFraming FrameBox(const TBox& box, double pitch, double yaw, double zoom, double fov);

} // namespace spindrel
