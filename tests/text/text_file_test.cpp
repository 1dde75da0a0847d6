// TTextFile line rules, above all at the 8096-byte load and 4096-byte line boundaries.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "files/disk_file.h"
#include "files/sub_file.h"
#include "support/case_name.h"
#include "support/gob_writer.h"
#include "support/temp_dir.h"
#include "text/text_file.h"

namespace spindrel {
namespace {

using test::TTempDir;
using test::WriteBinaryFile;

// Cases are built from the class's own constants: kLoad is the size of one load and kMax the
// longest line kept. The cases therefore follow any change to those constants.
constexpr std::size_t kLoad = TTextFile::kBufferSize;
constexpr std::size_t kMax = TTextFile::kMaxLineLength;

// `count` lines of `width` letters each with its line feed.
std::string Lines(std::size_t count, std::size_t width, char letter) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // Each line is width + 1 bytes, so 80 lines of 99 letters are exactly 8000 bytes.
        text += std::string(width, letter) + "\n";
    }
    return text;
}

std::vector<std::string> Repeat(std::size_t count, const std::string& line) {
    return std::vector<std::string>(count, line);
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reads every line the way the model and animation readers do. Gives up after far more
// calls than any file of the table can need, so a reader that never ends fails the test
// instead of hanging it.
std::vector<std::string> ReadAllLines(TTextFile& text) {
    std::vector<std::string> lines;
    // The guard of 100000 calls is far above the 4048 lines of the largest case, so only a reader
    // that never reaches its end hits it.
    for (int guard = 0; !text.Eof() && guard < 100000; ++guard) {
        lines.push_back(text.Readln());
    }
    // This fails when the guard stopped the loop rather than the reader reaching its end.
    EXPECT_TRUE(text.Eof());
    return lines;
}

struct TLinesCase {
    const char* what;
    std::string content;
    std::vector<std::string> lines;
};

// With PrintTo, GoogleTest prints only the case name on failure, instead of contents that can run
// to 20000 bytes.
void PrintTo(const TLinesCase& c, std::ostream* os) {
    *os << c.what;
}

class TextFileLines : public ::testing::TestWithParam<TLinesCase> {};

TEST_P(TextFileLines, ReadsTheExpectedLines) {
    const TLinesCase& c = GetParam();
    TTempDir dir;
    WriteBinaryFile(dir.File("t.txt"), c.content);
    TTextFile text(TDiskFile::CreateRead(dir.File("t.txt")));
    EXPECT_EQ(ReadAllLines(text), c.lines);
    // Past the end: empty lines, and the end stays.
    EXPECT_EQ(text.Readln(), "");
    EXPECT_TRUE(text.Eof());
    // The position ends exactly at the file size, neither short of it nor past it.
    EXPECT_EQ(text.FPos(), static_cast<std::int32_t>(c.content.size()));
}

// 80 lines of 99 letters fill 8000 bytes, so the next line starts 96 bytes before the end of
// the first load.
const std::string k8000 = Lines(80, 99, 'x');
// These are the expected lines for k8000: 80 lines of 99 'x', with line ends removed.
const std::vector<std::string> k8000Lines = Repeat(80, std::string(99, 'x'));

// The boundary cases are built from k8000, which ends at 8000. With 95 'b' after it, the CR falls
// on byte 8095, the last of the 8096-byte load, and the LF falls on 8096, yet the CR is still
// dropped. With 96 'b', the LF opens the second load. 7900 bytes of 'x' plus 96 more put the 300
// 'q' across 7996–8295. A line over 4096 is cut and its rest skipped up to the next LF. 4048 lines
// of 4 bytes fill exactly two loads.
const TLinesCase kLineCases[] = {
    {"CR LF and LF line ends", "abc\r\ndef\n", {"abc", "def"}},
    {"last line without line feed", "abc\ndef", {"abc", "def"}},
    {"final CR without LF stays", "abc\r", {"abc\r"}},
    {"two line feeds are two empty lines", "\n\n", {"", ""}},
    {"empty file", "", {}},
    {"lone CRs are ordinary characters", "a\rb\rc\n", {"a\rb\rc"}},
    {"only the CR right before the LF goes", "a\r\r\n", {"a\r"}},
    {"tab, form feed and 0x1A are ordinary", "\t\f\x1A\n", {"\t\f\x1A"}},
    {"long line is cut, its rest skipped",
     std::string(5000, 'a') + "\nx\n",
     {std::string(kMax, 'a'), "x"}},
    {"line of exactly 4096 bytes", std::string(kMax, 'a') + "\nx", {std::string(kMax, 'a'), "x"}},
    {"no line feed at all in several loads", std::string(20000, 'a'), {std::string(kMax, 'a')}},
    {"CR ends one load, LF opens the next", k8000 + std::string(95, 'b') + "\r\n" + "after\n",
     Concat(k8000Lines, {std::string(95, 'b'), "after"})},
    {"line across two loads comes back whole",
     Lines(79, 99, 'x') + std::string(95, 'y') + "\n" + std::string(300, 'q') + "\nend",
     Concat(Repeat(79, std::string(99, 'x')),
            {std::string(95, 'y'), std::string(300, 'q'), "end"})},
    {"LF is the last byte of a load", k8000 + std::string(95, 'b') + "\n",
     Concat(k8000Lines, {std::string(95, 'b')})},
    {"LF is the first byte of the second load", k8000 + std::string(96, 'b') + "\nz",
     Concat(k8000Lines, {std::string(96, 'b'), "z"})},
    {"over-long line across loads is cut at 4096", k8000 + std::string(5000, 'c') + "\r\nz\n",
     Concat(k8000Lines, {std::string(kMax, 'c'), "z"})},
    {"over-long line over three loads", k8000 + std::string(20000, 'c') + "\nz",
     Concat(k8000Lines, {std::string(kMax, 'c'), "z"})},
    {"a file of whole loads of short lines", Lines(2 * kLoad / 4, 3, 'k'),
     Repeat(2 * kLoad / 4, "kkk")},
};

INSTANTIATE_TEST_SUITE_P(Boundaries, TextFileLines, ::testing::ValuesIn(kLineCases),
                         test::CaseName<TLinesCase>);

TEST(TextFile, EmptyFileIsAtEofRightAway) {
    TTempDir dir;
    WriteBinaryFile(dir.File("e.txt"), "");
    TTextFile text(TDiskFile::CreateRead(dir.File("e.txt")));
    // An empty file is at its end before any read, and Readln still returns "".
    EXPECT_TRUE(text.Eof());
    EXPECT_EQ(text.Readln(), "");
}

TEST(TextFile, EofRightAfterTheLastLine) {
    TTempDir dir;
    WriteBinaryFile(dir.File("t.txt"), "one\ntwo\n");
    TTextFile text(TDiskFile::CreateRead(dir.File("t.txt")));
    EXPECT_EQ(text.Readln(), "one");
    EXPECT_FALSE(text.Eof());
    // After "one\n" the position is 4, past the line feed. Eof turns true right after the last
    // line, even though it ends with LF, so no extra empty line is read.
    EXPECT_EQ(text.FPos(), 4);
    EXPECT_EQ(text.Readln(), "two");
    EXPECT_TRUE(text.Eof());
}

// Zero bytes end the text of a load; whatever comes back, reading ends and stays inside
// the buffer (the sanitizer build checks the latter).
TEST(TextFile, ZeroBytesNeverHangOrOverrun) {
    // The four contents are: a NUL inside a line; three loads of only NULs; 5000 repeats of NUL,
    // LF, CR; and a CR as the last byte of the first load, then NUL and LF, a whole load of NULs
    // and a final 'z'.
    const std::string zeros[] = {
        std::string("ab\0cd\nef\n", 9),
        std::string(3 * kLoad, '\0'),
        [] {
            std::string s;
            for (int i = 0; i < 5000; ++i) {
                s += std::string("\0\n\r", 3);
            }
            return s;
        }(),
        std::string(kLoad - 1, 'a') + std::string("\r\0\n", 3) + std::string(kLoad, '\0') + "z",
    };
    TTempDir dir;
    for (const std::string& content : zeros) {
        WriteBinaryFile(dir.File("z.txt"), content);
        TTextFile text(TDiskFile::CreateRead(dir.File("z.txt")));
        const auto lines = ReadAllLines(text);
        // Only the bounds and the absence of NULs are checked here, because the exact lines after
        // a NUL are left open.
        for (const auto& line : lines) {
            EXPECT_LE(line.size(), kMax);
            EXPECT_EQ(line.find('\0'), std::string::npos);
        }
    }
    WriteBinaryFile(dir.File("z.txt"), zeros[0]);
    TTextFile text(TDiskFile::CreateRead(dir.File("z.txt")));
    // The first content's result is pinned: the NUL ends the text of the load, so "cd" and the
    // line "ef" never appear.
    EXPECT_EQ(ReadAllLines(text), std::vector<std::string>{"ab"});
}

// A file that claims more bytes than it delivers (an archive cut short, a file shrinking
// while read) reaches the end instead of showing stale bytes or looping.
class TShortFile : public TFile {
public:
    // Fsize claims 1000000 bytes while Fread delivers only bytes_, which mimics a cut-short
    // archive.
    explicit TShortFile(std::string bytes) : bytes_(std::move(bytes)) {}
    std::string GetFullName() const override { return "short"; }
    std::string GetShortName() const override { return "short"; }
    std::int32_t Fread(void* buffer, std::int32_t count) override {
        // min(size, pos_) keeps the subtraction from wrapping after a seek past the end; n is then
        // 0 and nothing is copied.
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(count),
                                             bytes_.size() - std::min(bytes_.size(), pos_));
        std::copy_n(bytes_.data() + pos_, n, static_cast<char*>(buffer));
        pos_ += n;
        return static_cast<std::int32_t>(n);
    }
    std::int32_t Fwrite(const void*, std::int32_t) override { return 0; }
    std::int32_t Fsize() const override { return 1000000; }
    std::int32_t Fpos() const override { return static_cast<std::int32_t>(pos_); }
    // Any position is accepted, including one past the delivered bytes.
    void Fseek(std::int32_t position) override { pos_ = static_cast<std::size_t>(position); }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

TEST(TextFile, FileDeliveringLessThanItsSizeEnds) {
    TTextFile text(std::make_unique<TShortFile>("abc\ndef"));
    // The end of the delivered bytes ends the text, although Fsize promised far more.
    EXPECT_EQ(ReadAllLines(text), (std::vector<std::string>{"abc", "def"}));
}

TEST(TextFile, OverAStoredFileStopsAtItsEnd) {
    TTempDir dir;
    const std::string gob = test::MakeGOB2({{"a.txt", "one\ntwo"}, {"b.txt", "three\n"}});
    WriteBinaryFile(dir.File("t.gob"), gob);
    // The offset of "a.txt" is read from the first GOB 2.0 entry, so the sub-file covers exactly
    // its 7 bytes. "three" follows it directly in the archive and must not appear.
    const std::int32_t offset = test::GetInt32LE(gob, test::Gob2EntryPos(0));
    TTextFile text(std::make_unique<TSubFile>(dir.File("t.gob"), "a.txt", offset, 7));
    EXPECT_EQ(text.GetFullName(), dir.File("t.gob") + ">a.txt");
    EXPECT_EQ(text.FSize(), 7);
    EXPECT_EQ(ReadAllLines(text), (std::vector<std::string>{"one", "two"}));
}

TEST(TextFile, WritelnWritesTextAndOneLineFeedOnly) {
    TTempDir dir;
    {
        TTextFile text(TDiskFile::CreateWrite(dir.File("w.txt")));
        text.Writeln("abc");
        text.Writeln("");
        // WritelnFmt gives "1.50" for %.2f, keeping the trailing zero that FormatText would drop.
        text.WritelnFmt("%d %s %.2f", 7, "verts", 1.5);
    }
    // Each Writeln adds a lone LF with no CR, so the empty line is a single byte.
    EXPECT_EQ(test::ReadBinaryFile(dir.File("w.txt")), "abc\n\n7 verts 1.50\n");
}

} // namespace
} // namespace spindrel
