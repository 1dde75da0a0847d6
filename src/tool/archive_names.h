#pragma once
// Names inside an archive as people type them on a POSIX command line.

#include <string>

namespace spindrel::tool {

// A stored name or a directory inside an archive: `/` is taken as the archive's `\`, and
// trailing separators are dropped (3do/mat/ gives 3do\mat).
std::string ArchiveName(std::string name);

// Throws Exception "<archive> is a folder, not an archive" when the disk path `archive`
// names a folder: the archive layer counts one as missing, and "not found" (or "File
// exists" when adding) would puzzle whoever can see it.
void RefuseFolderAsArchive(const std::string& archive);

} // namespace spindrel::tool
