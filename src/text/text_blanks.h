#pragma once
// The two kinds of blank in the text formats, and trimming by them. Safe on any bytes.
//
// Words on a line are separated by blanks: TAB and space only. Around a line's text (and a
// face corner's), every byte from 0 to 32 counts as blank: control characters as well.

#include <string_view>

namespace spindrel {

// TAB or space: what separates words.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A byte from 0 to 32: what is trimmed around a line's text.
inline bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// `text` without the TABs and spaces at both ends.
std::string_view TrimBlanks(std::string_view text);

// `text` without the bytes 0 to 32 at both ends.
std::string_view TrimBlanksAndControls(std::string_view text);

} // namespace spindrel
