#include "render/view_control.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/geometry.h"

namespace spindrel {

namespace {

// gluPerspective's vertical angle of view in the OpenGL renderer.
constexpr double kVerticalViewDegrees = 85.0;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

int WheelZoomPosition(int position, double notches, int lowest, int highest) {
    if (notches == 0.0 || !std::isfinite(notches)) {
        return position;
    }
    const double scaled = position * std::pow(1.1, -notches);
    // A bar position is a small int; clamp before converting, whatever the wheel sent.
    long next = std::lround(
        std::clamp(scaled, static_cast<double>(lowest) - 1.0, static_cast<double>(highest) + 1.0));
    if (next == position) {
        next += notches > 0 ? -1 : 1;
    }
    return static_cast<int>(std::clamp(next, long{lowest}, long{highest}));
}

void ViewAxes(double pitch, double yaw, TVector3& right, TVector3& up) {
    // The camera sits at (cos p sin y, cos p cos y, -sin p) from what it looks at and looks
    // back along that line with +Z up; right is the view direction crossed with +Z.
    const double p = Radians(pitch);
    const double y = Radians(yaw);
    SetVector(right, -std::cos(y), std::sin(y), 0.0);
    SetVector(up, std::sin(p) * std::sin(y), std::sin(p) * std::cos(y), std::cos(p));
}

void TViewControl::Frame(T3DORenderer& renderer, const TBox& box, double pitch, double yaw,
                         double zoom) {
    renderer.LookAtThing(box, pitch, yaw, zoom);
    const double cx = box.x1 + (double{box.x2} - box.x1) * 0.5;
    const double cy = box.y1 + (double{box.y2} - box.y1) * 0.5;
    const double cz = box.z1 + (double{box.z2} - box.z1) * 0.5;
    distance_ = std::sqrt((renderer.CamX - cx) * (renderer.CamX - cx) +
                          (renderer.CamY - cy) * (renderer.CamY - cy) +
                          (renderer.CamZ - cz) * (renderer.CamZ - cz));
    TVector3 right;
    TVector3 up;
    ViewAxes(pitch, yaw, right, up);
    // Moving the camera one way moves the picture the other: the model goes right when
    // the camera goes left.
    renderer.CamX -= right.x * panRight_ + up.x * panUp_;
    renderer.CamY -= right.y * panRight_ + up.y * panUp_;
    renderer.CamZ -= right.z * panRight_ + up.z * panUp_;
}

void TViewControl::BeginDrag() {
    dragRight_ = panRight_;
    dragUp_ = panUp_;
}

void TViewControl::Drag(double dx, double dy, double heightPixels) {
    if (!(heightPixels > 0.0)) {
        return;
    }
    // The height of the picture at the distance of what the camera looks at, in world
    // units, spread over its pixels.
    const double unitsPerPixel =
        2.0 * distance_ * std::tan(Radians(kVerticalViewDegrees / 2.0)) / heightPixels;
    panRight_ = dragRight_ + dx * unitsPerPixel;
    panUp_ = dragUp_ - dy * unitsPerPixel;
}

void TViewControl::Reset() {
    panRight_ = 0.0;
    panUp_ = 0.0;
    dragRight_ = 0.0;
    dragUp_ = 0.0;
}

} // namespace spindrel
