#pragma once
// Disk paths as the game's data writes them, found on a POSIX file system.
//
// Game data and settings come from Windows: directories separated by `\` and names whose
// letter case need not match the files copied to disk. Every place that opens a disk file
// or tests one for existence goes through ResolveDiskPath.

#include <string>

namespace spindrel {

// The path under which `path` exists on disk, or the best spelling of it if it does not:
// every `\` is read as `/`; then each component that does not exist as written is looked
// up among its directory's entries without regard to the case of the letters a to z (the
// exact spelling wins; of several case-folded matches the first in byte order is taken).
// Components after the first one that is found nowhere stay as written. On Windows, whose
// file systems take both separators and ignore case themselves, `path` as it is. Never
// throws.
std::string ResolveDiskPath(const std::string& path);

// True when a regular file (not a directory or device) exists at ResolveDiskPath(path).
// Never throws.
bool DiskFileExists(const std::string& path);

} // namespace spindrel
