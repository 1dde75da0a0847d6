/*
 * Scans a line against a format of literals and percent conversions. ScanString finds each
 * literal, cuts out the next word and moves the input past it. Convert parses the word by letter
 * with the ValInt, ValHexWord and ValFloat helpers, and Store writes the result only when the
 * target holds a pointer of that exact type.
 */
#include "text/scan_string.h"

#include <cstddef>

#include "text/text_blanks.h"
#include "text/text_numbers.h"

namespace spindrel {

namespace {

// Writes `value` through `target` when it points to a T; false when it points elsewhere.
template <typename T> bool Store(const ScanTarget* target, const T& value) {
    if (target == nullptr) {
        return true; // no target given: the conversion stores nothing
    }
    T* const* slot = std::get_if<T*>(target);
    if (slot == nullptr) {
        return false;
    }
    // A null pointer of the right type counts as stored without writing anything.
    if (*slot != nullptr) {
        **slot = value;
    }
    return true;
}

// %u: a decimal failure at a digit takes that one digit in, modulo 2^32, and succeeds. This
// completes ten-digit values above the signed range.
TValIntResult ValUnsigned(std::string_view word) {
    TValIntResult r = ValInt(word);
    // The failing character is read at errorPos - 1, and the bound check keeps that index inside
    // the word.
    if (r.errorPos != 0 && static_cast<std::size_t>(r.errorPos) <= word.size()) {
        const char c = word[static_cast<std::size_t>(r.errorPos) - 1];
        if (c >= '0' && c <= '9') {
            r.value = r.value * 10U + static_cast<std::uint32_t>(c - '0');
            r.errorPos = 0;
        }
    }
    return r;
}

// Converts `word` by `letter` and stores it; returns whether both succeeded.
bool Convert(char letter, std::string_view word, const ScanTarget* target) {
    switch (letter) {
    case 'd':
    case 'D': {
        const TValIntResult r = ValInt(word);
        // The store is evaluated first, so the target receives the value even when parsing fails.
        return Store(target, static_cast<std::int32_t>(r.value)) && r.errorPos == 0;
    }
    case 'u':
    case 'U': {
        const TValIntResult r = ValUnsigned(word);
        return Store(target, r.value) && r.errorPos == 0;
    }
    case 'x':
    case 'X': {
        const TValIntResult r = ValHexWord(word);
        // An int32_t target receives the value's bits converted; any other target is tried with
        // r.value's own type.
        const bool stored = (target != nullptr && std::holds_alternative<std::int32_t*>(*target))
                                ? Store(target, static_cast<std::int32_t>(r.value))
                                : Store(target, r.value);
        return stored && r.errorPos == 0;
    }
    case 'f':
    case 'F': {
        const TValFloatResult r = ValFloat(word);
        return Store(target, r.value) && r.errorPos == 0;
    }
    case 'l':
    case 'L': {
        const TValFloatResult r = ValFloat(word);
        return Store(target, static_cast<float>(r.value)) && r.errorPos == 0;
    }
    case 'b':
    case 'B': {
        const TValIntResult r = ValInt(word);
        return Store(target, static_cast<std::uint8_t>(r.value & 0xFFU)) && r.errorPos == 0;
    }
    case 'c':
    case 'C':
        return Store(target, word.empty() ? '\0' : word.front());
    case 's':
    case 'S':
        return Store(target, std::string(word));
    default:
        return false;
    }
}

} // namespace

bool ScanString(std::string_view line, std::string_view format,
                std::initializer_list<ScanTarget> targets) {
    std::size_t input = 0;
    std::size_t formatPos = 0;
    std::size_t targetIndex = 0;
    bool result = true;
    // Scanning ends once the input is used up, even when conversions remain, so their targets stay
    // untouched.
    while (input < line.size()) {
        const std::size_t percent = format.find('%', formatPos);
        if (percent == std::string_view::npos) {
            break;
        }
        const std::string_view literal = TrimBlanks(format.substr(formatPos, percent - formatPos));
        const char letter = percent + 1 < format.size() ? format[percent + 1] : '\0';
        formatPos = percent + 2;
        const ScanTarget* target =
            targetIndex < targets.size() ? targets.begin() + targetIndex : nullptr;
        ++targetIndex;

        std::size_t wordStart = input;
        if (!literal.empty()) {
            const std::size_t found = line.find(literal, input);
            if (found == std::string_view::npos) {
                // The input does not move, so the next conversion searches from the same place;
                // its target index has already advanced.
                continue; // literal absent: the conversion is skipped
            }
            wordStart = found + literal.size();
        }
        while (wordStart < line.size() && IsBlank(line[wordStart])) {
            ++wordStart;
        }
        std::size_t wordEnd = wordStart;
        while (wordEnd < line.size() && !IsBlank(line[wordEnd])) {
            ++wordEnd;
        }
        // The next literal is searched for after this word.
        input = wordEnd;
        if (!Convert(letter, line.substr(wordStart, wordEnd - wordStart), target)) {
            result = false;
        }
    }
    return result;
}

} // namespace spindrel
