// FormatText: the 3DO writer's own formatting rules.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "support/case_name.h"
#include "support/expect_message.h"
#include "text/format_text.h"

namespace spindrel {
namespace {

// One row of the table: `what` becomes the test name through CaseName, `format` and `args` go to
// FormatText, and `expected` is the exact output.
struct FormatCase {
    const char* what;
    const char* format;
    std::vector<TFormatArg> args;
    const char* expected;
};

// The rows pin down the writer's rules. Trailing zeros and a bare point are dropped, the zero
// before the point is dropped, and halves round away from zero. Precision above six or of zero
// falls back to two decimals, NaN prints 0, and at most 18 significant digits count, so the double
// nearest 2.675 (just below it) gives 2.67. A width digit is no conversion but still needs an
// argument. "%%" and a trailing "%" each take an argument and print nothing.
const FormatCase kFormatCases[] = {
    {"six decimals rounded", "%.6f", {12.3456789L}, "12.345679"},
    {"integral value has no point", "%.6f", {100.0L}, "100"},
    {"no integer part below one", "%.6f", {0.125L}, ".125"},
    {"two decimals rounds half away from zero", "%.2f", {0.125L}, ".13"},
    {"negative half rounds away from zero", "%.2f", {-0.125L}, "-.13"},
    {"two decimals of an integral value", "%.2f", {64.0L}, "64"},
    {"one half", "%.2f", {0.5L}, ".5"},
    {"negative quarter", "%f", {-0.25L}, "-.25"},
    {"integer part in full", "%f", {1234.5L}, "1234.5"},
    {"two point zero", "%f", {2.0L}, "2"},
    {"zero", "%.6f", {0.0L}, "0"},
    {"negative zero has no sign", "%.6f", {-0.0L}, "0"},
    {"rounds to zero, not below the next decimal", "%.6f", {0.0000003L}, ".000000"},
    {"negative rounds to zero", "%.6f", {-0.0000003L}, "-.000000"},
    {"below the next decimal is zero", "%.6f", {0.00000003L}, "0"},
    {"half a unit rounds up", "%.6f", {0.0000005L}, ".000001"},
    {"carry into a new digit", "%.6f", {9.9999999L}, "10"},
    {"carry below one", "%.2f", {0.999L}, "1"},
    {"tiny texture coordinate", "%.2f", {static_cast<long double>(0.00005F)}, "0"},
    {"18 significant digits decide", "%.2f", {static_cast<long double>(2.675)}, "2.67"},
    {"huge value in full", "%.6f", {1e20L}, "100000000000000000000"},
    {"decimals above six use two", "%.9f", {0.123456L}, ".12"},
    {"decimals zero use two", "%.0f", {0.126L}, ".13"},
    {"letter after the digit is not examined", "%.4z|", {0.5L}, ".5|"},
    {"not a number", "%.6f", {std::numeric_limits<long double>::quiet_NaN()}, "0"},
    {"decimal", "%d", {std::int32_t{-42}}, "-42"},
    {"upper-case letters",
     "%D %X %S %F",
     {std::int32_t{7}, std::int32_t{255}, std::string("s"), 1.5L},
     "7 FF s 1.5"},
    {"hexadecimal", "0x%x", {std::int32_t{32768}}, "0x8000"},
    {"hexadecimal ten", "0x%x", {std::int32_t{10}}, "0xA"},
    {"hexadecimal zero", "%x", {std::int32_t{0}}, "0"},
    {"negative hexadecimal", "%x", {std::int32_t{-1}}, "FFFFFFFF"},
    {"string", "NAME %s!", {std::string("HEAD")}, "NAME HEAD!"},
    {"empty string", "[%s]", {std::string()}, "[]"},
    {"width is no conversion", "%5d", {std::int32_t{3}}, "d"},
    {"percent percent uses an argument", "a%%b", {std::int32_t{1}}, "ab"},
    {"percent at the end uses an argument", "a%", {std::int32_t{1}}, "a"},
    {"point at the end", "a%.", {1.25L}, "a1.25"},
    {"arguments left over are ignored", "%d", {std::int32_t{1}, std::int32_t{2}}, "1"},
    {"no conversion", "plain $$dummy", {}, "plain $$dummy"},
    {"writer's face line",
     "%d: %d 0x%x %d %d %d %.4f %d",
     {std::int32_t{0}, std::int32_t{2}, std::int32_t{0}, std::int32_t{4}, std::int32_t{3},
      std::int32_t{1}, 0.0L, std::int32_t{3}},
     "0: 2 0x0 4 3 1 0 3"},
};

// Each row of kFormatCases becomes its own test, named by CaseName.
class FormatTextTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextTable, Formats) {
    EXPECT_EQ(FormatText(GetParam().format, GetParam().args), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(FormatText, FormatTextTable, ::testing::ValuesIn(kFormatCases),
                         test::CaseName<FormatCase>);

// Infinity prints as the largest finite double, about 1.797e308. That value has 309 integer
// digits; only the first 18 are significant, and the rest print as zeros.
TEST(FormatText, InfinityIsTheLargestFiniteDouble) {
    const std::string text = FormatDecimals(std::numeric_limits<long double>::infinity(), 6);
    EXPECT_EQ(text.size(), 309U);
    EXPECT_EQ(text.substr(0, 18), "179769313486231571");
    EXPECT_EQ(text.substr(18), std::string(291, '0'));
    // Negative infinity gives the same digits with a minus sign. The precision does not change the
    // result, because there is no fractional part to print.
    EXPECT_EQ(FormatDecimals(-std::numeric_limits<long double>::infinity(), 2), "-" + text);
}

// A misuse of FormatText, with the EConvertError message it must raise.
struct ErrorCase {
    const char* what;
    const char* format;
    std::vector<TFormatArg> args;
    const char* message;
};

// The rows show that the argument count is checked for each conversion, so the malformed "%5d"
// with no argument still fails. The type must also fit the letter: an int32 for d and x, a long
// double for f, and a string for s.
const ErrorCase kErrorCases[] = {
    {"two conversions, one argument", "%d-%d", {std::int32_t{1}}, "Not enough parameters"},
    {"no argument at all", "x%5d", {}, "Not enough parameters"},
    {"string for an integer", "%s", {std::int32_t{1}}, "Invalid parameter type"},
    {"integer for a float", "%.6f", {std::int32_t{1}}, "Invalid parameter type"},
    {"float for an integer", "%d", {1.0L}, "Invalid parameter type"},
    {"float for hexadecimal", "%x", {1.0L}, "Invalid parameter type"},
    {"string for a float", "%f", {std::string("1")}, "Invalid parameter type"},
};

class FormatTextErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FormatTextErrors, Raise) {
    // ExpectMessage checks both the exception type and its text; the formatted result itself is
    // discarded.
    test::ExpectMessage<EConvertError>([] { FormatText(GetParam().format, GetParam().args); },
                                       GetParam().message);
}

// This suite shares the FormatText prefix with the table of good cases above.
INSTANTIATE_TEST_SUITE_P(FormatText, FormatTextErrors, ::testing::ValuesIn(kErrorCases),
                         test::CaseName<ErrorCase>);

} // namespace
} // namespace spindrel
