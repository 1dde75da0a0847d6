#pragma once
// Splitting names off paths. A path may be a disk path (with `/` or, as the game's data
// and settings write it, `\` between directories) or a container path ("archive>inner").
// On Windows a drive colon also separates; elsewhere `:` is an ordinary character.
// The ASCII case helpers (UpperCaseAscii, SameTextAscii) come with it from base/ascii.h.

#include <string>

#include "base/ascii.h"

namespace spindrel {

// True for the characters that end a directory part: `/`, `\` and, on Windows, `:`.
bool IsPathSeparator(char c);

// The part of `path` after its last separator (the whole path if it has none).
std::string ExtractFileName(const std::string& path);

// The directory part of `path`: everything up to and including its last separator; empty
// for a bare file name.
std::string ExtractFilePath(const std::string& path);

// True when `path` has a directory part (a separator anywhere in it).
bool HasDirectoryPart(const std::string& path);

// The extension of `path`: from its last `.` on, dot included, when that dot lies after
// the last separator; otherwise empty. `>` is not a separator here.
std::string ExtractFileExt(const std::string& path);

} // namespace spindrel
