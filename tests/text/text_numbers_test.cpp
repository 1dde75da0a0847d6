/*
 * Tests the number conversions by their results. ValInt and ValFloat return a value and an error
 * position: 0 on success, otherwise the 1-based position of the offending character. ParseInt,
 * ParseHex and ParseFloat report success as a bool but still store a value. StrictInt throws
 * EConvertError instead. Most cases come from tables; ValFloat is also compared with
 * std::from_chars over fixed and pseudo-random texts. One test switches LC_NUMERIC to a
 * decimal-comma locale to show that the point stays the separator.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "base/exceptions.h"
#include "text/text_numbers.h"

namespace spindrel {
namespace {

// ValInt returns an unsigned 32-bit value, so negatives come back in two's complement: "-7" gives
// 0xFFFFFFF9 and "-2147483648" gives 0x80000000.
TEST(ValIntTest, ValueAndErrorPosition) {
    struct Case {
        std::string text;
        std::uint32_t value;
        int errorPos;
    };
    // Error positions can point one past the end. "$100000000" fails at 10, the ninth hex digit,
    // after 0x10000000 was read from eight. "2147483648" fails at 11 and "-2147483649" at 12,
    // because the range check runs only after the last digit.
    const Case cases[] = {
        {"0", 0, 0},
        {"12", 12, 0},
        {"  12", 12, 0},
        {"+7", 7, 0},
        {"-7", 0xFFFFFFF9U, 0},
        {"$10", 16, 0},
        {"$fF", 255, 0},
        {"$FFFFFFFF", 0xFFFFFFFFU, 0},
        {"2147483647", 2147483647U, 0},
        {"-2147483648", 0x80000000U, 0},
        // Failures report the magnitude read so far and the offending position.
        {"", 0, 1},
        {"\t12", 0, 1}, // only spaces are skipped
        {"-", 0, 2},
        {"$", 0, 2},
        {"-$1", 0, 2},
        {"$-1", 0, 2},
        {"12x", 12, 3},
        {"12 ", 12, 3},
        {"1 2", 1, 2},
        {"$100000000", 0x10000000U, 10}, // ninth digit would pass FFFFFFFF
        {"$1G", 1, 3},
        {"2147483648", 2147483648U, 11}, // digits fit, range check at the end
        {"-2147483649", 2147483649U, 12},
        {"2147483650", 214748365U, 10}, // 214748365 exceeds the limit before the last digit
        {"4294967295", 429496729U, 10},
    };
    // The text is streamed into each failure message so a failing row can be found in the table.
    for (const Case& c : cases) {
        const TValIntResult r = ValInt(c.text);
        EXPECT_EQ(r.value, c.value) << "\"" << c.text << "\"";
        EXPECT_EQ(r.errorPos, c.errorPos) << "\"" << c.text << "\"";
    }
}

// Digits are needed on at least one side of the point, and "1." fails one past its end. Overflow
// gives ±infinity and underflow gives 0; neither is an error, even with a twenty-digit exponent.
TEST(ValFloatTest, Grammar) {
    struct Case {
        std::string text;
        double value;
        int errorPos;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"0.5", 0.5, 0},
        {".5", 0.5, 0},
        {"1.e5", 1e5, 0},
        {"-2.5e-3", -2.5e-3, 0},
        {"+1E2", 100, 0},
        {"  3", 3, 0},
        {"0.1", 0.1, 0}, // correctly rounded
        {"123456789012345678901234567890", 1.2345678901234568e29, 0},
        {"1e400", inf, 0},
        {"-1e400", -inf, 0},
        {"1e-400", 0, 0},
        {"0.0000000000000000000000000000000000000000000000000001e60", 1e8, 0},
        {"1e99999999999999999999", inf, 0},
        {"1.", 0, 3},
        {"1,5", 0, 2},
        {"", 0, 1},
        {"-", 0, 2},
        {".", 0, 2},
        {"\t3", 0, 1},
        {"1e", 0, 3},
        {"1e+", 0, 4},
        {"1.5x", 0, 4},
        {"1.5 ", 0, 4},
    };
    for (const Case& c : cases) {
        const TValFloatResult r = ValFloat(c.text);
        EXPECT_EQ(r.errorPos, c.errorPos) << "\"" << c.text << "\"";
        // The value is compared only for successful reads.
        if (c.errorPos == 0) {
            EXPECT_EQ(r.value, c.value) << "\"" << c.text << "\"";
        }
    }
}

// Numbers whose digits fit a double exactly are converted without the general routine; both
// ways must give the same correctly rounded double, at the edges of the short way too.
TEST(ValFloatTest, EveryLengthOfNumberGivesTheCorrectlyRoundedValue) {
    // The fixed texts sit where rounding is hardest. 9007199254740992 is 2^53, and the next
    // integer is halfway between two doubles. 1e22 is an exact double, while 1e23 is not.
    // "-0.000000" must keep its negative sign.
    std::vector<std::string> texts = {
        "9007199254740992",
        "9007199254740993",
        "900719925474099.3",
        "9007199254740991e22",
        "9007199254740992e-22",
        "1e22",
        "1e23",
        "1e-22",
        "1e-23",
        "0.000001",
        "-0.000000",
        "123456.123456",
        "4.35",
        "0.3",
        "2.675",
        "1.0000000000000002",
    };
    // Deterministic variety: 1 to 20 digits with the point anywhere and exponents around the
    // fast way's limits.
    std::uint64_t state = 12345;
    // A 64-bit linear congruential step with a fixed seed, so every run builds the same texts.
    // Only the top 31 bits are returned, since the low bits of such a generator repeat quickly.
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    for (int n = 0; n < 20000; ++n) {
        const int digits = 1 + static_cast<int>(next() % 20);
        std::string text = next() % 2 ? "-" : "";
        // point runs from 0 to digits, and point == digits inserts no '.'. With digits 3, point 0
        // gives ".123". Exponents run from -30 to 29.
        const int point = static_cast<int>(next() % static_cast<std::uint64_t>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) {
                text += '.';
            }
            text += static_cast<char>('0' + next() % 10);
        }
        if (next() % 3 == 0) {
            text += "e" + std::to_string(static_cast<int>(next() % 60) - 30);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0.0;
        const char* first = text.data();
        // from_chars takes no "+" and reads the sign itself.
        const auto [end, ec] = std::from_chars(first, text.data() + text.size(), expected);
        // Both asserts confirm the reference read the whole text, so a mismatch can only come from
        // ValFloat.
        ASSERT_EQ(ec, std::errc()) << text;
        ASSERT_EQ(end, text.data() + text.size()) << text;
        const TValFloatResult r = ValFloat(text);
        EXPECT_EQ(r.errorPos, 0) << text;
        EXPECT_EQ(r.value, expected) << text;
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is compared on its own.
        EXPECT_EQ(std::signbit(r.value), std::signbit(expected)) << text;
    }
}

// ParseInt accepts the empty string as 0 and keeps the value reached on failure: "12x" returns
// false but leaves 12.
TEST(ParseTest, LenientConversions) {
    std::int32_t i = -1;
    EXPECT_TRUE(ParseInt("", i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(ParseInt("12x", i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(ParseInt("-7", i));
    EXPECT_EQ(i, -7);
    EXPECT_TRUE(ParseInt("$10", i));
    EXPECT_EQ(i, 16);
    // A tab is not skipped, so the read fails.
    EXPECT_FALSE(ParseInt("\t5", i));

    struct HexCase {
        std::string word;
        bool ok;
        std::uint32_t value;
    };
    // Any second "x" counts as the prefix, but only in a word of more than two characters:
    // "1x" is read whole.
    const HexCase hexCases[] = {
        {"", true, 0},     {"0x0", true, 0}, {"0x40", true, 64}, {"0X40", true, 64},
        {"40", true, 64},  {"1A", true, 26}, {"0x", false, 0},   {"FFFFFFFF", true, ~0U},
        {"0xG", false, 0}, {"-1", false, 0}, {"1x5", true, 5},   {"1x", false, 1},
    };
    // value starts at 99, and every listed case expects something else, so ParseHex writes its
    // output on failure too ("0x" gives 0, "1x" gives 1).
    for (const HexCase& c : hexCases) {
        std::uint32_t value = 99;
        EXPECT_EQ(ParseHex(c.word, value), c.ok) << c.word;
        EXPECT_EQ(value, c.value) << c.word;
    }

    float f = -1;
    EXPECT_TRUE(ParseFloat("", f));
    EXPECT_EQ(f, 0.0F);
    EXPECT_TRUE(ParseFloat("0.1", f));
    EXPECT_EQ(f, 0.1F);
    EXPECT_FALSE(ParseFloat("1.", f));
}

TEST(ParseTest, DecimalPointIgnoresTheLocale) {
    // The locale name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // POSIX names, then the Windows C runtime's.
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "German_Germany", "de-DE"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            comma = true;
            break;
        }
    }
    // If no name is accepted, every setlocale call failed and the locale is unchanged, so skipping
    // needs no restore.
    if (!comma) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    float f = 0;
    const bool point = ParseFloat("0.5", f);
    float g = 0;
    const bool commaRead = ParseFloat("1,5", g);
    // The locale is restored before the expectations run, so later tests see the previous one.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_TRUE(point);
    EXPECT_EQ(f, 0.5F);
    EXPECT_FALSE(commaRead);
}

TEST(StrictIntTest, RaisesOnAnythingButAnInteger) {
    EXPECT_EQ(StrictInt("12"), 12);
    EXPECT_EQ(StrictInt("-2147483648"), std::numeric_limits<std::int32_t>::min());
    // "2147483648" is one past the int32 maximum. Each failure must carry the quoted word in its
    // message.
    for (const std::string word : {"1.0", "", "2147483648"}) {
        try {
            StrictInt(word);
            ADD_FAILURE() << "no error for \"" << word << "\"";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + word + "' is not a valid integer value");
        }
    }
}

} // namespace
} // namespace spindrel
