#pragma once
// Number conversions of the text formats. "." is the decimal point whatever the locale.
//
// ValInt and ValFloat are the two grammars; the Parse* routines are the lenient forms the
// readers use (they never throw, an empty word is 0 with success, and the value is set even
// on failure); StrictInt is the strict form for counts. All are safe on any bytes.

#include <cstdint>
#include <string_view>

namespace spindrel {

struct TValIntResult {
    // Two's complement of the signed result, or the hexadecimal value. On failure: the
    // magnitude accumulated from the digits before the error, without the sign.
    std::uint32_t value = 0;
    // 0 on success, else the 1-based position of the offending character (size + 1 when
    // the text ended where a digit was needed or the decimal result is out of range).
    int errorPos = 0;
};

// Leading spaces (not TABs) are skipped. Then either "$" and one or more hexadecimal digits
// (value up to FFFFFFFF), or an optional sign and one or more decimal digits (result in
// -2147483648 ... 2147483647). Digits stop being taken in as soon as the value before one
// exceeds 0FFFFFFF (hexadecimal) or 214748364 (decimal): that digit is the error.
TValIntResult ValInt(std::string_view text);

struct TValFloatResult {
    double value = 0.0; // 0 on failure
    int errorPos = 0;   // as for ValInt
};

// Leading spaces, an optional sign, digits, optionally "." and digits, optionally E or e,
// an optional sign and one or more digits. Something must follow the sign, and a "." must
// be followed by a digit or the exponent: ".5" and "1.e5" are numbers, "1." is not. The
// value is correctly rounded to double; too large gives infinity, too small zero.
TValFloatResult ValFloat(std::string_view text);

// A hexadecimal word as ValInt("$" + digits): the digits are the characters after a "0x"
// prefix when the word is longer than two characters and its second is "X" or "x", else
// the whole word ("0x" alone is read whole and fails at its "x"). The one hexadecimal rule
// of ParseHex and of ScanString's %x.
TValIntResult ValHexWord(std::string_view word);

// ValInt as a signed value; true on success. Empty word: 0, true.
bool ParseInt(std::string_view word, std::int32_t& value);
// Hexadecimal with or without a "0x"/"0X" prefix ("1A", "0x1A" both 26); true on success.
// Empty word: 0, true.
bool ParseHex(std::string_view word, std::uint32_t& value);
// ValFloat rounded to single; true on success. Empty word: 0, true.
bool ParseFloat(std::string_view word, float& value);
// ValInt as a signed value; throws EConvertError "'<word>' is not a valid integer value"
// when it fails (also for an empty word).
std::int32_t StrictInt(std::string_view word);

} // namespace spindrel
