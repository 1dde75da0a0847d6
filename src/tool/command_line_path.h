#pragma once
// Paths as people type them on a POSIX command line.

#include <string>

namespace spindrel::tool {

// Names stored inside an archive always use `\`, which a shell makes awkward to type: in a
// container path ("archive>inner"), `/` in the inner name is taken as `\`. The archive's own
// disk path and plain paths are returned unchanged.
std::string CommandLinePath(std::string path);

} // namespace spindrel::tool
