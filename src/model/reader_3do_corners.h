#pragma once
// Taking the corners of a 3DO face line apart: "vertex, texture vertex" pairs.

#include <cstdint>
#include <string>
#include <string_view>

namespace spindrel {

// Reads the text from `position` (1-based) up to the next comma into `text`, trimmed of
// bytes 0-32 at both ends, and returns the position just after the comma. Without a comma
// further on, `text` is the trimmed rest of the line and the result is size + 1; past the
// end, `text` is empty and `position` comes back unchanged. Positions below 1 count as 1.
// Never throws.
int ReadToComma(const std::string& line, int position, std::string& text);
// The same with the text as a view into `line` (valid as long as the line's text).
int ReadToComma(std::string_view line, int position, std::string_view& text);

// A face line names its corner count before the corners. Every corner takes at least one
// character of the line, so a count above the line's length cannot be real: throws
// Exception "Corner count <count> is more than the face line can hold". Smaller excesses
// pass (the missing corners then read as vertex 0).
void CheckCornerCount(std::int32_t count, const std::string& line);

} // namespace spindrel
