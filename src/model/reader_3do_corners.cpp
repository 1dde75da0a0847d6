/*
 * Cuts a face line's corner list into comma-separated pieces for the 3DO reader, and rejects
 * corner counts larger than the line itself.
 */
#include "model/reader_3do_corners.h"

#include "base/exceptions.h"
#include "text/text_blanks.h"

namespace spindrel {

int ReadToComma(std::string_view line, int position, std::string_view& text) {
    text = {};
    const std::size_t length = line.size();
    if (position < 1) {
        position = 1;
    }
    // Position 5 on the 4-byte line "1, 2" gives start 4, equal to the length, so 5 comes back
    // with empty text.
    const auto start = static_cast<std::size_t>(position) - 1;
    if (start >= length) {
        return position;
    }
    const std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
        text = TrimBlanksAndControls(line.substr(start));
        return static_cast<int>(length) + 1;
    }
    text = TrimBlanksAndControls(line.substr(start, comma - start));
    // The comma's index plus one is its 1-based position, and one more steps past it: on "7, 3"
    // the comma at index 1 gives 3, where " 3" begins.
    return static_cast<int>(comma) + 2;
}

int ReadToComma(const std::string& line, int position, std::string& text) {
    std::string_view view;
    const int next = ReadToComma(std::string_view(line), position, view);
    text.assign(view);
    return next;
}

void CheckCornerCount(std::int32_t count, const std::string& line) {
    if (count > 0 && static_cast<std::size_t>(count) > line.size()) {
        throw Exception("Corner count " + std::to_string(count) +
                        " is more than the face line can hold");
    }
}

} // namespace spindrel
