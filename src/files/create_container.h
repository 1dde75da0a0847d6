#pragma once
// Creating a new, empty archive.

#include <memory>
#include <string>

#include "files/container_file.h"
#include "files/container_paths.h"

namespace spindrel {

// Writes an empty archive at the plain path `path` and returns it opened (OpenContainer,
// owned by the caller). `kind` ckGOB makes the older layout, ckGOB2 and ckGOO GOB 2.0; a
// .goo path always gets GOB 2.0, as every reader takes it for one. The archive is written
// beside its name and appears under it complete, and never in place of an existing file.
// Throws Exception "<path> is not a container" for a kind or an extension (other than
// .gob and .goo) no reader would open, EInOutError "File exists: <path>" when a file
// is there, and EInOutError for failures of the disk.
std::unique_ptr<TContainerFile> CreateContainer(const std::string& path, TContainerKind kind);

} // namespace spindrel
