#pragma once
// Which model node each track of an animation drives, by the posing's rule: a track takes
// the first node of its name (ASCII letters compared without regard to case) that no
// earlier track of the same animation has taken.

#include <vector>

#include "anim/key_file.h"
#include "model/model3do.h"

namespace spindrel {

// For each track of `key`, in track order, the index into model.hnodes() of the node it
// drives, or -1 when it finds none. Never throws beyond allocation.
std::vector<int> DrivenNodes(const T3DO& model, const TKeyFile& key);

} // namespace spindrel
