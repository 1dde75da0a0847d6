/*
 * Case folding for the letters a to z alone; every function here compares through one byte
 * mapping.
 */
#include "base/ascii.h"

#include <cstddef>

namespace spindrel {

char UpperAscii(char c) {
    // A plain range test with no locale: bytes above 127, negative where char is signed, fall
    // outside a to z and stay unchanged.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperCaseAscii(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        c = UpperAscii(c);
    }
    return result;
}

bool SameTextAscii(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& end) {
    // The size test runs first, so substr never starts past the end; "ROBOT.3DO" gives ".3DO" to
    // compare with ".3do".
    return text.size() >= end.size() && SameTextAscii(text.substr(text.size() - end.size()), end);
}

} // namespace spindrel
