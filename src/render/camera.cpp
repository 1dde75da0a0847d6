#include <cfenv>

#include "model/framing.h"
#include "render/renderer.h"

namespace spindrel {

void T3DORenderer::LookAtThing(const TBox& box, double pitch, double yaw, double zoom) {
    const TFraming framing = FrameBox(box, pitch, yaw, zoom, FOV);
    FramedBox_ = box;
    CamPitch = framing.pitch;
    CamYaw = framing.heading;
    CamX = framing.x;
    CamY = framing.y;
    CamZ = framing.z;
}

void MaskFPUExceptions() {
#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__) || defined(__aarch64__))
    // glibc can turn these into traps; make sure they are not. Elsewhere they are masked
    // from the start and nothing here unmasks them.
    fedisableexcept(FE_INVALID | FE_DIVBYZERO);
#endif
}

} // namespace spindrel
