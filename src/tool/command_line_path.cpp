/*
 * Rewrites only the inner name of a container path for a POSIX shell; plain paths pass through.
 */
#include "tool/command_line_path.h"

#include "files/container_names.h"

namespace spindrel::tool {

std::string CommandLinePath(std::string path) {
    const std::size_t separator = path.find(kContainerSeparator);
    if (separator == std::string::npos) {
        return path;
    }
    // Starts past the first separator, so the archive's own disk path is untouched.
    for (std::size_t i = separator + 1; i < path.size(); ++i) {
        if (path[i] == '/') {
            path[i] = '\\';
        }
    }
    return path;
}

} // namespace spindrel::tool
