#pragma once
// Opening a file by path: a plain disk path or a container path ("archive path" + ">" +
// "inner name", container_names.h).

#include <memory>
#include <string>

#include "files/container_file.h"
#include "files/file.h"

namespace spindrel {

// Opens a plain or container path for reading; the caller owns the result (a TDiskFile or a
// TSubFile). A container path's archive (the part before the first `>`) is looked up in
// ContainerCache (container_paths.h) and opened and added there if absent (evicting first, see
// below); the inner name (the rest, any further `>` included) is then opened by the container.
// Throws EInOutError for a plain path that cannot be opened, what OpenContainer throws for the
// archive (nothing is added then), and Exception "File not found: <inner name>".
std::unique_ptr<TFile> OpenFileRead(const std::string& path);

// Creates the disk file at the plain path `path`, or truncates it if it exists, for reading
// and writing (TDiskFile::CreateWrite); the caller owns the result. Throws EInOutError.
// Archives are never written through a container path: it is refused with EInOutError
// "Cannot write file inside container: <path>".
std::unique_ptr<TFile> OpenFileWrite(const std::string& path);

// The cached container of the archive at `path`, opened and added if necessary as
// OpenFileRead does (evicting first), not marked Held: valid until the cache next evicts.
// Throws what OpenContainer throws.
TContainerFile* OpenCachedContainer(const std::string& path);

// The cached container of the archive at `path`, opened and added if necessary (without
// evicting), marked Held. The cache keeps owning it; it lives until the program ends.
// Throws what OpenContainer throws.
TContainerFile* OpenHeldContainer(const std::string& path);

} // namespace spindrel
