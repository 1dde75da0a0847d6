// Fuzz target: the buffered line reader over any bytes, then the section reader that the
// 3DO and KEY readers put on top of it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/exceptions.h"
#include "fuzz_support.h"
#include "text/sectioned_text.h"
#include "text/text_file.h"

namespace spindrel::fuzz {

namespace {

// Every line consumes at least one byte, so a file of n bytes gives at most n lines.
void ReadLines(std::string_view bytes) {
    TTextFile text(std::make_unique<TMemoryFile>(bytes, "input.txt"));
    Require(text.FSize() == static_cast<std::int32_t>(bytes.size()), "FSize is the file's size");
    std::int32_t previous = text.FPos();
    std::size_t lines = 0;
    while (!text.Eof()) {
        const std::string line = text.Readln();
        Require(line.size() <= static_cast<std::size_t>(TTextFile::kMaxLineLength),
                "a line holds at most kMaxLineLength bytes");
        Require(line.find('\0') == std::string::npos, "a zero byte ends a line's text");
        Require(text.FPos() > previous, "every Readln consumes bytes");
        Require(text.FPos() <= text.FSize(), "FPos stays within the file");
        previous = text.FPos();
        ++lines;
        Require(lines <= bytes.size(), "no more lines than bytes");
    }
    Require(text.Readln().empty(), "Readln at Eof gives an empty line");
}

// NextLine until the end: every call that does not end the file consumes a line.
void ReadSections(std::string_view bytes) {
    TSectionedText text(std::make_unique<TMemoryFile>(bytes, "input.txt"));
    std::size_t calls = 0;
    while (!text.Eof()) {
        text.NextLine();
        Require(++calls <= bytes.size() + 1, "NextLine reaches the end of the file");
        try {
            text.CheckCount("COUNT", static_cast<std::int32_t>(bytes.size()), 1);
        } catch (const Exception&) {
        }
    }
    text.NextLine();
    Require(text.SectionEnd && text.Line.empty(), "the end of the file ends the section");
}

} // namespace

} // namespace spindrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spindrel::fuzz;
    const TQuietLog quiet;
    const std::string_view bytes = AsText(data, size);
    ReadLines(bytes);
    ReadSections(bytes);
    return 0;
}
