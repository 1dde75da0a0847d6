// Broken and hostile archives: the directory reader stops at the end of the file, keeps
// what it read, and opening an entry gives the bytes that exist.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "archive_fixture.h"
#include "base/exceptions.h"
#include "support/case_name.h"

namespace spindrel {
namespace {

using test::GetInt32LE;
using test::PutInt32LE;

// Three stored entries; "two.txt", second in order, is the entry whose contents the cases check
// after damage.
const std::vector<test::TStoredBytes> kFiles = {
    {"one.txt", "first file"}, {"two.txt", "second"}, {"three.txt", "third one"}};

// One damaged archive: the format to build, the edit made to its bytes, and what reading it back
// must yield.
struct THostileCase {
    const char* what;
    // True builds with MakeGOB2 and writes under a ".goo" name; false uses MakeGOB and ".gob".
    bool gob2;
    // Edits the well-formed archive bytes in place before they are written to disk.
    std::function<void(std::string&)> damage;
    std::size_t entries; // entries that stay readable
    bool warns;          // a warning names the damaged archive
    // What "two.txt" gives when opened, where it is still listed and the case says.
    std::optional<std::string> twoBytes;
};

// Makes gtest print the case label for a parameter, since the std::function member has no useful
// printed form.
void PrintTo(const THostileCase& c, std::ostream* os) {
    *os << c.what;
}

class HostileArchive : public ArchiveTest, public ::testing::WithParamInterface<THostileCase> {};

TEST_P(HostileArchive, StopsAtTheEndOfTheFileAndKeepsWhatItRead) {
    const THostileCase& c = GetParam();
    std::string bytes = c.gob2 ? test::MakeGOB2(kFiles) : test::MakeGOB(kFiles);
    c.damage(bytes);
    const std::string path = dir.File(c.gob2 ? "h.goo" : "h.gob");
    test::WriteBinaryFile(path, bytes);

    auto gob = OpenContainer(path);
    // Both views of the directory must agree on how many entries survived the damage.
    EXPECT_EQ(gob->GetFiles().size(), c.entries);
    EXPECT_EQ(gob->ListFiles().size(), c.entries);
    if (c.warns) {
        // Exactly one warning line; ASSERT stops the test before Line(0) is read when no line was
        // logged.
        ASSERT_EQ(sink.lines.Count(), 1u);
        EXPECT_NE(sink.lines.Line(0).find("Damaged archive " + path), std::string::npos);
    } else {
        EXPECT_EQ(sink.lines.Count(), 0u);
    }
    // Checked only where the case gives bytes and at least two entries remain, so "two.txt" is
    // still listed. An empty expectation means the entry opens to nothing, and "se" means only two
    // bytes of "second" are still in the file.
    if (c.entries >= 2 && c.twoBytes) {
        EXPECT_EQ(ReadAll(*gob->OpenFile("two.txt")), *c.twoBytes);
    }
    // Every entry opens and reads without fault, whatever its offset and size.
    for (const auto& stored : gob->GetFiles()) {
        // Whatever offset and size a damaged record claims, an opened entry reports no more bytes
        // than the archive holds, and reading it gives exactly that many.
        auto file = gob->OpenFilebyFI(stored.Info.get());
        EXPECT_LE(static_cast<std::size_t>(file->Fsize()), bytes.size());
        EXPECT_EQ(ReadAll(*file).size(), static_cast<std::size_t>(file->Fsize()));
    }
}

// Largest int32, far beyond any archive built here.
const std::int32_t kHuge = 0x7FFFFFFF;
const std::int32_t kNegative = -5;

// The intact cases set the baseline. Counts that are too large still give the three real entries
// with a warning, while negative counts and bad directory offsets leave none. Damage to a single
// entry record keeps all three entries and logs nothing.
const THostileCase kCases[] = {
    {"GOB intact", false, [](std::string&) {}, 3, false, "second"},
    {"GOB 2.0 intact", true, [](std::string&) {}, 3, false, "second"},
    {"GOB count larger than the file holds", false,
     [](std::string& b) { PutInt32LE(b, test::GobCountPos(b), kHuge); }, 3, true, "second"},
    {"GOB 2.0 count larger than the file holds", true,
     [](std::string& b) { PutInt32LE(b, test::kGob2CountPos, kHuge); }, 3, true, "second"},
    {"GOB negative count", false,
     [](std::string& b) { PutInt32LE(b, test::GobCountPos(b), kNegative); }, 0, true, ""},
    {"GOB 2.0 negative count", true,
     [](std::string& b) { PutInt32LE(b, test::kGob2CountPos, kNegative); }, 0, true, ""},
    {"GOB directory offset past the end", false,
     [](std::string& b) { PutInt32LE(b, test::kGobDirOffsetPos, kHuge); }, 0, true, ""},
    {"GOB negative directory offset", false,
     [](std::string& b) { PutInt32LE(b, test::kGobDirOffsetPos, kNegative); }, 0, true, ""},
    {"GOB directory offset on the last byte", false,
     [](std::string& b) {
         // The directory starts on the final byte, so no record fits in it.
         PutInt32LE(b, test::kGobDirOffsetPos, static_cast<std::int32_t>(b.size() - 1));
     },
     0, true, ""},
    {"GOB cut inside its directory", false,
     [](std::string& b) { b.resize(test::GobEntryPos(b, 2) + 10); }, 2, true, "second"},
    {"GOB 2.0 cut inside its directory", true,
     [](std::string& b) { b.resize(test::Gob2EntryPos(1) + 100); }, 1, true, ""},
    {"GOB 2.0 cut inside its header", true, [](std::string& b) { b.resize(10); }, 0, true, ""},
    {"GOB 2.0 cut after the directory: data missing", true,
     [](std::string& b) { b.resize(test::Gob2EntryPos(3) + 12); }, 3, false, "se"},
    {"GOB entry size past the end", false,
     [](std::string& b) { PutInt32LE(b, test::GobEntryPos(b, 1) + test::kEntrySizeField, kHuge); },
     3, false, std::nullopt}, // the rest of the archive: see the test below
    {"GOB 2.0 entry offset past the end", true,
     [](std::string& b) {
         // An offset near the int32 limit, past the end: the entry stays listed and reads as
         // empty.
         PutInt32LE(b, test::Gob2EntryPos(1) + test::kEntryOffsetField, kHuge - 10);
     },
     3, false, ""},
    {"GOB 2.0 negative entry offset and size", true,
     [](std::string& b) {
         // Both fields negative: the entry still opens and reads as empty.
         PutInt32LE(b, test::Gob2EntryPos(1) + test::kEntryOffsetField, kNegative);
         PutInt32LE(b, test::Gob2EntryPos(1) + test::kEntrySizeField, kNegative);
     },
     3, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Damage, HostileArchive, ::testing::ValuesIn(kCases),
                         test::CaseName<THostileCase>);

// The entry's size claims far more than the file has; opening it gives everything from its offset
// to the end of the archive.
TEST_F(ArchiveTest, EntrySizePastTheEndGivesTheRestOfTheArchive) {
    std::string bytes = test::MakeGOB(kFiles);
    const std::size_t entry = test::GobEntryPos(bytes, 1);
    PutInt32LE(bytes, entry + test::kEntrySizeField, kHuge);
    test::WriteBinaryFile(dir.File("h.gob"), bytes);
    // The "archive>entry" path form opens a member through its archive.
    auto file = OpenFileRead(dir.File("h.gob") + ">two.txt");
    // The GOB record begins with the entry's offset, read back here to build the expected tail.
    const auto offset = static_cast<std::size_t>(GetInt32LE(bytes, entry));
    EXPECT_EQ(ReadAll(*file), bytes.substr(offset));
}

// Files of zero and three bytes throw, while the five-byte "GOB\n\1" opens as an archive with no
// entries.
TEST_F(ArchiveTest, TooShortOrEmptyFilesAreNoArchives) {
    test::WriteBinaryFile(dir.File("empty.gob"), "");
    test::WriteBinaryFile(dir.File("gob.gob"), "GOB");
    EXPECT_THROW(OpenContainer(dir.File("empty.gob")), Exception);
    EXPECT_THROW(OpenContainer(dir.File("gob.gob")), Exception);
    test::WriteBinaryFile(dir.File("short.gob"), "GOB\n\1");
    EXPECT_EQ(OpenContainer(dir.File("short.gob"))->GetFiles().size(), 0u);
}

} // namespace
} // namespace spindrel
