/*
 * Expands percent conversions in a format by its own rules. It writes floats at a fixed number of
 * decimals by rounding their decimal digit string rather than the binary value. FormatDecimals
 * takes 18 significant digits from DecimalOf and keeps the integer digits plus the wanted
 * decimals. It then rounds on the first dropped digit with IncrementDigits and places the point by
 * the exponent. FormatText takes one argument per percent and checks its type through Expect.
 */
#include "text/format_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/exceptions.h"

namespace spindrel {

namespace {

constexpr int kSignificantDigits = 18;

// The decimal expansion of a finite, non-zero |value| to 18 significant digits: value =
// 0.digits x 10^exponent, digits[0] not '0'. Built by to_chars, so no locale can put a
// comma where the point goes.
struct TDecimal {
    std::string digits;
    int exponent = 0;
};

TDecimal DecimalOf(long double magnitude) {
    std::array<char, 64> text{};
    // Scientific form with 17 digits after the point gives one leading digit; the loop keeps only
    // the digits, and the exponent after 'e' is parsed.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::scientific, kSignificantDigits - 1);
    TDecimal result;
    const char* p = text.data();
    for (; p != written.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            result.digits += *p;
        }
    }
    int power = 0;
    if (p != written.ptr) {
        // from_chars takes no leading '+', so it is stepped over; a '-' is parsed as part of the
        // number.
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, power);
    }
    // The +1 turns d.ddd x 10^p into 0.dddd x 10^(p+1): 123.4 has p = 2 and exponent 3.
    result.exponent = power + 1;
    return result;
}

// Adds one unit in the last place of the decimal digits; false when they were all nines
// (they are then all zeros and a leading 1 is missing).
bool IncrementDigits(std::string& digits) {
    // Nines become zeros until the first non-nine goes up by one: "129" becomes "130".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    return false;
}

template <typename T> const T& Expect(const TFormatArg& arg) {
    if (const T* value = std::get_if<T>(&arg)) {
        return *value;
    }
    throw EConvertError("Invalid parameter type");
}

std::string Hexadecimal(std::int32_t value) {
    std::array<char, 16> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(),
                                       static_cast<std::uint32_t>(value), 16);
    std::string result(text.data(), written.ptr);
    for (char& c : result) {
        if (c >= 'a' && c <= 'f') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

} // namespace

std::string FormatDecimals(long double value, int decimals) {
    if (std::isnan(value) || value == 0) {
        return "0";
    }
    const bool negative = std::signbit(value);
    long double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) {
        magnitude = std::numeric_limits<double>::max();
    }
    TDecimal decimal = DecimalOf(magnitude);
    // With 2 decimals, 0.0004 is 0.4 x 10^-3; since -3 < -2 it is below half a unit and gives 0.
    if (decimal.exponent < -decimals) {
        return "0";
    }
    // Digits kept: every integer digit and `decimals` decimals.
    const int keepDigits = decimal.exponent + decimals; // not negative, see above
    const auto keep = static_cast<std::size_t>(keepDigits);
    std::string kept = decimal.digits.substr(0, keep);
    // resize pads with zeros when keep exceeds the 18 digits available, which writes integer
    // digits past the 18th as zeros.
    kept.resize(keep, '0');
    // The magnitude is rounded and the sign added later, so rounding goes half away from zero:
    // 0.125 at 2 decimals keeps "12", sees '5', and gives .13.
    if (keep < decimal.digits.size() && decimal.digits[keep] >= '5') {
        if (!IncrementDigits(kept)) {
            // At 2 decimals, 0.996 keeps "99", which rolls over to "00"; the inserted 1 and a
            // larger exponent give 1.
            kept.insert(kept.begin(), '1');
            ++decimal.exponent;
        }
    }
    const std::string sign = negative ? "-" : "";
    if (kept.find_first_not_of('0') == std::string::npos) {
        // Not zero, yet below half a unit of the last decimal.
        return sign + "." + std::string(static_cast<std::size_t>(decimals), '0');
    }
    std::string integer;
    std::string fraction;
    if (decimal.exponent > 0) {
        integer = kept.substr(0, static_cast<std::size_t>(decimal.exponent));
        fraction = kept.substr(static_cast<std::size_t>(decimal.exponent));
    } else {
        // A zero or negative exponent leaves no integer digits: 0.05 at 2 decimals has exponent -1
        // and kept "5", so the fraction is "05".
        fraction = std::string(static_cast<std::size_t>(-decimal.exponent), '0') + kept;
    }
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    return sign + integer + (fraction.empty() ? "" : "." + fraction);
}

std::string FormatText(std::string_view format, const std::vector<TFormatArg>& args) {
    std::string result;
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            result += format[i++];
            continue;
        }
        // The argument is taken before the character after '%' is looked at, so a lone trailing
        // '%' still needs one.
        if (next >= args.size()) {
            throw EConvertError("Not enough parameters");
        }
        const TFormatArg& arg = args[next++];
        ++i; // the "%"
        if (i >= format.size()) {
            break;
        }
        switch (format[i]) {
        case 'd':
        case 'D':
            result += std::to_string(Expect<std::int32_t>(arg));
            break;
        case 'x':
        case 'X':
            result += Hexadecimal(Expect<std::int32_t>(arg));
            break;
        case 's':
        case 'S':
            result += Expect<std::string>(arg);
            break;
        case 'f':
        case 'F':
            result += FormatDecimals(Expect<long double>(arg), 2);
            break;
        case '.': {
            const long double value = Expect<long double>(arg);
            int decimals = 2;
            if (i + 1 < format.size()) {
                // The character after '.' is consumed as the precision whatever it is; a
                // non-digit, or a digit outside 1 .. 6, gives 2.
                const int n = format[i + 1] - '0';
                decimals = n >= 1 && n <= 6 ? n : 2;
                ++i; // the digit
            }
            if (i + 1 < format.size()) {
                ++i; // the conversion letter, not examined
            }
            result += FormatDecimals(value, decimals);
            break;
        }
        default:
            break;
        }
        ++i; // the character examined
    }
    return result;
}

} // namespace spindrel
