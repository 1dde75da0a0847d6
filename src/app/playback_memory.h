#pragma once
// The player's choices the viewer remembers between runs, in its settings store (group
// "Viewer", as app/window_memory.h): the speed and whether playing loops. A value that is
// missing or was edited into nonsense reads as the default (speed 1, loop on); a store that
// cannot be written is passed over.

namespace spindrel {

// One of kPlaySpeeds (session/playback.h); 1 when none is stored or the stored one is not
// offered.
double ReadPlaySpeed();
void SavePlaySpeed(double speed);

bool ReadPlayLoop();
void SavePlayLoop(bool loop);

} // namespace spindrel
