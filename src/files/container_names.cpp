/*
 * Splits and names container paths by searching for the first separator, and reuses the plain path
 * name routines by turning that separator into a backslash.
 */
#include "files/container_names.h"

#include "files/path_names.h"

namespace spindrel {

namespace {

// The first `>` replaced by `\`, so the name routines see it as a directory separator.
std::string FirstSeparatorAsBackslash(const std::string& path) {
    std::string result = path;
    // Only the first > is changed; any later ones stay part of the inner name.
    const std::size_t at = result.find(kContainerSeparator);
    if (at != std::string::npos) {
        result[at] = '\\';
    }
    return result;
}

} // namespace

bool IsInContainer(const std::string& path) {
    return path.find(kContainerSeparator) != std::string::npos;
}

TContainerPath SplitContainerPath(const std::string& path) {
    const std::size_t at = path.find(kContainerSeparator);
    if (at == std::string::npos) {
        return {path, {}};
    }
    // Example: a.gob>b>c gives archive a.gob and inner b>c.
    return {path.substr(0, at), path.substr(at + 1)};
}

std::string ExtractContainerFileName(const std::string& path) {
    return ExtractFileName(FirstSeparatorAsBackslash(path));
}

std::string ExtractContainerFileExt(const std::string& path) {
    return ExtractFileExt(FirstSeparatorAsBackslash(path));
}

std::string OldGobName(const std::string& name) {
    const std::string ext = ExtractFileExt(name);
    const std::string stem = name.substr(0, name.size() - ext.size());
    // ext keeps its dot, so four characters are the dot and three letters: longfilename.text gives
    // longfile plus .tex.
    return stem.substr(0, 8) + ext.substr(0, 4);
}

} // namespace spindrel
