#include "files/command_line_path.h"

#include "base/exceptions.h"
#include "files/container_names.h"
#include "files/disk_path.h"
#include "files/game_files.h"
#include "files/open_file.h"
#include "files/path_names.h"

namespace spindrel {

std::string CommandLinePath(std::string path) {
    const std::size_t separator = path.find(kContainerSeparator);
    if (separator == std::string::npos) {
        return path;
    }
    for (std::size_t i = separator + 1; i < path.size(); ++i) {
        if (path[i] == '/') {
            path[i] = '\\';
        }
    }
    return path;
}

std::string CommandLineResource(const std::string& name) {
    if (!HasDirectoryPart(name) && !IsInContainer(name) && DiskFileExists(name)) {
        return "./" + name;
    }
    return CommandLinePath(name);
}

std::unique_ptr<TFile> OpenCommandLineFile(const std::string& name) {
    const std::string path = CommandLineResource(name);
    if (HasDirectoryPart(path) || IsInContainer(path)) {
        try {
            return OpenFileRead(path);
        } catch (const Exception&) {
            RethrowNamingArchive(name);
        }
    }
    return OpenGameFile(name);
}

void RethrowNamingArchive(const std::string& path) {
    // The archive's own messages ("x.gob not found", "is not a GOB file") name it already;
    // only the stored file's does not.
    const std::string notFound = "File not found: ";
    try {
        throw;
    } catch (const Exception& e) {
        const std::string message = e.what();
        const std::size_t separator = path.find(kContainerSeparator);
        if (separator != std::string::npos && message.compare(0, notFound.size(), notFound) == 0) {
            throw Exception(message + " in " + path.substr(0, separator));
        }
        throw;
    }
}

} // namespace spindrel
