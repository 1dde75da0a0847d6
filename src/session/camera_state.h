#pragma once
// TCameraState: the camera as the viewer's controls set it, without a window: the pitch and
// yaw in whole degrees, the zoom bar's position, and a turn by dragging the pointer. The
// main window mirrors it in its three camera bars and frames the model with it (through
// TViewControl, which adds the pan).
//
// Plain integer arithmetic; any numbers are safe (angles wrap, the zoom is clamped).

#include <string>

#include "render/view_control.h"

namespace spindrel {

// An angle in whole degrees brought into 0 .. 359.
int WrapAngle(long long degrees);

class TCameraState {
public:
    int Pitch() const { return pitch_; }
    int Yaw() const { return yaw_; }
    int Zoom() const { return zoom_; }
    // The distance factor LookAtThing takes: the zoom bar's position in tenths (10: 1.0).
    double ZoomFactor() const { return static_cast<double>(zoom_) * 0.1; }

    // The angles and the zoom as the bars hold them (the bars' own ranges keep them sane).
    void SetAngles(int pitch, int yaw);
    void SetZoom(int zoom) { zoom_ = zoom; }
    // As first shown: no turn, the framed zoom.
    void Reset();

    // A turn drag starts at the current angles.
    void BeginTurn();
    // The pointer has moved (dx, dy) pixels since BeginTurn: half a degree per pixel (across
    // the drawing area is a good half turn), x turning the yaw and y the pitch, wrapped into
    // 0 .. 359. Sets the angles.
    void TurnBy(int dx, int dy);
    // The zoom after turning the wheel by `notches` (positive: closer), within the bar's
    // `lowest` .. `highest` (WheelZoomPosition). Sets the zoom.
    int WheelZoom(double notches, int lowest, int highest);

    // The angle label's text, "PCH: <pitch> YAW: <yaw>".
    std::string AngleText() const;

private:
    int pitch_ = 0;
    int yaw_ = 0;
    int zoom_ = kZoomFramed;
    int turnPitch_ = 0;
    int turnYaw_ = 0;
};

} // namespace spindrel
