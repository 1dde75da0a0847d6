#pragma once
// Picture sizes on the command line ("640x480").

#include <string>

#include <CLI/CLI.hpp>

namespace spindrel::tool {

struct TPictureSize {
    int width = 640;
    int height = 480;
};

// The largest width or height the tool draws; bigger pictures are refused on the command
// line rather than allocated.
inline constexpr int kLargestPictureSide = 8192;

// Parses "<width>x<height>" (decimal, each 1 to kLargestPictureSide); returns an empty
// string and sets `size`, or the reason the text is refused.
std::string ParsePictureSize(const std::string& text, TPictureSize& size);

// Adds the --size option, refused on the command line unless ParsePictureSize takes it.
CLI::Option* AddPictureSizeOption(CLI::App& command, std::string& size,
                                  const std::string& description);

} // namespace spindrel::tool
