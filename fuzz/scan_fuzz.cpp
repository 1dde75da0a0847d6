// Fuzz target: the line scanner, the word splitters and the number grammars. The input's
// first line is a ScanString format and the rest the line it scans; the line is then also
// taken apart word by word and every word converted.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/exceptions.h"
#include "fuzz_support.h"
#include "model/reader_3do_corners.h"
#include "text/scan_string.h"
#include "text/sectioned_text.h"
#include "text/text_numbers.h"
#include "text/text_words.h"

namespace spindrel::fuzz {

namespace {

// The formats of the 3DO and KEY readers, run on every line as well.
constexpr std::string_view kReaderFormats[] = {
    "%s %f %f %f", "%s %l %l", "%s %d %x %f %f %f %f %f %f", "HIERARCHY NODES %d", "MESH NAME %s",
};

void Scan(std::string_view line, std::string_view format) {
    std::int32_t i1 = 0;
    std::int32_t i2 = 0;
    std::uint32_t u = 0;
    double d = 0.0;
    float f = 0.0F;
    std::uint8_t b = 0;
    char c = 0;
    std::string s;
    // One target of each type, in the order of the letters d u f l b c s x, and again
    // shifted, so most letters meet both a fitting and an unfitting target.
    ScanString(line, format, {&i1, &u, &d, &f, &b, &c, &s, &i2});
    ScanString(line, format, {&s, &i1, &u, &d, &f, &b, &c});
    ScanString(line, format, {static_cast<std::int32_t*>(nullptr), &d});
    ScanString(line, format, {});
    for (const std::string_view readerFormat : kReaderFormats) {
        ScanString(line, readerFormat, {&s, &i1, &u, &d, &d, &d, &d, &d, &d});
    }
}

void ConvertWord(std::string_view word) {
    const TValIntResult integer = ValInt(word);
    Require(integer.errorPos >= 0 && static_cast<std::size_t>(integer.errorPos) <= word.size() + 1,
            "ValInt's error position lies within the word or just past it");
    const TValFloatResult real = ValFloat(word);
    Require(real.errorPos >= 0 && static_cast<std::size_t>(real.errorPos) <= word.size() + 1,
            "ValFloat's error position lies within the word or just past it");
    Require(real.errorPos != 0 || !std::isnan(real.value), "a number is never NaN");
    std::int32_t i = 0;
    std::uint32_t u = 0;
    float f = 0.0F;
    ParseInt(word, i);
    ParseHex(word, u);
    ParseFloat(word, f);
    try {
        StrictInt(word);
    } catch (const EConvertError&) {
    }
}

void SplitWords(std::string_view line) {
    // ReadWord walks the line word by word and always gets past it.
    std::string word;
    int position = 1;
    int words = 0;
    for (;;) {
        const int next = ReadWord(line, position, word);
        Require(next >= 1 && static_cast<std::size_t>(next) <= line.size() + 1,
                "ReadWord's position lies within the line or just past it");
        if (word.empty()) {
            break;
        }
        Require(next > position, "ReadWord moves on after a word");
        Require(word.size() <= line.size(), "a word is part of the line");
        ConvertWord(word);
        position = next;
        ++words;
    }
    for (int n = -1; n <= words + 1; ++n) {
        const std::string nth = GetWord(line, n);
        Require(nth.size() <= line.size(), "GetWord gives a part of the line");
    }
    ReadWord(line, -5, word);
    ReadWord(line, static_cast<int>(line.size()) + 1, word);
    ConvertWord(line);
}

// The corner list of a face line: "vertex, texture vertex" pairs up to the end.
void SplitCorners(const std::string& line) {
    std::string text;
    int position = 1;
    for (std::size_t steps = 0; static_cast<std::size_t>(position) <= line.size(); ++steps) {
        Require(steps <= line.size(), "ReadToComma reaches the end of the line");
        const int next = ReadToComma(line, position, text);
        Require(next > position, "ReadToComma moves on");
        position = next;
    }
    try {
        CheckCornerCount(static_cast<std::int32_t>(line.size()), line);
        CheckCornerCount(static_cast<std::int32_t>(line.size()) + 1, line);
    } catch (const Exception&) {
    }
}

} // namespace

} // namespace spindrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spindrel;
    using namespace spindrel::fuzz;
    const TQuietLog quiet;
    const std::string_view input = AsText(data, size);
    const std::size_t split = input.find('\n');
    const std::string_view format =
        split == std::string_view::npos ? input : input.substr(0, split);
    const std::string_view line =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    Scan(line, format);
    SplitWords(line);
    SplitCorners(std::string(line));
    const std::string normalised = NormaliseLine(std::string(line));
    Require(normalised.size() <= line.size(), "normalising never lengthens a line");
    SplitWords(normalised);
    return 0;
}
