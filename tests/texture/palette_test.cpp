// The default palette's telling entries and the two CMP routines.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/container_paths.h"
#include "support/case_name.h"
#include "support/gob_writer.h"
#include "support/mat_writer.h"
#include "support/temp_dir.h"
#include "texture/palette.h"

namespace spindrel {
namespace {

// Groups one palette entry's channels so EXPECT_EQ can compare and print it.
struct TRGB {
    int r;
    int g;
    int b;
    bool operator==(const TRGB&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TRGB& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The palette is flat bytes, so entry i sits at 3i, 3i + 1 and 3i + 2.
TRGB Entry(const TPalette& pal, int i) {
    const auto at = static_cast<std::size_t>(i) * 3;
    return {pal[at], pal[at + 1], pal[at + 2]};
}

// A palette unlike the default: entry i = (i, 255 - i, i / 2).
std::vector<std::uint8_t> FilePalette() {
    std::vector<std::uint8_t> pal(768);
    for (int i = 0; i < 256; ++i) {
        pal[i * 3] = static_cast<std::uint8_t>(i);
        pal[i * 3 + 1] = static_cast<std::uint8_t>(255 - i);
        pal[i * 3 + 2] = static_cast<std::uint8_t>(i / 2);
    }
    return pal;
}

std::vector<std::uint8_t> Table(int (*entry)(int)) {
    std::vector<std::uint8_t> table(256);
    for (int i = 0; i < 256; ++i) {
        table[i] = static_cast<std::uint8_t>(entry(i));
    }
    return table;
}

std::vector<std::uint8_t> Identity() {
    return Table([](int i) { return i; });
}

// A palette to start from that differs from both the default and the file's.
TPalette Marked() {
    TPalette pal{};
    for (std::size_t i = 0; i < pal.size(); ++i) {
        pal[i] = static_cast<std::uint8_t>(i * 13 + 1);
    }
    return pal;
}

TEST(DefaultPalette, TellingEntries) {
    const std::vector<std::pair<int, TRGB>> expected = {
        {0, {0, 0, 0}},    {1, {0, 255, 0}},     {2, {0, 203, 0}},     {3, {0, 155, 0}},
        {4, {0, 107, 0}},  {5, {0, 59, 0}},      {6, {255, 0, 0}},     {7, {203, 0, 0}},
        {8, {155, 0, 0}},  {9, {107, 0, 0}},     {10, {59, 0, 0}},     {16, {255, 255, 255}},
        {31, {0, 0, 255}}, {192, {255, 0, 255}}, {254, {255, 0, 255}}, {255, {255, 255, 255}},
    };
    for (const auto& [index, colour] : expected) {
        EXPECT_EQ(Entry(DefaultPalette, index), colour) << "entry " << index;
    }
    // The greys at 32..63 fall from 253 to 0, unevenly.
    const int greys[32] = {253, 247, 239, 227, 219, 211, 203, 195, 187, 179, 171,
                           163, 155, 147, 139, 131, 123, 115, 107, 99,  87,  79,
                           71,  63,  55,  47,  39,  31,  23,  15,  7,   0};
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(Entry(DefaultPalette, 32 + k), (TRGB{greys[k], greys[k], greys[k]}))
            << "entry " << 32 + k;
    }
    // 64..191 are ramps of colour, light to dark: no grey among their first shades, and
    // each ramp of sixteen gets darker.
    for (int first = 64; first < 192; first += 16) {
        const TRGB light = Entry(DefaultPalette, first);
        const TRGB dark = Entry(DefaultPalette, first + 15);
        EXPECT_FALSE(light.r == light.g && light.g == light.b) << "ramp at " << first;
        EXPECT_GT(light.r + light.g + light.b, dark.r + dark.g + dark.b) << "ramp at " << first;
    }
    // CurrentPalette must equal the default at this point.
    EXPECT_EQ(CurrentPalette, DefaultPalette);
}

class CMPFiles : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        test::WriteBinaryFile(dir_.File(name), bytes);
        return dir_.File(name);
    }
    test::TTempDir dir_;
};

// The two routines fail differently. LoadCMPPalette resets the palette to DefaultPalette, while
// RemapPaletteFromCMP leaves it as it was.
TEST_F(CMPFiles, MissingFile) {
    TPalette pal = Marked();
    EXPECT_FALSE(LoadCMPPalette(dir_.File("nothere.cmp"), pal));
    EXPECT_EQ(pal, DefaultPalette);
    pal = Marked();
    EXPECT_FALSE(RemapPaletteFromCMP(dir_.File("nothere.cmp"), pal));
    EXPECT_EQ(pal, Marked());
    // A directory cannot be read either.
    EXPECT_FALSE(RemapPaletteFromCMP(dir_.Dir(), pal));
    EXPECT_EQ(pal, Marked());
}

TEST_F(CMPFiles, LoadReadsThePaletteAt64) {
    const std::vector<std::uint8_t> file = FilePalette();
    const std::string path = Write("a.cmp", test::MakeCMP(file, Identity()));
    TPalette pal = Marked();
    EXPECT_TRUE(LoadCMPPalette(path, pal));
    EXPECT_TRUE(std::equal(file.begin(), file.end(), pal.begin()));
}

// Cutting at 64 + 384 bytes leaves 128 full entries. Only those are replaced, the rest keep their
// old bytes, and the load still reports success.
TEST_F(CMPFiles, ShortFileKeepsTheEntriesItDoesNotReach) {
    const std::vector<std::uint8_t> file = FilePalette();
    const std::string path =
        Write("short.cmp", test::MakeCMP(file, Identity()).substr(0, 64 + 384));
    TPalette pal = Marked();
    const TPalette before = pal;
    EXPECT_TRUE(LoadCMPPalette(path, pal));
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 384, pal.begin()));
    EXPECT_TRUE(std::equal(before.begin() + 384, before.end(), pal.begin() + 384));
}

struct TRemapCase {
    const char* what;
    std::vector<std::uint8_t> table; // as stored; may be short
    std::vector<int> expected;       // new entry i = old entry expected[i]
};

void PrintTo(const TRemapCase& c, std::ostream* os) {
    *os << c.what;
}

class RemapTables : public CMPFiles, public ::testing::WithParamInterface<TRemapCase> {};

// The remap works on the palette passed in, not on the file's palette: new entry i = old entry
// table[i]. With the reversed table, entry 0 takes what entry 255 held.
TEST_P(RemapTables, EachEntryBecomesTheEntryItsTableNames) {
    const TRemapCase& c = GetParam();
    const std::string path = Write("r.cmp", test::MakeCMP(FilePalette(), c.table));
    TPalette pal = Marked();
    const TPalette old = pal;
    EXPECT_TRUE(RemapPaletteFromCMP(path, pal));
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(Entry(pal, i), Entry(old, c.expected[i])) << "entry " << i;
    }
}

std::vector<int> Expect(int (*entry)(int)) {
    std::vector<int> out(256);
    for (int i = 0; i < 256; ++i) {
        out[i] = entry(i);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemapTables,
    ::testing::Values(TRemapCase{"identity", Identity(), Expect([](int i) { return i; })},
                      TRemapCase{"zeros", std::vector<std::uint8_t>(256, 0),
                                 Expect([](int) { return 0; })},
                      TRemapCase{"reversed", Table([](int i) { return 255 - i; }),
                                 Expect([](int i) { return 255 - i; })},
                      // Entries the file does not reach map to themselves.
                      TRemapCase{"short table", std::vector<std::uint8_t>(100, 7),
                                 Expect([](int i) { return i < 100 ? 7 : i; })},
                      TRemapCase{"no table", {}, Expect([](int i) { return i; })}),
    test::CaseName<TRemapCase>);

// Unlike a missing file, a file too short to reach its table reports success yet changes no entry.
TEST_F(CMPFiles, ShorterThanTheTableStartChangesNothing) {
    const std::string path = Write("tiny.cmp", test::MakeCMP(FilePalette(), {}).substr(0, 900));
    TPalette pal = Marked();
    EXPECT_TRUE(RemapPaletteFromCMP(path, pal));
    EXPECT_EQ(pal, Marked());
}

// Loading puts the file's palette in place, and the remap then indexes it, so entry i becomes file
// entry table[i]. For i = 60, 300 % 256 = 44. The path reaches into the archive with ">".
TEST_F(CMPFiles, SetCMPGivesEntryTOfTheFilePalette) {
    // What "&Set CMP..." does: load, then remap with the same file, from inside an archive.
    const std::vector<std::uint8_t> file = FilePalette();
    const auto table = Table([](int i) { return (i * 5) % 256; });
    Write("res.gob", test::MakeGOB2({{"misc\\cmp\\dflt.cmp", test::MakeCMP(file, table)}}));
    const std::string path = dir_.File("res.gob") + ">misc\\cmp\\dflt.cmp";
    TPalette pal = Marked();
    EXPECT_TRUE(LoadCMPPalette(path, pal));
    EXPECT_TRUE(RemapPaletteFromCMP(path, pal));
    for (int i = 0; i < 256; ++i) {
        const int t = table[i];
        ASSERT_EQ(Entry(pal, i), (TRGB{file[t * 3], file[t * 3 + 1], file[t * 3 + 2]}))
            << "entry " << i;
    }
    // ContainerCache is cleared after reading through the archive.
    ContainerCache.Clear();
}

} // namespace
} // namespace spindrel
