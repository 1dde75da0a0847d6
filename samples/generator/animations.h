#pragma once
// The demo animations of the robot. All loop: their last frame shows the pose of their
// first.

#include "anim_data.h"

namespace spindrel::samples {

// Walking on the spot: a key on every frame for every joint it moves, the pelvis bobbing
// with position keys. 25 frames at 20 frames per second; frame 24 repeats frame 0.
TAnimData MakeWalk(int joints);

// A jump: the pelvis carried by a position key on every frame (crouch, take-off, flight,
// landing), the limbs swinging between a few orientation keys by their change per frame.
// 31 frames at 20 frames per second; frame 30 repeats frame 0.
TAnimData MakeJump(int joints);

// Waving: the right arm rises sideways and the forearm and hand wave by roll keys, the
// head and body lean with it; a key on every frame. 21 frames at 15 frames per second;
// frame 20 repeats frame 0.
TAnimData MakeWave(int joints);

} // namespace spindrel::samples
