/*
 * Tests ScanString, which fills typed targets from a line by a format of literals and conversion
 * letters. ScanOne picks the target type from the letter after the last '%' and presets a
 * sentinel, so the table can tell a stored value from an untouched one. The remaining tests check
 * several conversions together: running out of line, searching for literals from the current
 * position, skipped literals that still advance the targets, failed words that do not stop the
 * scan, and missing, null or mistyped targets.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "text/scan_string.h"

namespace spindrel {
namespace {

// Scans with a single conversion into a target of the type its letter wants, preset to a
// sentinel; returns the stored value as text, or "untouched".
std::string ScanOne(const std::string& line, const std::string& format, bool& ok) {
    // The letter after the last '%' picks the target type, so formats with literals before the
    // conversion still work.
    const char letter = format[format.rfind('%') + 1];
    char text[64] = "";
    switch (letter) {
    case 'u': {
        std::uint32_t u = 12345;
        ok = ScanString(line, format, {&u});
        std::snprintf(text, sizeof text, "%u", u);
        // The sentinel 12345 means a scan that stores exactly 12345 would report "untouched", so
        // the table avoids that value.
        return u == 12345 ? "untouched" : text;
    }
    case 'x':
    case 'X': {
        std::uint32_t x = 12345;
        ok = ScanString(line, format, {&x});
        return x == 12345 ? "untouched" : std::to_string(x);
    }
    case 'f': {
        double f = -99.5;
        ok = ScanString(line, format, {&f});
        // %.17g shows the exact double, so "-2e-1" appears as -0.20000000000000001.
        std::snprintf(text, sizeof text, "%.17g", f);
        return f == -99.5 ? "untouched" : text;
    }
    case 'l': {
        float l = -99.5F;
        ok = ScanString(line, format, {&l});
        // %.9g exposes the single-precision rounding: "0.1" stored in a float prints as
        // 0.100000001.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(l));
        return l == -99.5F ? "untouched" : text;
    }
    case 'b': {
        std::uint8_t b = 77;
        ok = ScanString(line, format, {&b});
        return b == 77 ? "untouched" : std::to_string(b);
    }
    case 'c': {
        char c = '?';
        ok = ScanString(line, format, {&c});
        // A stored NUL is reported by name: "A " scanned with "A %c" has nothing after the literal
        // and stores a zero char.
        return c == '?' ? "untouched" : c == '\0' ? "NUL" : std::string(1, c);
    }
    case 's': {
        std::string s = "?";
        ok = ScanString(line, format, {&s});
        return s == "?" ? "untouched" : s;
    }
    // The letters d and D, and any letter that is no conversion, get an int32 target; for "%q" the
    // target stays untouched and ok is false.
    default: { // d, D, and letters that are no conversion
        std::int32_t d = -12345;
        ok = ScanString(line, format, {&d});
        return d == -12345 ? "untouched" : std::to_string(d);
    }
    }
}

struct OneCase {
    std::string line;
    std::string format;
    bool ok;
    std::string stored;
};

// The %u rows show that ten-digit values wrap modulo 2^32: 12345678901 − 2 × 4294967296 =
// 3755744309. %b keeps the low byte: 300 − 256 = 44, and −1 gives 255. A failed word still stores
// what was parsed, so "A 12x" stores 12 and returns false; an empty word stores 0.
const OneCase kOneCases[] = {
    {"VERTICES 8", "VERTICES %d", true, "8"},
    {"MATERIALS 3", "VERTICES %d", true, "untouched"}, // literal absent: skipped
    {"vertices 3", "VERTICES %d", true, "untouched"},  // literals are case-sensitive
    {"VERTICES", "VERTICES %d", false, "0"},           // empty word fails, still stored
    {"NUM VERTICES 8", "VERTICES %d", true, "8"},      // literal found anywhere
    {"VERTICES\t 8", "  VERTICES\t%D", true, "8"},
    {"A 12x", "A %d", false, "12"},
    {"", "%d", true, "untouched"}, // nothing to scan
    // %u completes a tenth digit beyond the signed range, modulo 2^32.
    {"4294967295", "%u", true, "4294967295"},
    {"3000000000", "%u", true, "3000000000"},
    {"2147483648", "%u", false, "2147483648"},
    {"2147483649", "%u", false, "2147483649"},
    {"12345678901", "%u", true, "3755744309"},
    {"4294967296", "%u", true, "0"},
    {"12x", "%u", false, "12"},
    {"0x20", "%x", true, "32"},
    {"20", "%X", true, "32"},
    {"x20", "%x", false, "0"},
    {"0x", "%x", false, "0"},
    {"1x", "%x", false, "1"}, // the same hexadecimal rule as ParseHex: read whole
    {"1.5", "%f", true, "1.5"},
    {"-2e-1", "%f", true, "-0.20000000000000001"},
    {"1.", "%f", false, "0"},
    {"0.1", "%l", true, "0.100000001"},
    {"300", "%b", true, "44"},
    {"-1", "%b", true, "255"},
    {"abc", "%c", true, "a"},
    {"A ", "A %c", true, "NUL"},
    {"AbC dE", "%s", true, "AbC"},
    {"5", "%q", false, "untouched"}, // no such conversion
};

TEST(ScanStringTest, SingleConversions) {
    for (const OneCase& c : kOneCases) {
        // ok starts as the opposite of the expected value, so the second check passes only on what
        // ScanString reports.
        bool ok = !c.ok;
        EXPECT_EQ(ScanOne(c.line, c.format, ok), c.stored)
            << "line \"" << c.line << "\" format \"" << c.format << "\"";
        EXPECT_EQ(ok, c.ok) << "line \"" << c.line << "\" format \"" << c.format << "\"";
    }
}

TEST(ScanStringTest, StopsWhenTheLineRunsOut) {
    std::string s;
    double f[3] = {-1, -1, -1};
    // The fourth conversion finds no text left. This is not a failure: the result stays true and
    // f[2] keeps -1.
    EXPECT_TRUE(ScanString("0: 1.5 2.5", "%s %f %f %f", {&s, &f[0], &f[1], &f[2]}));
    EXPECT_EQ(s, "0:");
    EXPECT_EQ(f[0], 1.5);
    EXPECT_EQ(f[1], 2.5);
    EXPECT_EQ(f[2], -1);
}

TEST(ScanStringTest, BlanksAroundLiteralsAreTrimmed) {
    double f[3] = {};
    // The format's literal has two blanks before %f, yet it matches the single blank in the line,
    // because blanks around literals are trimmed.
    EXPECT_TRUE(
        ScanString("INSERT OFFSET 1 2 3", "INSERT OFFSET  %f %f %f", {&f[0], &f[1], &f[2]}));
    EXPECT_EQ(f[0], 1);
    EXPECT_EQ(f[1], 2);
    EXPECT_EQ(f[2], 3);
}

TEST(ScanStringTest, SkippedConversionsKeepTargetsInStep) {
    std::int32_t d[3] = {-1, -1, -1};
    // Literal B is absent, so its %d is skipped, but its target is still used up: d[1] keeps -1
    // and C's value goes into d[2].
    EXPECT_TRUE(ScanString("A 1 C 3", "A %d B %d C %d", {&d[0], &d[1], &d[2]}));
    EXPECT_EQ(d[0], 1);
    EXPECT_EQ(d[1], -1);
    EXPECT_EQ(d[2], 3);

    // Literals are searched from the current position on, not from the start.
    EXPECT_TRUE(ScanString("X 1 X 2", "X %d X %d", {&d[0], &d[1]}));
    EXPECT_EQ(d[0], 1);
    EXPECT_EQ(d[1], 2);
}

TEST(ScanStringTest, FailuresDoNotStopTheScan) {
    std::int32_t a = -1, b = -1;
    // "x" makes the first %d fail, storing 0 and making the result false, but the scan goes on and
    // the second %d reads 7.
    EXPECT_FALSE(ScanString("x 7", "%d %d", {&a, &b}));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 7);
}

TEST(ScanStringTest, MissingNullAndMismatchedTargetsAreNotWritten) {
    std::int32_t a = -1, b = -1;
    EXPECT_TRUE(ScanString("1 2 3", "%d %d %d", {&a, &b})); // fewer targets
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // Only one target is given. The second conversion fails on "x" with nowhere to store, and that
    // failure still makes the result false.
    EXPECT_FALSE(ScanString("1 x", "%d %d", {&a})); // the untargeted conversion still counts
    EXPECT_TRUE(ScanString("4 5", "%d %d", {static_cast<std::int32_t*>(nullptr), &b}));
    EXPECT_EQ(b, 5);

    double f = -1;
    // A target of the wrong type is left as it was, and the result is false.
    EXPECT_FALSE(ScanString("7", "%d", {&f})); // %d wants an int32_t
    EXPECT_EQ(f, -1);

    std::int32_t flags = 0; // %x takes a signed 32-bit target as well
    // Eight hex digits fill all 32 bits, so the signed target ends up as -1.
    EXPECT_TRUE(ScanString("0xFFFFFFFF", "%x", {&flags}));
    EXPECT_EQ(flags, -1);
}

TEST(ScanStringTest, FormatEdges) {
    std::int32_t a = -1, b = -1;
    EXPECT_TRUE(ScanString("5 END", "%d END and more", {&a})); // trailing text ignored
    EXPECT_EQ(a, 5);
    // A lone '%' at the end of the format fails, and b is not written.
    EXPECT_FALSE(ScanString("5 6", "%d %", {&a, &b})); // "%" without a letter fails
    EXPECT_EQ(b, -1);
    EXPECT_TRUE(ScanString("5 6", "no conversion", {&a}));
}

TEST(ScanStringTest, LongWordsAndLiteralsAreHandledWhole) {
    const std::string longWord(300, 'w');
    const std::string longLiteral(200, 'L');
    std::string s;
    std::int32_t d = -1;
    EXPECT_TRUE(
        ScanString("x " + longLiteral + " " + longWord + " 42", longLiteral + " %s %d", {&s, &d}));
    EXPECT_EQ(s, longWord);
    EXPECT_EQ(d, 42);
}

} // namespace
} // namespace spindrel
