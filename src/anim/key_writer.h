#pragma once
// Writing an animation as a KEY text file that the KEY reader reads back as it was.

#include <cstdint>
#include <string>

#include "anim/key_file.h"

namespace spindrel {

// The KEY text of `key`: a HEADER section (FLAGS, TYPE, FRAMES, FPS and JOINTS, the number of
// nodes of the model it was made for), then a KEYFRAME section with each track and its
// entries, numbers with at most six decimals, CR LF line ends. Throws Exception when a track
// name holds a blank, a control character or '#', which would read back as another name.
std::string KeyFileText(const TKeyFile& key, std::int32_t joints);

// Writes KeyFileText to the plain disk path `path`, replacing a file there whole (written
// and synced under a temporary name beside it first, so a failure leaves the old file).
// Throws EInOutError when the file cannot be written, and what KeyFileText throws.
void SaveKeyFile(const TKeyFile& key, std::int32_t joints, const std::string& path);

} // namespace spindrel
