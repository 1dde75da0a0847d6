/*
 * Trims a view at both ends by one of the two blank predicates; the result is a narrower view into
 * the same text, never a copy.
 */
#include "text/text_blanks.h"

namespace spindrel {

namespace {

template <typename IsTrimmed> std::string_view Trim(std::string_view text, IsTrimmed isTrimmed) {
    while (!text.empty() && isTrimmed(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isTrimmed(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    return Trim(text, IsBlank);
}

std::string_view TrimBlanksAndControls(std::string_view text) {
    return Trim(text, IsBlankOrControl);
}

} // namespace spindrel
