/*
 * Converts names typed on the command line into the form an archive stores, and rejects a folder
 * given where an archive is expected so the user is not told it is missing.
 */
#include "tool/archive_names.h"

#include <filesystem>
#include <system_error>

#include "base/exceptions.h"
#include "files/disk_path.h"
#include "files/fs_path.h"

namespace spindrel::tool {

std::string ArchiveName(std::string name) {
    for (char& c : name) {
        if (c == '/') {
            c = '\\';
        }
    }
    // Every trailing separator goes, so 3do/mat// becomes 3do\mat; a name made only of separators
    // ends up empty.
    while (!name.empty() && name.back() == '\\') {
        name.pop_back();
    }
    return name;
}

void RefuseFolderAsArchive(const std::string& archive) {
    // The error_code overload does not throw, so a path that cannot be examined counts as not a
    // folder and is left for the archive layer to report.
    std::error_code error;
    if (std::filesystem::is_directory(FsPath(ResolveDiskPath(archive)), error)) {
        throw Exception(archive + " is a folder, not an archive");
    }
}

} // namespace spindrel::tool
