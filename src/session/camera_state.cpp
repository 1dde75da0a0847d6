/*
 * Keeps the camera's integer angles and zoom position; a drag turn is measured from the angles
 * that BeginTurn saved.
 */
#include "session/camera_state.h"

namespace spindrel {

int WrapAngle(long long degrees) {
    // The second +360 and modulo lift negative remainders: -30 % 360 is -30, plus 360 is 330, and
    // 330 % 360 stays 330.
    return static_cast<int>(((degrees % 360) + 360) % 360);
}

void TCameraState::SetAngles(int pitch, int yaw) {
    pitch_ = pitch;
    yaw_ = yaw;
}

void TCameraState::Reset() {
    pitch_ = 0;
    yaw_ = 0;
    zoom_ = kZoomFramed;
}

void TCameraState::BeginTurn() {
    turnPitch_ = pitch_;
    turnYaw_ = yaw_;
}

void TCameraState::TurnBy(int dx, int dy) {
    // An odd pixel rounds towards zero.
    yaw_ = WrapAngle(static_cast<long long>(turnYaw_) + dx / 2);
    pitch_ = WrapAngle(static_cast<long long>(turnPitch_) + dy / 2);
}

int TCameraState::WheelZoom(double notches, int lowest, int highest) {
    zoom_ = WheelZoomPosition(zoom_, notches, lowest, highest);
    return zoom_;
}

std::string TCameraState::AngleText() const {
    return "PCH: " + std::to_string(pitch_) + " YAW: " + std::to_string(yaw_);
}

} // namespace spindrel
