#pragma once
// TViewControl: what the viewer's mouse and keys do to the camera beyond the framing of
// LookAtThing: a pan across the picture, remembered while the camera turns and zooms, and
// the limits of the zoom. The main window keeps one and frames through it.
//
// Pure arithmetic on doubles; no OpenGL, no window. Safe on any numbers: a NaN or an
// infinity in leads to a NaN or infinity out, never to a trap or a loop.

#include "model/model3do.h"
#include "render/renderer.h"

namespace spindrel {

// The zoom bar's positions, tenths of the framing distance: the closest the wheel comes
// (a fifth of the distance at which the model fills the view), the framed start, and the
// farthest.
inline constexpr int kZoomClosest = 2;
inline constexpr int kZoomFramed = 10;
inline constexpr int kZoomFarthest = 100;

// The zoom bar's position after turning the wheel by `notches` (positive: forward, closer):
// each notch takes the camera a tenth of its distance in or out, and moves the bar by at
// least one step; the result stays in [lowest, highest]. Zero notches change nothing.
int WheelZoomPosition(int position, double notches, int lowest, int highest);

// The unit vectors along the picture's right and up for a camera framed at `pitch` and
// `yaw` (degrees, as LookAtThing takes them). At pitch and yaw 0 the camera looks towards
// -Y with +Z up, so the picture's right is -X.
void ViewAxes(double pitch, double yaw, TVector3& right, TVector3& up);

class TViewControl {
public:
    // Frames `box` as LookAtThing does, then moves the camera by the pan along the
    // picture's axes, so that the model sits where the user dragged it. Remembers the
    // distance from the camera to what it looks at, for Drag.
    void Frame(T3DORenderer& renderer, const TBox& box, double pitch, double yaw, double zoom);

    // Called when a pan drag starts.
    void BeginDrag();
    // The pointer has moved by (dx, dy) pixels from where the drag began (y grows
    // downwards) in a picture `heightPixels` high: the model follows the pointer, at the
    // distance of the last Frame. A height of 0 or less moves nothing.
    void Drag(double dx, double dy, double heightPixels);
    // Back to the framed view: no pan.
    void Reset();

    // The pan, in world units along the picture's right and up.
    double PanRight() const { return panRight_; }
    double PanUp() const { return panUp_; }
    // The distance from the camera to what it looks at, as of the last Frame (0 before).
    double Distance() const { return distance_; }

private:
    double panRight_ = 0.0;
    double panUp_ = 0.0;
    double dragRight_ = 0.0;
    double dragUp_ = 0.0;
    double distance_ = 0.0;
};

} // namespace spindrel
