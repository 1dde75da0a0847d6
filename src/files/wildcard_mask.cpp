#include "files/wildcard_mask.h"

#include "base/ascii.h"

namespace spindrel {

namespace {

bool IsWild(char c) {
    return c == '*' || c == '?';
}

// The end of the run of ordinary characters that starts at `from`.
std::size_t RunEnd(const std::string& pattern, std::size_t from) {
    while (from < pattern.size() && !IsWild(pattern[from])) {
        ++from;
    }
    return from;
}

} // namespace

std::vector<std::string> SplitMask(const std::string& mask) {
    std::vector<std::string> patterns;
    if (mask.empty()) {
        patterns.emplace_back();
        return patterns;
    }
    std::size_t start = 0;
    while (start < mask.size()) {
        const std::size_t semicolon = mask.find(';', start);
        if (semicolon == std::string::npos) {
            patterns.push_back(UpperCaseAscii(mask.substr(start)));
            break;
        }
        patterns.push_back(UpperCaseAscii(mask.substr(start, semicolon - start)));
        start = semicolon + 1;
    }
    return patterns;
}

bool MatchWildCard(const std::string& pattern, const std::string& name) {
    std::size_t p = 0; // position in the pattern
    std::size_t n = 0; // position in the name
    while (p < pattern.size()) {
        const char token = pattern[p];
        if (token == '?') {
            if (n < name.size()) {
                ++n;
            }
            ++p;
        } else if (token == '*') {
            ++p;
            if (p == pattern.size()) {
                return true; // the rest of the name is taken
            }
            if (IsWild(pattern[p])) {
                continue; // this star has no effect
            }
            const std::size_t end = RunEnd(pattern, p);
            const std::size_t found = name.find(pattern.data() + p, n, end - p);
            if (found == std::string::npos) {
                return false;
            }
            n = found + (end - p);
            p = end;
        } else {
            const std::size_t end = RunEnd(pattern, p);
            // A name shorter than the run compares unequal: the lengths differ.
            if (name.compare(n, end - p, pattern, p, end - p) != 0) {
                return false;
            }
            n += end - p;
            p = end;
        }
    }
    return n == name.size();
}

bool TWildCardMask::Match(const std::string& name) const {
    const std::string upper = UpperCaseAscii(name);
    for (const std::string& pattern : patterns_) {
        if (MatchWildCard(pattern, upper)) {
            return true;
        }
    }
    return false;
}

} // namespace spindrel
