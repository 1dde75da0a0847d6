/*
 * Turns "WIDTHxHEIGHT" text into a TPictureSize, and installs that same parse as the CLI11 check
 * on --size. A bad size is therefore refused while the command line is parsed, and later code can
 * parse the stored string again knowing it will succeed.
 */
#include "tool/picture_size.h"

#include <charconv>

namespace spindrel::tool {

namespace {

// Only a run of decimal digits that fills [first, last) is taken. "64a" fails on end != last;
// "+64" fails in from_chars; "-5" and "0" fail the range test; a number past int's range fails
// with an error.
bool ParseSide(const char* first, const char* last, int& side) {
    if (first == last) {
        return false;
    }
    const auto [end, error] = std::from_chars(first, last, side);
    return error == std::errc{} && end == last && side >= 1 && side <= kLargestPictureSide;
}

} // namespace

std::string ParsePictureSize(const std::string& text, TPictureSize& size) {
    // The first x or X splits the text, so "640x480x2" leaves "480x2" for the height, which
    // ParseSide refuses.
    const std::size_t x = text.find_first_of("xX");
    // Parsed into a local so `size` keeps its old value when the text is refused.
    TPictureSize parsed;
    if (x == std::string::npos || !ParseSide(text.data(), text.data() + x, parsed.width) ||
        !ParseSide(text.data() + x + 1, text.data() + text.size(), parsed.height)) {
        return "size must be WIDTHxHEIGHT, each from 1 to " + std::to_string(kLargestPictureSide) +
               ": " + text;
    }
    size = parsed;
    return {};
}

CLI::Option* AddPictureSizeOption(CLI::App& command, std::string& size,
                                  const std::string& description) {
    return command.add_option("--size", size, description)
        ->capture_default_str()
        ->check([](const std::string& text) {
            TPictureSize parsed;
            return ParsePictureSize(text, parsed);
        });
}

} // namespace spindrel::tool
