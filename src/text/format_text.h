#pragma once
// FormatText: the small formatting routine of the 3DO writer, with its own rules (not
// printf's): no widths, flags or escapes, and floats without an integer part below 1.
//
// The text of the format is copied up to each "%"; every "%" uses up the next argument:
//   %d %D   integer, decimal ("-" first when negative)
//   %x %X   integer, upper-case hexadecimal without leading zeros; a negative value as its
//           32-bit two's complement (-1 gives FFFFFFFF)
//   %s %S   string
//   %f %F   float with at most 2 decimals
//   %.nL    float with at most n decimals for n from 1 to 6, 2 for any other n; the letter
//           L after n is skipped unexamined
//   % followed by anything else (also "%" or the end of the format) appends nothing.
// A float with at most n decimals: rounded half away from zero on its decimal expansion to
// 18 significant digits; trailing zeros and a bare point dropped; no integer part when it
// is 0 (.5, -.25); zero (and negative zero) gives 0. A value that is not zero but rounds
// to zero gives 0 below 10^-(n+1) and otherwise the point and n zeros, signed (with n = 6,
// 0.0000003 gives .000000, -0.0000003 gives -.000000, 0.00000003 gives 0). Numbers of
// 10^18 or more are written with every integer digit, those beyond the 18th as zeros.
// Not-a-number gives 0 and an infinity the largest finite double of its sign, so whatever
// is written reads back as a number.
//
// Safe on any format and arguments. Throws EConvertError "Not enough parameters" when a
// "%" finds no argument left, "Invalid parameter type" when the argument's type does not
// fit the conversion. Arguments left over are ignored.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace spindrel {

// One argument: an integer, a float or a string.
using TFormatArg = std::variant<std::int32_t, long double, std::string>;

std::string FormatText(std::string_view format, const std::vector<TFormatArg>& args);

// The float rule above on its own: `value` with at most `decimals` decimals.
std::string FormatDecimals(long double value, int decimals);

} // namespace spindrel
