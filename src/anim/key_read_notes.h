#pragma once
// What the KEY reader passes over in silence but a health check of the file wants to know.

#include <memory>
#include <string>

#include "anim/key_file.h"

namespace spindrel {

struct TKeyReadNotes {
    // The word after the header's last FPS key, as written (upper case); empty without one.
    // The animation keeps only its integer value ("12.500" plays at 12).
    std::string fpsWord;
};

// TKeyFile::CreateFromFile, filling `notes` as it reads. Same contract otherwise: throws
// only when the file cannot be opened; safe on hostile bytes.
std::unique_ptr<TKeyFile> ReadKeyNoting(const std::string& path, TKeyReadNotes& notes);

} // namespace spindrel
