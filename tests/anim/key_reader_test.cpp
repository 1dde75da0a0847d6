// The KEY reader: header and keyframe sections, tolerant entry lines, counts that overrun
// their data, and faults that stop the reading with a warning.

#include <gtest/gtest.h>

#include <string>

#include "anim/key_file.h"
#include "base/exceptions.h"
#include "base/log.h"
#include "support/reader_test_support.h"

namespace spindrel {
namespace {

using test::TTempDir;
using test::WriteText;

// A two-track walk cycle. Each entry is a line of index, frame, hex flags and six values, followed
// by a line of six changes. The mixed-case mesh names and the hexadecimal FLAGS are both checked
// below.
const char* const kWalk = R"(# walk cycle
SECTION: HEADER
FLAGS 0x0
TYPE 0xFFFF
FRAMES 30
FPS 15
JOINTS 2

SECTION: KEYFRAME NODES
NODES 2

NODE 0
MESH NAME hip
ENTRIES 2
 0: 0 0x3 1.0 2.0 3.0 10.0 20.0 30.0
    0.1 0.2 0.3 1.0 2.0 3.0
 1: 10 0x2 0.0 0.0 0.0 -5.0 0.0 0.0
    0.0 0.0 0.0 0.0 0.0 0.0

NODE 1
MESH NAME Knee
ENTRIES 1
 0: 4 0x1 7.0 8.0 9.0 0.0 0.0 0.0
    1.0 0.0 0.0 0.0 0.0 0.0
END
)";

// Writes `text` to walk.key in a fresh temporary folder and reads it with CreateFromFile, so any
// text can be fed to the reader.
std::unique_ptr<TKeyFile> ReadKey(const std::string& text) {
    const TTempDir dir;
    return TKeyFile::CreateFromFile(WriteText(dir, "walk.key", text));
}

// Every field of `actual` equals that of `expected`.
void ExpectEntry(const TKEYEntry& actual, const TKEYEntry& expected, const std::string& context) {
    const TKEYEntry& e = actual;
    const TKEYEntry& x = expected;
    EXPECT_EQ(e.frame, x.frame) << context;
    EXPECT_EQ(e.flags, x.flags) << context;
    EXPECT_EQ(e.x, x.x) << context;
    EXPECT_EQ(e.y, x.y) << context;
    EXPECT_EQ(e.z, x.z) << context;
    EXPECT_EQ(e.pitch, x.pitch) << context;
    EXPECT_EQ(e.yaw, x.yaw) << context;
    EXPECT_EQ(e.roll, x.roll) << context;
    EXPECT_EQ(e.dx, x.dx) << context;
    EXPECT_EQ(e.dy, x.dy) << context;
    EXPECT_EQ(e.dz, x.dz) << context;
    EXPECT_EQ(e.dpitch, x.dpitch) << context;
    EXPECT_EQ(e.dyaw, x.dyaw) << context;
    EXPECT_EQ(e.droll, x.droll) << context;
}

TEST(KeyReader, ReadsHeaderTracksAndEntries) {
    // The recording sink must stay empty for a well-formed file; any warning fails the test.
    const TScopedRecordingSink log;
    const auto key = ReadKey(kWalk);
    EXPECT_TRUE(log.Lines().empty());
    // The name is not taken from the path: walk.key reads as Untitled.key.
    EXPECT_EQ(key->name, "Untitled.key");
    EXPECT_EQ(key->nframes, 30);
    EXPECT_EQ(key->fps, 15);
    EXPECT_EQ(key->flags, 0); // "0x0" is no decimal number: the lenient value
    ASSERT_EQ(key->nodes().Count(), 2);
    const TKEYNode& hip = *key->nodes().GetItem(0);
    // Mesh names are upper-cased on reading: "hip" becomes HIP and "Knee" becomes KNEE.
    EXPECT_EQ(hip.meshname, "HIP");
    ASSERT_EQ(hip.entries().Count(), 2);
    // TKEYEntry's fields run flags, frame, then x, y, z, pitch, yaw, roll and their six changes,
    // so this entry has flags 3 and frame 0.
    ExpectEntry(*hip.entries().GetItem(0),
                {3, 0, 1.0, 2.0, 3.0, 10.0, 20.0, 30.0, 0.1, 0.2, 0.3, 1.0, 2.0, 3.0}, "first");
    EXPECT_EQ(hip.entries().GetItem(1)->frame, 10);
    EXPECT_EQ(hip.entries().GetItem(1)->pitch, -5.0);
    const TKEYNode& knee = *key->nodes().GetItem(1);
    EXPECT_EQ(knee.meshname, "KNEE");
    ASSERT_EQ(knee.entries().Count(), 1);
    EXPECT_EQ(knee.entries().GetItem(0)->y, 8.0);
    // Indexes both past the count and below zero throw EListError.
    EXPECT_THROW(key->nodes().GetItem(2), EListError);
    EXPECT_THROW(knee.entries().GetItem(-1), EListError);
}

// The messages name the list and the index asked for, even when the list is empty.
TEST(KeyReader, ListErrorsNameTheIndex) {
    const TKeyFile key;
    try {
        key.nodes().GetItem(3);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "KEY Node Index is out of bounds: 3");
    }
    TKEYNode node;
    try {
        node.entries().GetItem(0);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "KEY Entry Index is out of bounds: 0");
    }
}

TEST(KeyReader, HeaderVariants) {
    struct Case {
        const char* text;
        std::int32_t frames;
        std::int32_t fps;
        std::int32_t flags;
    };
    // The cases show the header rules. Keywords and section names match in any case, and
    // whitespace and # comments are ignored. Keys before the HEADER section or after END are not
    // read, and FPS defaults to 15. A keyword with no value or a non-numeric value sets 0, even
    // for FPS.
    const Case cases[] = {
        {"SECTION: HEADER\nFRAMES 12\nFPS 30\nFLAGS 4\n", 12, 30, 4},
        {"SECTION: KEYFRAME\nNODES 0\n", 0, 15, 0},
        {"SECTION: header\n\t  fps 24   # frame rate\nframes 7\n", 7, 24, 0},
        {"FRAMES 9\nSECTION: HEADER\nJOINTS 3\nTYPE 1\nFPS 20\nEND\nFRAMES 9\n", 0, 20, 0},
        {"SECTION: HEADER\nFPS\nFRAMES abc\n", 0, 0, 0},
        // A section of another name is skipped up to the next "SECTION:" line.
        {"SECTION: OTHER\nFPS 99\nSECTION: HEADER\nFPS 25\n", 0, 25, 0},
        // FLAGS in hexadecimal, as other tools write it; decimal words stay decimal.
        {"SECTION: HEADER\nFLAGS 0x0014\nFRAMES 8\n", 8, 15, 20},
        {"SECTION: HEADER\nflags 0X1a\n", 0, 15, 26},
        {"SECTION: HEADER\nFLAGS 0014\n", 0, 15, 14},
        // A frame rate with a fraction plays at its integer part.
        {"SECTION: HEADER\nFPS 12.500\n", 0, 12, 0},
        {"", 0, 15, 0},
    };
    for (const Case& c : cases) {
        const TScopedRecordingSink log;
        const auto key = ReadKey(c.text);
        EXPECT_EQ(key->nframes, c.frames) << c.text;
        EXPECT_EQ(key->fps, c.fps) << c.text;
        EXPECT_EQ(key->flags, c.flags) << c.text;
        EXPECT_EQ(key->nodes().Count(), 0) << c.text;
        // None of these texts warns, including the bare FPS.
        EXPECT_TRUE(log.Lines().empty()) << c.text;
    }
}

TEST(KeyReader, EntryLines) {
    struct Case {
        const char* first;
        const char* second;
        TKEYEntry expected;
    };
    // The flags word is read as hexadecimal with or without 0x, so 1A is 26. Numbers missing from
    // either line stay 0, ".5" reads as 0.5, and a line of junk gives no numbers.
    const Case cases[] = {
        {"0: 5 0x2 0 0 0 10 20 30", "1 2 3 4 5 6", {2, 5, 0, 0, 0, 10, 20, 30, 1, 2, 3, 4, 5, 6}},
        {"0: 5 2 0 0 0 10 20 30", "0 0 0 0 0 0", {2, 5, 0, 0, 0, 10, 20, 30, 0, 0, 0, 0, 0, 0}},
        {"0: 5 1A 1.5 -2.5 .5 0 0 0", "0 0 0", {26, 5, 1.5, -2.5, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"0: 5", "7", {0, 5, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0}},
        {"0:", "junk", {}},
    };
    for (const Case& c : cases) {
        const TScopedRecordingSink log;
        // A full entry at frame 50 follows each case, so ENTRIES 2 is met and only the first entry
        // is compared.
        const auto key =
            ReadKey(std::string("SECTION: KEYFRAME\nNODES 1\nNODE 0\nMESH NAME a\n"
                                "ENTRIES 2\n") +
                    c.first + "\n" + c.second + "\n0: 50 0x2 0 0 0 0 0 0\n0 0 0 0 0 0\n");
        ASSERT_EQ(key->nodes().Count(), 1) << c.first;
        const TKEYNode& node = *key->nodes().GetItem(0);
        ASSERT_GE(node.entries().Count(), 1) << c.first;
        ExpectEntry(*node.entries().GetItem(0), c.expected, c.first);
        EXPECT_TRUE(log.Lines().empty());
    }
}

// NODES promises two but the text holds one. The second node is still made, with no name and no
// entries, and no warning is logged.
TEST(KeyReader, NodeCountBeyondTheEndGivesEmptyNodes) {
    const TScopedRecordingSink log;
    const auto key = ReadKey("SECTION: KEYFRAME\nNODES 2\nNODE 0\nMESH NAME hip\nENTRIES 1\n"
                             "0: 3 0x2 0 0 0 1 2 3\n0 0 0 0 0 0\n");
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(key->nodes().Count(), 2);
    EXPECT_EQ(key->nodes().GetItem(0)->meshname, "HIP");
    EXPECT_EQ(key->nodes().GetItem(0)->entries().Count(), 1);
    EXPECT_EQ(key->nodes().GetItem(1)->meshname, "");
    EXPECT_EQ(key->nodes().GetItem(1)->entries().Count(), 0);
}

TEST(KeyReader, CountsOverrunIntoTheNextSection) {
    // The second entry takes the "SECTION: HEADER" and "FRAMES 9" lines; the header is
    // still dispatched afterwards and reads on from "FPS 30".
    const TScopedRecordingSink log;
    const auto key = ReadKey("SECTION: KEYFRAME\nNODES 1\nNODE 0\nMESH NAME hip\nENTRIES 2\n"
                             "0: 3 0x2 0 0 0 1 2 3\n0 0 0 0 0 0\n"
                             "SECTION: HEADER\nFRAMES 9\nFPS 30\n");
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(key->nodes().Count(), 1);
    const TKEYNode& node = *key->nodes().GetItem(0);
    ASSERT_EQ(node.entries().Count(), 2);
    // The overrunning entry's lines, "SECTION: HEADER" and "FRAMES 9", hold no entry numbers, so
    // the entry is all zero.
    EXPECT_EQ(node.entries().GetItem(1)->frame, 0);
    EXPECT_EQ(node.entries().GetItem(1)->flags, 0U);
    // nframes stays at 0 because its FRAMES line was taken by the entry.
    EXPECT_EQ(key->nframes, 0);
    EXPECT_EQ(key->fps, 30);

    // A second node block made of the next section's lines: its heading is the
    // "SECTION: HEADER" line, its name line "FRAMES 9" (no MESH NAME: empty).
    const auto nodes = ReadKey("SECTION: KEYFRAME\nNODES 2\nNODE 0\nMESH NAME hip\nENTRIES 0\n"
                               "SECTION: HEADER\nFRAMES 9\nENTRIES 1\n0: 4 0x2\nFPS 30\nFPS 20\n");
    ASSERT_EQ(nodes->nodes().Count(), 2);
    EXPECT_EQ(nodes->nodes().GetItem(1)->meshname, "");
    ASSERT_EQ(nodes->nodes().GetItem(1)->entries().Count(), 1);
    EXPECT_EQ(nodes->nodes().GetItem(1)->entries().GetItem(0)->frame, 4);
    // "FPS 30" was taken as the entry's change line, so the header reads only "FPS 20".
    EXPECT_EQ(nodes->nframes, 0);
    EXPECT_EQ(nodes->fps, 20);
}

// Counts are read only after their own keyword. JOINTS in place of NODES gives no nodes, and COUNT
// in place of ENTRIES gives a node with no entries.
TEST(KeyReader, NodesWithoutItsKeywordCountsZero) {
    const auto key = ReadKey("SECTION: KEYFRAME\nJOINTS 4\nNODE 0\nMESH NAME hip\nENTRIES 1\n"
                             "0: 3 0x2 0 0 0 1 2 3\n0 0 0 0 0 0\n");
    EXPECT_EQ(key->nodes().Count(), 0);
    const auto noEntries = ReadKey("SECTION: KEYFRAME\nNODES 1\nNODE 0\nMESH NAME hip\n"
                                   "COUNT 1\n0: 3 0x2 0 0 0 1 2 3\n0 0 0 0 0 0\n");
    ASSERT_EQ(noEntries->nodes().Count(), 1);
    EXPECT_EQ(noEntries->nodes().GetItem(0)->entries().Count(), 0);
}

// A count larger than the rest of the file can hold logs one warning naming the keyword and the
// count. Reading stops there, and what was read before it stays: the FPS of 10 and the node HIP.
TEST(KeyReader, HostileCountsStopWithAWarning) {
    {
        const TScopedRecordingSink log;
        const auto key = ReadKey("SECTION: HEADER\nFPS 10\nSECTION: KEYFRAME\nNODES 2000000000\n"
                                 "NODE 0\nMESH NAME hip\nENTRIES 0\n");
        EXPECT_EQ(log.Lines(),
                  std::vector<std::string>{
                      "Warning: NODES 2000000000 is more than the rest of the file can hold"});
        EXPECT_EQ(key->fps, 10);
        EXPECT_EQ(key->nodes().Count(), 0);
    }
    {
        const TScopedRecordingSink log;
        const auto key = ReadKey("SECTION: KEYFRAME\nNODES 1\nNODE 0\nMESH NAME hip\n"
                                 "ENTRIES 1000000\n0: 3 0x2 0 0 0 1 2 3\n0 0 0 0 0 0\n");
        EXPECT_EQ(log.Lines(),
                  std::vector<std::string>{
                      "Warning: ENTRIES 1000000 is more than the rest of the file can hold"});
        ASSERT_EQ(key->nodes().Count(), 1);
        EXPECT_EQ(key->nodes().GetItem(0)->meshname, "HIP");
        EXPECT_EQ(key->nodes().GetItem(0)->entries().Count(), 0);
    }
}

// Every prefix of kWalk, from empty to whole, must give an object, never a throw or null, with at
// most the two nodes the full text declares.
TEST(KeyReader, AnyCutOfTheFileReadsWithoutFailing) {
    const std::string text = kWalk;
    for (std::size_t size = 0; size <= text.size(); ++size) {
        const TScopedRecordingSink log;
        const auto key = ReadKey(text.substr(0, size));
        ASSERT_NE(key, nullptr);
        EXPECT_LE(key->nodes().Count(), 2) << size;
    }
}

// Whether the text was an animation at all: a header holding one of the header's keys. The
// reader gives an animation for any text, so its callers tell a foreign file by this.
TEST(KeyReader, FoundHeader) {
    // A HEADER section in any letter case holding any header key counts. Empty text, binary bytes,
    // a 3DO header, keys outside any section, a KEYFRAME section alone and a section of another
    // name do not.
    const struct {
        const char* text;
        bool found;
    } cases[] = {
        {kWalk, true},
        {"section: header\n  fps 12 # rate\n", true},
        {"SECTION: HEADER\nJOINTS 2\n", true},
        {"", false},
        {"\x89PNG\r\n\x1a\n", false},
        {"SECTION: HEADER\n3DO 2.1\nSECTION: MODELRESOURCE\nMATERIALS 0\n", false}, // a 3DO
        {"FRAMES 30\nFPS 15\n", false}, // keys outside any section
        {"SECTION: KEYFRAME\nNODES 0\n", false},
        {"SECTION: OTHER\nFRAMES 3\n", false},
    };
    for (const auto& c : cases) {
        const TScopedRecordingSink log;
        EXPECT_EQ(ReadKey(c.text)->FoundHeader(), c.found) << c.text;
    }
    // A default-constructed file has read no header.
    EXPECT_FALSE(TKeyFile().FoundHeader());
}

TEST(KeyReader, MissingFileThrows) {
    const test::TLookupGuard lookup;
    const TTempDir dir;
    // The lookup's project folder is the empty temporary folder, so the bare name below cannot be
    // found there.
    ProjectDir = dir.Dir();
    const TScopedRecordingSink log;
    // A full path to a missing file throws EInOutError and logs nothing.
    EXPECT_THROW(TKeyFile::CreateFromFile(dir.File("none.key")), EInOutError);
    EXPECT_TRUE(log.Lines().empty());
    try {
        TKeyFile::CreateFromFile("none.key");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Can't find file anywhere: none.key");
    }
    // A bare name goes through the resource lookup, which logs the warning and throws with the
    // same text.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Warning: Can't find file anywhere: none.key"});
}

} // namespace
} // namespace spindrel
