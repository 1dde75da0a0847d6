#include "text/text_numbers.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <system_error>

#include "base/exceptions.h"

namespace spindrel {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// 1-based position of 0-based index i, saturated so that absurdly long text cannot wrap.
int PositionOf(std::size_t i) {
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
    return i >= kMax ? std::numeric_limits<int>::max() : static_cast<int>(i) + 1;
}

TValIntResult IntError(std::uint64_t value, std::size_t i) {
    return {static_cast<std::uint32_t>(value), PositionOf(i)};
}

TValIntResult ValHex(std::string_view text, std::size_t i) {
    if (i >= text.size()) {
        return IntError(0, i);
    }
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0 || value > 0x0FFFFFFFU) {
            return IntError(value, i);
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return {static_cast<std::uint32_t>(value), 0};
}

TValIntResult ValDecimal(std::string_view text, std::size_t i) {
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size()) {
        return IntError(0, i);
    }
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]) || value > 214748364U) {
            return IntError(value, i);
        }
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (value > (negative ? 2147483648U : 2147483647U)) {
        return IntError(value, text.size());
    }
    if (negative) {
        value = (~value + 1) & 0xFFFFFFFFU; // two's complement of the magnitude
    }
    return {static_cast<std::uint32_t>(value), 0};
}

// A number whose leading digit lies further than this from the decimal point is out of
// double's range (infinity or zero) whatever its digits.
constexpr std::int64_t kExponentLimit = 1000;
// Written exponents saturate here, far beyond any text length, so that the count of fraction
// digits still shifts them correctly and the arithmetic cannot overflow.
constexpr std::int64_t kExponentSaturation = 1'000'000'000'000'000;

// The value of a validated number: `digits` (no sign, no point) times 10^exponent.
double DecimalValue(std::string_view digits, std::int64_t exponent, bool negative) {
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    double value = 0.0;
    if (firstNonZero != std::string_view::npos) {
        digits.remove_prefix(firstNonZero);
        const auto leading = exponent + static_cast<std::int64_t>(digits.size()) - 1;
        if (leading > kExponentLimit) {
            value = std::numeric_limits<double>::infinity();
        } else if (leading >= -kExponentLimit) {
            std::string text(digits);
            text += 'e';
            text += std::to_string(exponent);
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            (void)end;
            if (ec == std::errc::result_out_of_range) {
                value = leading > 0 ? std::numeric_limits<double>::infinity() : 0.0;
            }
        }
    }
    return negative ? -value : value;
}

} // namespace

TValIntResult ValInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i < text.size() && text[i] == '$') {
        return ValHex(text, i + 1);
    }
    return ValDecimal(text, i);
}

// 10^0 ... 10^22: every one of them is exactly a double.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kLargestExactPower = 22;
// Integers up to 2^53 are exactly doubles.
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;

TValFloatResult ValFloat(std::string_view text) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < size && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= size) {
        return {0.0, PositionOf(i)};
    }
    // The digits are taken in as an integer on the way, as long as it stays exact; numbers
    // of the game's files (six decimals) always do.
    std::uint64_t mantissa = 0;
    bool exact = true;
    const auto takeDigit = [&](char c) {
        if (mantissa > (kLargestExactInteger - 9) / 10) {
            exact = false;
        } else {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        }
    };
    const std::size_t integerStart = i;
    while (i < size && IsDigit(text[i])) {
        takeDigit(text[i++]);
    }
    const std::size_t integerEnd = i;
    std::size_t fractionStart = i;
    std::int64_t fractionDigits = 0;
    if (i < size && text[i] == '.') {
        ++i;
        fractionStart = i;
        while (i < size && IsDigit(text[i])) {
            takeDigit(text[i++]);
            ++fractionDigits;
        }
        const bool exponentFollows = i < size && (text[i] == 'E' || text[i] == 'e');
        if (fractionDigits == 0 && !exponentFollows) {
            return {0.0, PositionOf(i)};
        }
    }
    std::int64_t exponent = 0;
    if (i < size && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '-' || text[i] == '+')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i >= size || !IsDigit(text[i])) {
            return {0.0, PositionOf(i)};
        }
        for (; i < size && IsDigit(text[i]); ++i) {
            if (exponent < kExponentSaturation) {
                exponent = exponent * 10 + (text[i] - '0');
            }
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (i < size) {
        return {0.0, PositionOf(i)};
    }
    const std::int64_t scale = exponent - fractionDigits;
    // An exact integer times or divided by an exact power of ten is one correctly rounded
    // operation: the same double as the general conversion below, found without it.
    if (exact && scale >= -kLargestExactPower && scale <= kLargestExactPower) {
        const auto value = static_cast<double>(mantissa);
        const double scaled = scale >= 0
                                  ? value * kExactPowersOfTen[static_cast<std::size_t>(scale)]
                                  : value / kExactPowersOfTen[static_cast<std::size_t>(-scale)];
        return {negative ? -scaled : scaled, 0};
    }
    std::string digits(text.substr(integerStart, integerEnd - integerStart));
    digits += text.substr(fractionStart, static_cast<std::size_t>(fractionDigits));
    return {DecimalValue(digits, scale, negative), 0};
}

bool ParseInt(std::string_view word, std::int32_t& value) {
    if (word.empty()) {
        value = 0;
        return true;
    }
    const TValIntResult r = ValInt(word);
    value = static_cast<std::int32_t>(r.value);
    return r.errorPos == 0;
}

TValIntResult ValHexWord(std::string_view word) {
    const bool prefixed = word.size() > 2 && (word[1] == 'X' || word[1] == 'x');
    // Appended rather than "$" + string: g++ 12 at -O3 warns falsely (-Wrestrict) on that.
    std::string text = "$";
    text += prefixed ? word.substr(2) : word;
    return ValInt(text);
}

bool ParseHex(std::string_view word, std::uint32_t& value) {
    if (word.empty()) {
        value = 0;
        return true;
    }
    const TValIntResult r = ValHexWord(word);
    value = r.value;
    return r.errorPos == 0;
}

bool ParseFloat(std::string_view word, float& value) {
    if (word.empty()) {
        value = 0.0F;
        return true;
    }
    const TValFloatResult r = ValFloat(word);
    value = static_cast<float>(r.value);
    return r.errorPos == 0;
}

std::int32_t StrictInt(std::string_view word) {
    const TValIntResult r = ValInt(word);
    if (r.errorPos != 0) {
        throw EConvertError("'" + std::string(word) + "' is not a valid integer value");
    }
    return static_cast<std::int32_t>(r.value);
}

} // namespace spindrel
