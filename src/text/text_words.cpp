#include "text/text_words.h"

#include <cstddef>

#include "base/ascii.h"
#include "text/text_blanks.h"

namespace spindrel {

std::string GetWord(std::string_view line, int n) {
    const std::size_t size = line.size();
    std::size_t p = 0;
    // Once the line is used up every further word is empty, so a huge n ends at once (and
    // the count never runs past the largest int).
    for (int i = 1; i <= n && p < size; ++i) {
        while (p < size && IsBlank(line[p])) {
            ++p;
        }
        if (i != n) {
            while (p < size && !IsBlank(line[p])) {
                ++p;
            }
        }
    }
    std::size_t e = p;
    while (e < size && !IsBlank(line[e])) {
        ++e;
    }
    std::string word(line.substr(p, e - p));
    for (char& c : word) {
        c = UpperAscii(c);
    }
    return word;
}

int ReadWord(std::string_view line, int position, std::string_view& word) {
    if (line.empty()) {
        word = {};
        return 1;
    }
    const std::size_t size = line.size();
    // 0-based from here on; a position past the end stays where it is.
    std::size_t p = position < 1 ? 0 : static_cast<std::size_t>(position) - 1;
    while (p < size && IsBlank(line[p])) {
        ++p;
    }
    std::size_t q = p;
    while (q < size && !IsBlank(line[q])) {
        ++q;
    }
    word = p < size ? line.substr(p, q - p) : std::string_view();
    return static_cast<int>(q) + 1;
}

int ReadWord(std::string_view line, int position, std::string& word) {
    std::string_view view;
    const int next = ReadWord(line, position, view);
    word.assign(view);
    return next;
}

} // namespace spindrel
