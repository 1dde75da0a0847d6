#pragma once
// File-type masks such as "*.3do;*.gob;*.goo", as the file dialogs' filters give them.
//
// The matching rule is this program's own, not the shell's: a "*" takes the first
// occurrence of the text after it and never tries a later one, and a "?" at the end of
// the name matches nothing. So "*A" does not match "ABA", and "A?" matches "A". The
// archive browser lists files through it, so users see the same files as before.
//
// Every routine accepts any bytes of any length (masks and names come from dialogs and
// archives) and runs in time bounded by the product of the two lengths; nothing throws.

#include <string>
#include <vector>

namespace spindrel {

// The patterns of `mask`, in upper case (ASCII letters), in the mask's order, cut at every
// ";". A ";" at the very end adds no pattern; one at the start or two in a row add an empty
// pattern; blanks are kept. An empty mask gives one empty pattern, which matches only an
// empty name. Never empty.
std::vector<std::string> SplitMask(const std::string& mask);

// True when `name` fits `pattern`; both are expected in upper case (bytes are compared as
// they are). Tokens: "*", "?" and runs of other characters.
//   run: the name must continue with exactly these characters;
//   "?": one character of the name, or nothing at its end;
//   "*": at the pattern's end, the rest of the name; before "*" or "?", nothing (it has no
//        effect); before a run, everything up to and including the run's first occurrence
//        in the rest of the name (no match if there is none).
bool MatchWildCard(const std::string& pattern, const std::string& name);

// A set of patterns given as one mask string.
class TWildCardMask {
public:
    TWildCardMask() : patterns_(SplitMask({})) {}
    explicit TWildCardMask(const std::string& mask) : patterns_(SplitMask(mask)) {}

    // Replaces the patterns with those of `mask`.
    void SetWildCards(const std::string& mask) { patterns_ = SplitMask(mask); }
    // True when any pattern matches `name` in upper case.
    bool Match(const std::string& name) const;

    const std::vector<std::string>& Patterns() const { return patterns_; }

private:
    std::vector<std::string> patterns_;
};

} // namespace spindrel
