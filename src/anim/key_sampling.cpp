#include "anim/key_file.h"

namespace spindrel {

namespace {

// The key's value carried on linearly to `frame` by its change per frame (before the key
// as well as after it): value + (frame - key frame) * change, in double precision.
double Extrapolate(double value, double change, std::int32_t keyFrame, std::int32_t frame) {
    const double frames = static_cast<double>(frame) - static_cast<double>(keyFrame);
    return frames * change + value;
}

} // namespace

void TKEYNode::GetFrame(std::int32_t frame, double& x, double& y, double& z, double& pitch,
                        double& yaw, double& roll) const {
    const TKEYEntry* positionKey = nullptr;
    const TKEYEntry* orientationKey = nullptr;
    for (const TKEYEntry* entry : entries_) {
        if (frame < entry->frame) {
            break;
        }
        if ((entry->flags & kKeyPositionFlag) != 0) {
            positionKey = entry;
        }
        if ((entry->flags & kKeyOrientationFlag) != 0) {
            orientationKey = entry;
        }
        // Of several entries for one frame only the first counts.
        if (frame == entry->frame) {
            break;
        }
    }
    // Each key runs on by its own change per frame; the next key is never looked at, so
    // this is not an interpolation between keys.
    if (positionKey != nullptr) {
        const TKEYEntry& key = *positionKey;
        x = Extrapolate(key.x, key.dx, key.frame, frame);
        y = Extrapolate(key.y, key.dy, key.frame, frame);
        z = Extrapolate(key.z, key.dz, key.frame, frame);
    }
    if (orientationKey != nullptr) {
        const TKEYEntry& key = *orientationKey;
        pitch = Extrapolate(key.pitch, key.dpitch, key.frame, frame);
        yaw = Extrapolate(key.yaw, key.dyaw, key.frame, frame);
        roll = Extrapolate(key.roll, key.droll, key.frame, frame);
    }
}

} // namespace spindrel
