#pragma once
// Finding the model an animation was made for, when the viewer is asked to open a KEY file
// alone (a double-click in a file manager).

#include <string>

namespace spindrel {

// The model for the animation at the disk path `keyPath`: among the .3do files in the
// animation's folder and, when that folder is named "key" (any case), in its parent (the
// game keeps animations in 3do\key\ beside 3do\), the one whose nodes the most tracks
// drive (the posing's rule: a track drives the first node of its name, names compared
// without regard to case), preferring one that every track finds, then the fewest nodes
// left undriven, then the first by name. At most kModelsTried models are read. Returns an
// empty string when no model has a node that any track drives, or the animation cannot be
// read. Never throws; what the readers log is kept out of the message log.
std::string FindModelForKey(const std::string& keyPath);

inline constexpr int kModelsTried = 64;

} // namespace spindrel
