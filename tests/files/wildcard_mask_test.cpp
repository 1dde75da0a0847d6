// File-type masks and the archive browser's listing: the matching rule with its
// deliberate oddities (no backtracking, "?" matching nothing at the end), the splitting of
// masks, and the listing of directories before matching files.

#include <gtest/gtest.h>

#include <ostream>

#include "archive_fixture.h"
#include "files/masked_directory.h"
#include "files/wildcard_mask.h"
#include "support/case_name.h"

namespace spindrel {
namespace {

// One call of MatchWildCard with its expected result; "what" becomes the case label.
struct TMatchCase {
    const char* what;
    std::string pattern;
    std::string name;
    bool match;
};

// Shows pattern and name in failure output, so cases with blanks or eight-bit bytes stay readable.
void PrintTo(const TMatchCase& c, std::ostream* os) {
    *os << c.what << ": '" << c.pattern << "' on '" << c.name << "'";
}

// A "*" followed by literal text jumps to the first place that text occurs and never tries a later
// one. For "*A" on "ABA", the star stops at index 0, the pattern then ends with "BA" left over,
// and the match fails. A trailing "?" takes zero or one byte, "*?" behaves like "?", and the
// comparison is case-sensitive.
const TMatchCase kMatchCases[] = {
    {"star dot extension", "*.GOB", "RES2.GOB", true},
    {"star dot extension, other extension", "*.GOB", "RES2.GOO", false},
    {"star dot extension, extension only as prefix", "*.GOB", "RES2.GOBX", false},
    {"star dot star without a dot", "*.*", "README", false},
    {"star dot star with a dot", "*.*", "A.B", true},
    {"star dot star with a trailing dot", "*.*", "A.", true},
    {"star alone", "*", "ANY NAME.3DO", true},
    {"star alone on the empty name", "*", "", true},
    {"star run takes the first occurrence", "*A", "ABA", false},
    {"star run at the end", "*A", "BA", true},
    {"star run never backtracks", "*.3DO", "A.3DO.3DO", false},
    {"star run in the middle", "A*C", "ABBC", true},
    {"star run found but the rest differs", "A*B", "AB.B", false},
    {"question at the end matches one", "A?", "AB", true},
    {"question at the end matches nothing", "A?", "A", true},
    {"question cannot match two", "A?", "ABC", false},
    {"question in the middle", "A?C", "ABC", true},
    {"star question equals question, one char", "*?", "A", true},
    {"star question equals question, two chars", "*?", "AB", false},
    {"star question equals question, empty", "*?", "", true},
    {"double star equals star", "**A", "BA", true},
    {"double star keeps no backtracking", "**A", "ABA", false},
    {"star star at the end", "A**", "ABC", true},
    {"exact run", "KI.3DO", "KI.3DO", true},
    {"exact run, name longer", "KI.3DO", "KI.3DOX", false},
    {"exact run, name shorter", "KI.3DO", "KI.3D", false},
    {"empty pattern on empty name", "", "", true},
    {"empty pattern on a name", "", "A", false},
    {"blank kept in the pattern", " *.GOB", "RES2.GOB", false},
    {"bytes compared as they are", "*.3DO", "a.3do", false},
    {"eight-bit bytes", "\xE9*", "\xE9T\xE9", true},
    {"zero byte in a run", std::string("A\0B", 3), std::string("A\0B", 3), true},
};

// Each table row becomes its own test instance.
class MatchWildCardTable : public ::testing::TestWithParam<TMatchCase> {};

TEST_P(MatchWildCardTable, FollowsTheRule) {
    const TMatchCase& c = GetParam();
    // MatchWildCard takes the pattern first and the name second.
    EXPECT_EQ(MatchWildCard(c.pattern, c.name), c.match);
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchWildCardTable, ::testing::ValuesIn(kMatchCases),
                         test::CaseName<TMatchCase>);

using Strings = std::vector<std::string>;

// Splits on ';' and upper-cases ASCII letters. A single trailing empty piece is dropped ("*.key;"
// gives one pattern, "*.a;;" gives two), but an empty input or a lone ";" still yields one empty
// pattern, and blanks are kept.
TEST(SplitMask, CutsAtSemicolonsInUpperCase) {
    EXPECT_EQ(SplitMask(""), Strings{""});
    EXPECT_EQ(SplitMask("*.3do;*.gob;*.goo"), (Strings{"*.3DO", "*.GOB", "*.GOO"}));
    EXPECT_EQ(SplitMask("*.key;"), Strings{"*.KEY"});
    EXPECT_EQ(SplitMask(";"), Strings{""});
    EXPECT_EQ(SplitMask(";*.a"), (Strings{"", "*.A"}));
    EXPECT_EQ(SplitMask("*.a;;*.b"), (Strings{"*.A", "", "*.B"}));
    EXPECT_EQ(SplitMask("*.a;;"), (Strings{"*.A", ""}));
    EXPECT_EQ(SplitMask("*.a; *.b"), (Strings{"*.A", " *.B"}));
    EXPECT_EQ(SplitMask("\xe9.mat"), Strings{"\xe9.MAT"}); // only a to z change case
}

// The table shows MatchWildCard is case-sensitive, so matches in any case here mean the mask folds
// the name as well as its patterns.
TEST(WildCardMask, MatchesAnyPatternInAnyCase) {
    TWildCardMask mask("*.3do;*.Gob;*.GOO");
    EXPECT_TRUE(mask.Match("ki.3DO"));
    EXPECT_TRUE(mask.Match("Res2.gob"));
    EXPECT_TRUE(mask.Match("jkmres.goo"));
    EXPECT_FALSE(mask.Match("dflt.cmp"));

    // An empty mask splits into one empty pattern, which matches only the empty name.
    mask.SetWildCards("");
    EXPECT_FALSE(mask.Match("a"));
    EXPECT_TRUE(mask.Match(""));

    // Each pattern is tried in turn, and any one that matches is enough.
    mask.SetWildCards("*.a;;"); // the empty pattern matches only the empty name
    EXPECT_TRUE(mask.Match(""));
    EXPECT_TRUE(mask.Match("x.a"));
    EXPECT_FALSE(mask.Match("x.b"));
}

TEST(WildCardMask, LongPatternsAndNamesAreFine) {
    const std::string run(5000, 'A');
    // The star skips the 3000 'B's to the run, and the trailing "?" matches nothing, so the match
    // succeeds.
    EXPECT_TRUE(MatchWildCard("*" + run + "?", std::string(3000, 'B') + run));
    // The star stops at index 0, the 5000 'A's match, and then 'B' meets 'A'. Since no later start
    // is tried, the result is false.
    EXPECT_FALSE(MatchWildCard("*" + run + "B", std::string(20000, 'A')));
}

// A list box that remembers what it was given.
class TFakeListBox : public TDirListBox {
public:
    // Keeps the last listing and counts fills, so the tests can tell a refill from no call at all.
    void SetEntries(const std::vector<TDirListEntry>& entries) override {
        shown = entries;
        ++fills;
    }
    int BoxWidth() const override { return width; }
    int FontPointSize() const override { return points; }
    void SetColumns(int n) override { columns = n; }

    std::vector<TDirListEntry> shown;
    int fills = 0;
    // Width 602 and 8 points feed the column count the control computes.
    int width = 602;
    int points = 8;
    // -1 shows that SetColumns was never called.
    int columns = -1;
};

Strings Texts(const std::vector<TDirListEntry>& entries) {
    Strings texts;
    for (const auto& e : entries) {
        texts.push_back(e.Text);
    }
    return texts;
}

class MaskedDirectoryTest : public ArchiveTest {
protected:
    // A GOB 2.0 whose names hold backslash directories, nested ones, and mixed-case extensions, in
    // an order that is not sorted.
    std::unique_ptr<TContainerFile> MakeArchive() {
        return OpenContainer(WriteGob2("res.gob", {{"zeta.3do", "Z"},
                                                   {"3do\\ki.3do", "12345"},
                                                   {"3do\\ki.mat", "M"},
                                                   {"Alpha.3DO", "AA"},
                                                   {"readme", "R"},
                                                   {"misc\\x.dat", "X"},
                                                   {"3do\\mat\\m.mat", "MM"},
                                                   {"Beta.mat", "B"}}));
    }
};

TEST_F(MaskedDirectoryTest, ListsDirectoriesThenMatchingFilesInArchiveOrder) {
    auto gob = MakeArchive();
    // At the root, the directories "3do" and "misc" come first in brackets, in archive order;
    // "3do\mat" is not listed here. Matching files follow in archive order.
    EXPECT_EQ(Texts(ListMasked(*gob, "*.3do;*.gob;*.goo")),
              (Strings{"[3do]", "[misc]", "zeta.3do", "Alpha.3DO"}));
    EXPECT_EQ(Texts(ListMasked(*gob, "*")),
              (Strings{"[3do]", "[misc]", "zeta.3do", "Alpha.3DO", "readme", "Beta.mat"}));
    EXPECT_EQ(Texts(ListMasked(*gob, "*.*")),
              (Strings{"[3do]", "[misc]", "zeta.3do", "Alpha.3DO", "Beta.mat"}));
    // Directories are listed whatever the mask, so even the empty mask shows them.
    EXPECT_EQ(Texts(ListMasked(*gob, "")), (Strings{"[3do]", "[misc]"}));

    ASSERT_TRUE(gob->ChDir("3do"));
    const auto entries = ListMasked(*gob, "*.3do;*.gob;*.goo");
    // Inside "3do", the nested "mat" appears as a directory, and "ki.mat" is filtered out by the
    // mask.
    EXPECT_EQ(Texts(entries), (Strings{"[mat]", "ki.3do"}));
    EXPECT_FALSE(entries[0].IsFile());
    ASSERT_TRUE(entries[1].IsFile());
    // A file entry carries its directory info: "12345" gives size 5.
    EXPECT_EQ(entries[1].Info->Size, 5);
}

TEST_F(MaskedDirectoryTest, ControlFillsTheBoxSortedOnlyWhenAsked) {
    auto gob = MakeArchive();
    TFakeListBox box;
    TMaskedDirectoryControl control(box);

    // No container yet: the box keeps what it holds.
    control.SetMask("*");
    // With no container set, SetMask leaves the box untouched.
    EXPECT_EQ(box.fills, 0);

    control.SetDir(gob.get());
    // Columns are the box width over the name column width times the font size.
    EXPECT_EQ(box.columns, 602 / (gob->GetColWidth(0) * 8));
    EXPECT_EQ(box.fills, 0); // SetDir does not refill

    control.SetMask("*");
    // Sorting reorders the files only; the directories stay ahead of them.
    control.SortEntries();
    EXPECT_EQ(Texts(box.shown),
              (Strings{"[3do]", "[misc]", "Alpha.3DO", "Beta.mat", "readme", "zeta.3do"}));

    // Any later fill is in the archive's order again.
    control.SetMask("*.3do");
    EXPECT_EQ(Texts(box.shown), (Strings{"[3do]", "[misc]", "zeta.3do", "Alpha.3DO"}));
    // The control's own copy matches what the box was given.
    EXPECT_EQ(control.Entries(), box.shown);

    // Detached: the box keeps the last listing.
    control.SetDir(nullptr);
    control.SetMask("*");
    EXPECT_EQ(Texts(box.shown), (Strings{"[3do]", "[misc]", "zeta.3do", "Alpha.3DO"}));
}

TEST(DirListColumns, DividesTheWidthByTheNameColumn) {
    // 602 / (13 * 8) = 602 / 104 = 5 by integer division; 100 / 104 gives 0.
    EXPECT_EQ(DirListColumns(602, 13, 8), 5);
    EXPECT_EQ(DirListColumns(100, 13, 8), 0);
    // A zero or negative width or size gives 0 columns instead of dividing by it.
    EXPECT_EQ(DirListColumns(602, 0, 8), 0);
    EXPECT_EQ(DirListColumns(602, 13, 0), 0);
    EXPECT_EQ(DirListColumns(602, 13, -1), 0);
}

} // namespace
} // namespace spindrel
