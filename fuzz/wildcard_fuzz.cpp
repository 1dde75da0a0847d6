// Fuzz target: file-type masks. The input's first line is a mask, every further line a
// name; each name is matched against the mask and against each of its patterns, and the
// results are checked against what the rule promises.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ascii.h"
#include "files/wildcard_mask.h"
#include "fuzz_support.h"

namespace spindrel::fuzz {

namespace {

bool HasWildCard(const std::string& pattern) {
    return pattern.find_first_of("*?") != std::string::npos;
}

void CheckSplit(const std::string& mask, const std::vector<std::string>& patterns) {
    Require(!patterns.empty(), "a mask always has a pattern");
    std::string joined;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        Require(UpperCaseAscii(patterns[i]) == patterns[i], "patterns are in upper case");
        joined += (i > 0 ? ";" : "") + patterns[i];
    }
    std::string expected = UpperCaseAscii(mask);
    if (!expected.empty() && expected.back() == ';') {
        expected.pop_back();
    }
    Require(joined == expected, "the patterns joined by ';' give the mask back");
}

void CheckName(const TWildCardMask& mask, const std::string& name) {
    const std::string upper = UpperCaseAscii(name);
    bool any = false;
    for (const std::string& pattern : mask.Patterns()) {
        const bool match = MatchWildCard(pattern, upper);
        any = any || match;
        if (!HasWildCard(pattern)) {
            Require(match == (pattern == upper), "a pattern without wildcards is a plain name");
        }
        // A star before a "?" has no effect.
        if (!pattern.empty() && pattern[0] == '?') {
            Require(MatchWildCard("*" + pattern, upper) == match, "\"*?\" behaves as \"?\"");
        }
        // A match never takes more of the name than there is, so a name of only a few
        // characters cannot fit a pattern that needs more plain characters.
        std::size_t plain = 0;
        for (const char c : pattern) {
            plain += (c != '*' && c != '?') ? 1 : 0;
        }
        if (match) {
            Require(plain <= upper.size(), "a match needs every plain character of the pattern");
        }
    }
    Require(mask.Match(name) == any, "a mask matches when one of its patterns does");
    Require(MatchWildCard("*", upper), "\"*\" matches every name");
}

} // namespace

} // namespace spindrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spindrel;
    using namespace spindrel::fuzz;
    const std::string_view input = AsText(data, size);
    std::size_t split = input.find('\n');
    const std::string mask(input.substr(0, split));
    const TWildCardMask wildcards(mask);
    CheckSplit(mask, wildcards.Patterns());
    CheckName(wildcards, "");
    while (split != std::string_view::npos) {
        const std::size_t start = split + 1;
        split = input.find('\n', start);
        const std::string name(
            input.substr(start, split == std::string_view::npos ? split : split - start));
        CheckName(wildcards, name);
    }
    return 0;
}
