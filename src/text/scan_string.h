#pragma once
// A scanf-like line scanner with the small format language of the 3DO and KEY readers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace spindrel {

// Where one conversion stores its value. The format letter decides the conversion; the
// target must have the letter's type:
//   %d int32_t   %u uint32_t   %x uint32_t or int32_t   %f double   %l float
//   %b uint8_t   %c char       %s std::string
using ScanTarget = std::variant<std::int32_t*, std::uint32_t*, double*, float*, std::uint8_t*,
                                char*, std::string*>;

// Scans `line` by `format`: literal text with conversions ("%" and a letter, either case).
// For each conversion, the literal before it (blanks around it trimmed) is searched for in
// the line from the current position on, anywhere and case-sensitively. Not found: the
// conversion is skipped (target untouched, result unaffected). Found (or an empty literal):
// the next word after it is converted and stored, even when the conversion fails; a
// failure makes the result false and scanning goes on. Scanning stops when the line is used
// up or the format has no more conversions; conversions not reached leave their targets
// and the result alone. Text after the last conversion is ignored.
//
// Conversions: d, b ValInt (b keeps the low 8 bits); u ValInt, where a failure at a decimal
// digit takes that digit in modulo 2^32 and succeeds ("4294967295" reads); x hexadecimal
// with or without "0x"; f ValFloat; l ValFloat rounded to single; c the word's first
// character (zero for an empty word); s the word. Any other letter fails.
//
// Targets pair with conversions in order. A conversion without a target (fewer targets
// than conversions) or with a null target is performed but stores nothing. A target whose
// type does not fit the letter is not written and makes the result false. Words and
// literals of any length are handled whole. Never throws on any input.
bool ScanString(std::string_view line, std::string_view format,
                std::initializer_list<ScanTarget> targets);

} // namespace spindrel
