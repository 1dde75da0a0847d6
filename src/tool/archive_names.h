#pragma once
// Names inside an archive as people type them on a POSIX command line.

#include <string>

namespace spindrel::tool {

// A stored name or a directory inside an archive: `/` is taken as the archive's `\`, and
// trailing separators are dropped (3do/mat/ gives 3do\mat).
std::string ArchiveName(std::string name);

} // namespace spindrel::tool
