#include "tool/tool_log.h"

#include <algorithm>
#include <cstdio>

#include "files/container_names.h"
#include "files/disk_path.h"
#include "files/game_files.h"

namespace spindrel::tool {

namespace {

constexpr const char* kNotFound = "Can't find file anywhere: ";
// The renderer's remark when the driver lacks the paletted-texture extension (Mesa, most
// drivers today): textures are then coloured on the CPU, which draws the same picture.
constexpr const char* kNoPalettedTextures = "doesn't support palettized textures!";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void PutLine(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
}

// A disk place as the system spells its paths: the game's `\` joins the folders typed with
// `/`, which on Windows would mix the two in one path.
std::string ShownDiskPath(const std::string& place) {
    std::string path = ResolveDiskPath(place);
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

} // namespace

void TToolLogSink::AddLine(const std::string& text) {
    if (!verbose_ && EndsWith(text, kNoPalettedTextures)) {
        return;
    }
    PutLine(text);
    const std::size_t at = text.find(kNotFound);
    if (at != std::string::npos) {
        for (const std::string& place :
             GameFilePlaces(text.substr(at + std::char_traits<char>::length(kNotFound)))) {
            PutLine("  tried " + (IsInContainer(place) ? place : ShownDiskPath(place)));
        }
    }
    std::fflush(stderr);
}

} // namespace spindrel::tool
