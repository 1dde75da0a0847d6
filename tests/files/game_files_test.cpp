// The resource lookup: project directory, its subdirectories, then the archives, in the
// order of the search table; the warning and the exception when nothing has the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "archive_fixture.h"
#include "base/exceptions.h"
#include "support/case_name.h"
#include "support/expect_message.h"

namespace spindrel {
namespace {

using test::TStoredBytes;

struct TLookupCase {
    const char* what;
    std::string name;
    std::vector<TStoredBytes> project; // files under ProjectDir ('/' between directories)
    std::vector<TStoredBytes> jk;      // stored in the JKGOB archive (GOB 2.0)
    std::vector<TStoredBytes> mots;    // stored in the MOTSGOB archive (.GOO)
    std::string found;                 // the content opened; empty: not found anywhere
};

void PrintTo(const TLookupCase& c, std::ostream* os) {
    *os << c.what;
}

class Lookup : public ArchiveTest, public ::testing::WithParamInterface<TLookupCase> {};

TEST_P(Lookup, OpensTheFirstPlaceThatHasTheFile) {
    const TLookupCase& c = GetParam();
    for (const auto& f : c.project) {
        test::WriteBinaryFile(dir.File("project/" + f.name), f.bytes);
    }
    std::filesystem::create_directories(dir.File("project"));
    ProjectDir = dir.File("project") + "/";
    JKGOB = WriteGob2("res2.gob", c.jk);
    MOTSGOB = WriteGob2("jkmres.goo", c.mots);

    if (c.found.empty()) {
        test::ExpectMessage<Exception>([&] { OpenGameFile(c.name); },
                                       "Can't find file anywhere: " + c.name);
        ASSERT_EQ(sink.lines.Count(), 1u);
        EXPECT_EQ(sink.lines.Line(0), "Warning: Can't find file anywhere: " + c.name);
        EXPECT_EQ(sink.shows, 1);
    } else {
        EXPECT_EQ(ReadAll(*OpenGameFile(c.name)), c.found);
        EXPECT_EQ(sink.lines.Count(), 0u);
    }
}

const TLookupCase kLookupCases[] = {
    {"project directory itself first",
     "x.mat",
     {{"x.mat", "root"}, {"mat/x.mat", "sub"}},
     {{"mat\\x.mat", "jk"}},
     {},
     "root"},
    {"project mat before 3do mat",
     "x.mat",
     {{"3do/mat/x.mat", "3do-mat"}, {"mat/x.mat", "mat"}},
     {},
     {},
     "mat"},
    {"project before archives",
     "x.mat",
     {{"3do/mat/x.mat", "project"}},
     {{"mat\\x.mat", "jk"}},
     {},
     "project"},
    {"main archive before the expansion",
     "x.mat",
     {},
     {{"mat\\x.mat", "jk"}},
     {{"mat\\x.mat", "mots"}},
     "jk"},
    {"main archive 3do mat before expansion mat",
     "x.mat",
     {},
     {{"3do\\mat\\x.mat", "jk3do"}},
     {{"mat\\x.mat", "mots"}},
     "jk3do"},
    {"expansion 3do mat is the last place",
     "x.mat",
     {},
     {{"x.mat", "jk-root"}},
     {{"3do\\mat\\x.mat", "mots3do"}},
     "mots3do"},
    {"extension and names in any case", "X.Mat", {}, {{"MAT\\x.MAT", "jk"}}, {}, "jk"},
    {"project names in any case", "x.mat", {{"3DO/Mat/X.MAT", "folded"}}, {}, {}, "folded"},
    {"sound from the voice directory",
     "a.wav",
     {{"voice/a.wav", "voice"}, {"voiceuu/a.wav", "uu"}},
     {},
     {},
     "voice"},
    {"sound only on disk", "a.wav", {}, {{"sound\\a.wav", "jk"}, {"a.wav", "jk"}}, {}, ""},
    {"animation from the project",
     "walk.key",
     {{"3do/key/walk.key", "project"}},
     {{"3do\\key\\walk.key", "jk"}},
     {},
     "project"},
    {"animation from the archive", "walk.key", {}, {{"3do\\key\\walk.key", "jk"}}, {}, "jk"},
    {"model only in the expansion is not found", "a.3do", {}, {}, {{"3do\\a.3do", "mots"}}, ""},
    {"unknown extension only in the project directory",
     "a.xyz",
     {{"a.xyz", "root"}},
     {},
     {},
     "root"},
    {"unknown extension elsewhere is not found",
     "a.xyz",
     {{"misc/a.xyz", "misc"}},
     {{"a.xyz", "jk"}},
     {},
     ""},
    {"AI variants", "b.ai2", {}, {{"misc\\ai\\b.ai2", "ai"}}, {}, "ai"},
    {"palettes", "p.CMP", {{"misc/cmp/p.cmp", "cmp"}}, {}, {}, "cmp"},
    {"cog scripts", "c.cog", {}, {{"cog\\c.cog", "cog"}}, {}, "cog"},
    {"sprites", "s.spr", {}, {{"misc\\spr\\s.spr", "spr"}}, {}, "spr"},
    {"wrong directory inside the archive", "x.3do", {}, {{"mat\\x.3do", "jk"}}, {}, ""},
};

INSTANTIATE_TEST_SUITE_P(Order, Lookup, ::testing::ValuesIn(kLookupCases),
                         test::CaseName<TLookupCase>);

class LookupSettings : public ArchiveTest {};

TEST_F(LookupSettings, EmptyOrUnusableArchivesAreSkippedSilently) {
    const std::string gob = WriteGob2("res2.gob", {{"mat\\x.mat", "jk"}});
    ProjectDir = dir.Dir();
    test::WriteBinaryFile(dir.File("not-an-archive.gob"), "nothing");
    for (const std::string& setting :
         {std::string(), dir.File("missing.gob"), dir.File("not-an-archive.gob")}) {
        JKGOB = setting;
        MOTSGOB = setting;
        sink.lines.Clear();
        EXPECT_THROW(OpenGameFile("x.mat"), Exception) << setting;
        ASSERT_EQ(sink.lines.Count(), 1u);
        EXPECT_EQ(sink.lines.Line(0), "Warning: Can't find file anywhere: x.mat");
    }
    EXPECT_EQ(ContainerCache.Count(), 0);
    JKGOB = gob;
    EXPECT_EQ(ReadAll(*OpenGameFile("x.mat")), "jk");
}

// The archives the lookup opens stay in the cache, held, and are not read again.
TEST_F(LookupSettings, ArchivesStayHeld) {
    JKGOB = WriteGob2("res2.gob", {{"mat\\x.mat", "jk"}, {"3do\\a.3do", "model"}});
    ProjectDir = dir.Dir();
    EXPECT_EQ(ReadAll(*OpenGameFile("x.mat")), "jk");
    EXPECT_EQ(ReadAll(*OpenGameFile("a.3do")), "model");
    ASSERT_EQ(ContainerCache.Count(), 1);
    EXPECT_TRUE(ContainerCache.ContainerAt(0)->Held);
    auto file = OpenGameFile("x.mat");
    EXPECT_EQ(file->GetFullName(), JKGOB + ">mat\\x.mat");
}

// With no project directory the project steps look in the current directory.
TEST_F(LookupSettings, EmptyProjectDirMeansTheCurrentDirectory) {
    test::WriteBinaryFile(dir.File("mat/x.mat"), "cwd");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    std::string content;
    try {
        content = ReadAll(*OpenGameFile("x.mat"));
    } catch (...) {
    }
    std::filesystem::current_path(previous);
    EXPECT_EQ(content, "cwd");
}

// A project directory written the Windows way.
TEST_F(LookupSettings, ProjectDirWithBackslashes) {
    test::WriteBinaryFile(dir.File("Game/3do/key/walk.key"), "win");
    ProjectDir = dir.Dir() + "GAME\\";
    EXPECT_EQ(ReadAll(*OpenGameFile("walk.key")), "win");
}

} // namespace
} // namespace spindrel
