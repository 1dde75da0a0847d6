/*
 * Adapts paths typed on a command line, turning slashes in a container's inner name into
 * backslashes and choosing between the game resource lookup and direct opening.
 */
#include "files/command_line_path.h"

#include "files/container_names.h"
#include "files/game_files.h"
#include "files/open_file.h"
#include "files/path_names.h"

namespace spindrel {

std::string CommandLinePath(std::string path) {
    const std::size_t separator = path.find(kContainerSeparator);
    if (separator == std::string::npos) {
        return path;
    }
    // Only characters after the first > change, so res2.gob>3do/x.mat gives res2.gob>3do\x.mat
    // while any slashes in the disk path stay.
    for (std::size_t i = separator + 1; i < path.size(); ++i) {
        if (path[i] == '/') {
            path[i] = '\\';
        }
    }
    return path;
}

std::unique_ptr<TFile> OpenCommandLineFile(const std::string& name) {
    if (HasDirectoryPart(name) || IsInContainer(name)) {
        return OpenFileRead(CommandLinePath(name));
    }
    return OpenGameFile(name);
}

} // namespace spindrel
