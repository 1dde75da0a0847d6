#pragma once
// Paths as people type them on a POSIX command line.

#include <memory>
#include <string>

#include "files/file.h"

namespace spindrel {

// Names stored inside an archive always use `\`, which a shell makes awkward to type: in a
// container path ("archive>inner"), `/` in the inner name is taken as `\`. The archive's own
// disk path and plain paths are returned unchanged.
std::string CommandLinePath(std::string path);

// Opens a resource named on the command line the way a model names its resources: a bare
// file name through the game resource lookup (project directory, its subdirectory for the
// extension, the game archives), a path with a directory part or a container path
// directly. Throws what OpenGameFile and OpenFileRead throw.
std::unique_ptr<TFile> OpenCommandLineFile(const std::string& name);

} // namespace spindrel
