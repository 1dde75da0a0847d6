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

// A resource named on the command line, as the readers are to open it: a bare file name
// that exists in the current directory is that file ("./name"; the resource lookup would
// look beside the model instead, once one is read); anything else as CommandLinePath
// gives it, so that other bare names go through the lookup. Never throws.
std::string CommandLineResource(const std::string& name);

// Opens a resource named on the command line the way a model names its resources, after
// CommandLineResource: a bare file name through the game resource lookup (project
// directory, its subdirectory for the extension, the game archives), a path with a
// directory part or a container path directly. Throws what OpenGameFile and OpenFileRead
// throw.
std::unique_ptr<TFile> OpenCommandLineFile(const std::string& name);

// For use inside a catch block around the opening of `path`: rethrows the exception being
// handled, but when `path` is a container path whose archive lacks the stored file, as an
// Exception that also names the archive ("File not found: 3do\x.3do in res.gob").
[[noreturn]] void RethrowNamingArchive(const std::string& path);

} // namespace spindrel
