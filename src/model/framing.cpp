#include "model/framing.h"

#include <cmath>
#include <numbers>

#include "model/geometry.h"

namespace spindrel {

TFraming FrameBox(const TBox& box, double pitch, double yaw, double zoom, double fov) {
    const double cx = box.x1 + (double{box.x2} - box.x1) * 0.5;
    const double cy = box.y1 + (double{box.y2} - box.y1) * 0.5;
    const double cz = box.z1 + (double{box.z2} - box.z1) * 0.5;
    const double r = std::sqrt((cx - box.x1) * (cx - box.x1) + (cy - box.y1) * (cy - box.y1) +
                               (cz - box.z1) * (cz - box.z1));
    double d = r + 0.01;
    // Far enough that the box's bounding sphere fits the horizontal angle of view...
    const double halfFOVSine = std::sin(fov * 0.5 * std::numbers::pi / 180.0);
    if (halfFOVSine != 0.0) {
        const double a = r / halfFOVSine;
        if (a > d) {
            d = a;
        }
    }
    // ... and the vertical one, which gluPerspective fixes at 85 degrees.
    const double b = r / 0.6755902076156602;
    if (b > d) {
        d = b;
    }
    d *= zoom;
    TVector3 offset;
    SetVector(offset, 0.0, d, 0.0);
    RotateVector(offset, -pitch, 0.0, 0.0);
    RotateVector(offset, 0.0, -yaw, 0.0);
    return {cx + offset.x, cy + offset.y, cz + offset.z, pitch, 180.0 - yaw};
}

} // namespace spindrel
