/*
 * Splits paths at their last separator, which is found by one backward scan shared by the name,
 * directory and extension helpers.
 */
#include "files/path_names.h"

#include <cstddef>

namespace spindrel {

namespace {

std::size_t LastSeparator(const std::string& path) {
    // Counting down from size() and reading i - 1 lets the loop stop at 0 without wrapping the
    // unsigned index.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsPathSeparator(path[i - 1])) {
            return i - 1;
        }
    }
    return std::string::npos;
}

} // namespace

bool IsPathSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/' || c == '\\';
#endif
}

std::string ExtractFileName(const std::string& path) {
    const std::size_t sep = LastSeparator(path);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string ExtractFilePath(const std::string& path) {
    const std::size_t sep = LastSeparator(path);
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

bool HasDirectoryPart(const std::string& path) {
    return LastSeparator(path) != std::string::npos;
}

std::string ExtractFileExt(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        return {};
    }
    const std::size_t sep = LastSeparator(path);
    // A dot inside a directory name is not an extension: "v1.2/readme" gives an empty string,
    // while "3do\mat\x.MAT" gives ".MAT".
    if (sep != std::string::npos && sep > dot) {
        return {};
    }
    return path.substr(dot);
}

} // namespace spindrel
