// The resource lookup: project directory, its subdirectories, the model's own archive, the
// extra search locations, then the game's archives, in the order of the search table; the
// warning and the exception when nothing has the file.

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

// One lookup: a file name, what each place holds, and the content expected to open.
struct TLookupCase {
    const char* what;
    std::string name;
    std::vector<TStoredBytes> project; // files under ProjectDir ('/' between directories)
    std::vector<TStoredBytes> jk;      // stored in the JKGOB archive (GOB 2.0)
    std::vector<TStoredBytes> mots;    // stored in the MOTSGOB archive (.GOO)
    std::string found;                 // the content opened; empty: not found anywhere
};

// Lets gtest print a case as its description in failure messages.
void PrintTo(const TLookupCase& c, std::ostream* os) {
    *os << c.what;
}

class Lookup : public ArchiveTest, public ::testing::WithParamInterface<TLookupCase> {};

TEST_P(Lookup, OpensTheFirstPlaceThatHasTheFile) {
    const TLookupCase& c = GetParam();
    for (const auto& f : c.project) {
        test::WriteBinaryFile(dir.File("project/" + f.name), f.bytes);
    }
    // Created even when the case puts no file there, so ProjectDir names an existing directory.
    std::filesystem::create_directories(dir.File("project"));
    ProjectDir = dir.File("project") + "/";
    // Both game archives are written for every case, possibly empty, so each setting names a
    // readable archive.
    JKGOB = WriteGob2("res2.gob", c.jk);
    MOTSGOB = WriteGob2("jkmres.goo", c.mots);

    if (c.found.empty()) {
        test::ExpectMessage<Exception>([&] { OpenGameFile(c.name); },
                                       "Can't find file anywhere: " + c.name);
        // A file found nowhere raises and also writes exactly one warning to the sink.
        ASSERT_EQ(sink.lines.Count(), 1u);
        EXPECT_EQ(sink.lines.Line(0), "Warning: Can't find file anywhere: " + c.name);
        EXPECT_EQ(sink.shows, 1);
    } else {
        EXPECT_EQ(ReadAll(*OpenGameFile(c.name)), c.found);
        // A successful lookup writes nothing to the sink.
        EXPECT_EQ(sink.lines.Count(), 0u);
    }
}

// Together the cases show the order. First the project directory itself, then its subdirectories
// for the extension (mat before 3do\\mat). Then JKGOB, then MOTSGOB, each through its own
// subdirectories. Archive roots are not searched for .mat. Sounds and unknown extensions are never
// taken from these archives. Models are not taken from MOTSGOB. Unknown extensions are looked for
// only in the project root.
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

// CaseName names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(Order, Lookup, ::testing::ValuesIn(kLookupCases),
                         test::CaseName<TLookupCase>);

// Between the project steps and the game's archives: the archive the model came from, then
// the extra search locations in their order. (Every member has an initialiser, so a case
// names only what it puts somewhere.)
struct TBeyondCase {
    const char* what = "";
    std::string name = "x.mat";
    std::string modelDir = {};              // the model's directory inside mod.gob
    std::vector<TStoredBytes> project = {}; // under ProjectDir
    std::vector<TStoredBytes> model = {};   // stored in the model's archive, mod.gob
    std::vector<std::string> search = {};   // SearchPaths: "folder", "archive", "inside", "missing"
    std::vector<TStoredBytes> folder = {};  // under the search folder
    std::vector<TStoredBytes> archive = {}; // stored in the search archive extra.goo
    std::vector<TStoredBytes> jk = {};      // stored in JKGOB
    std::string found = {};                 // the content opened; empty: not found anywhere
};

void PrintTo(const TBeyondCase& c, std::ostream* os) {
    *os << c.what;
}

class LookupBeyond : public ArchiveTest, public ::testing::WithParamInterface<TBeyondCase> {};

TEST_P(LookupBeyond, OpensTheFirstPlaceThatHasTheFile) {
    const TBeyondCase& c = GetParam();
    std::filesystem::create_directories(dir.File("project"));
    std::filesystem::create_directories(dir.File("extra"));
    for (const auto& f : c.project) {
        test::WriteBinaryFile(dir.File("project/" + f.name), f.bytes);
    }
    for (const auto& f : c.folder) {
        test::WriteBinaryFile(dir.File("extra/" + f.name), f.bytes);
    }
    ProjectDir = dir.File("project") + "/";
    // "archive>dir": the model's archive path, then the model's directory inside it, which may be
    // empty.
    ModelArchiveDir = WriteGob2("mod.gob", c.model) + ">" + c.modelDir;
    // Always written, even when no case refers to it.
    const std::string extra = WriteGob2("extra.goo", c.archive);
    // Maps each word to a location: the folder, the archive, the mods/ directory inside the
    // archive, or a folder that is never created.
    for (const std::string& kind : c.search) {
        SearchPaths.push_back(kind == "folder"    ? dir.File("extra")
                              : kind == "archive" ? extra
                              : kind == "inside"  ? extra + ">mods/"
                                                  : dir.File("missing"));
    }
    JKGOB = WriteGob2("res2.gob", c.jk);

    if (c.found.empty()) {
        test::ExpectMessage<Exception>([&] { OpenGameFile(c.name); },
                                       "Can't find file anywhere: " + c.name);
        ASSERT_EQ(sink.lines.Count(), 1u);
        EXPECT_EQ(sink.lines.Line(0), "Warning: Can't find file anywhere: " + c.name);
    } else {
        EXPECT_EQ(ReadAll(*OpenGameFile(c.name)), c.found);
        EXPECT_EQ(sink.lines.Count(), 0u);
    }
}

// The order, from these cases: project steps first. Then the model's archive, first in the model's
// directory and then at its root. Then the search locations in their listed order, skipping any
// that names nothing. The game's archives come last. In the model's archive the root is searched
// for any extension, but subdirectories only for the extension's own. Sounds come from its voice
// directory.
const TBeyondCase kBeyondCases[] = {
    {.what = "model archive mat before the game's",
     .model = {{"mat\\x.mat", "model"}},
     .jk = {{"mat\\x.mat", "jk"}},
     .found = "model"},
    {.what = "model archive 3do mat", .model = {{"3do\\mat\\x.mat", "model"}}, .found = "model"},
    {.what = "model archive root, any extension",
     .name = "a.xyz",
     .model = {{"a.xyz", "model"}},
     .found = "model"},
    {.what = "model archive subdirectory of another extension is not searched",
     .name = "a.xyz",
     .model = {{"misc\\a.xyz", "model"}}},
    {.what = "model archive animation directory",
     .name = "walk.KEY",
     .model = {{"3DO\\KEY\\WALK.KEY", "model"}},
     .found = "model"},
    {.what = "model archive sounds, which the game's archives never give",
     .name = "a.wav",
     .model = {{"voice\\a.wav", "model"}},
     .jk = {{"sound\\a.wav", "jk"}},
     .found = "model"},
    {.what = "the model's own directory in the archive before the root",
     .modelDir = "robots\\",
     .model = {{"mat\\x.mat", "root"}, {"robots\\mat\\x.mat", "dir"}},
     .found = "dir"},
    {.what = "the archive's root after the model's directory",
     .modelDir = "robots\\",
     .model = {{"mat\\x.mat", "root"}},
     .found = "root"},
    {.what = "project before the model's archive",
     .project = {{"mat/x.mat", "project"}},
     .model = {{"x.mat", "model"}},
     .found = "project"},
    {.what = "model's archive before the search locations",
     .model = {{"mat\\x.mat", "model"}},
     .search = {"folder"},
     .folder = {{"x.mat", "folder"}},
     .found = "model"},
    {.what = "search folder before the game's archive",
     .search = {"folder"},
     .folder = {{"3do/mat/x.mat", "folder"}},
     .jk = {{"mat\\x.mat", "jk"}},
     .found = "folder"},
    {.what = "search archive before the game's archive",
     .search = {"archive"},
     .archive = {{"mat\\x.mat", "extra"}},
     .jk = {{"mat\\x.mat", "jk"}},
     .found = "extra"},
    {.what = "search locations in their order, archive first",
     .search = {"archive", "folder"},
     .folder = {{"x.mat", "folder"}},
     .archive = {{"x.mat", "extra"}},
     .found = "extra"},
    {.what = "search locations in their order, folder first",
     .search = {"folder", "archive"},
     .folder = {{"x.mat", "folder"}},
     .archive = {{"x.mat", "extra"}},
     .found = "folder"},
    {.what = "a directory inside an archive",
     .name = "p.cmp",
     .search = {"inside"},
     .archive = {{"misc\\cmp\\p.cmp", "root"}, {"mods\\misc\\cmp\\p.cmp", "inside"}},
     .found = "inside"},
    {.what = "a search location that names nothing is skipped",
     .search = {"missing", "folder"},
     .folder = {{"mat/x.mat", "folder"}},
     .found = "folder"},
    {.what = "the game's archive after all of them",
     .model = {{"other.mat", "model"}},
     .search = {"folder", "archive"},
     .jk = {{"mat\\x.mat", "jk"}},
     .found = "jk"},
    {.what = "found nowhere", .search = {"folder", "archive"}},
};

INSTANTIATE_TEST_SUITE_P(Order, LookupBeyond, ::testing::ValuesIn(kBeyondCases),
                         test::CaseName<TBeyondCase>);

class LookupSettings : public ArchiveTest {};

// Three unusable settings: empty, a missing file, and a file that is no archive. Each one makes
// the lookup fail with one warning rather than a different error.
TEST_F(LookupSettings, EmptyOrUnusableArchivesAreSkippedSilently) {
    const std::string gob = WriteGob2("res2.gob", {{"mat\\x.mat", "jk"}});
    ProjectDir = dir.Dir();
    test::WriteBinaryFile(dir.File("not-an-archive.gob"), "nothing");
    for (const std::string& setting :
         {std::string(), dir.File("missing.gob"), dir.File("not-an-archive.gob")}) {
        JKGOB = setting;
        MOTSGOB = setting;
        // Cleared for each setting, so the count checks only this setting's warning.
        sink.lines.Clear();
        EXPECT_THROW(OpenGameFile("x.mat"), Exception) << setting;
        ASSERT_EQ(sink.lines.Count(), 1u);
        EXPECT_EQ(sink.lines.Line(0), "Warning: Can't find file anywhere: x.mat");
    }
    // A failed archive never enters the cache.
    EXPECT_EQ(ContainerCache.Count(), 0);
    JKGOB = gob;
    // The earlier failures are not remembered: a good archive set afterwards is used.
    EXPECT_EQ(ReadAll(*OpenGameFile("x.mat")), "jk");
}

// The archives the lookup opens stay in the cache, held, and are not read again.
TEST_F(LookupSettings, ArchivesStayHeld) {
    JKGOB = WriteGob2("res2.gob", {{"mat\\x.mat", "jk"}, {"3do\\a.3do", "model"}});
    ProjectDir = dir.Dir();
    EXPECT_EQ(ReadAll(*OpenGameFile("x.mat")), "jk");
    EXPECT_EQ(ReadAll(*OpenGameFile("a.3do")), "model");
    // Two lookups in one archive share one cache entry.
    ASSERT_EQ(ContainerCache.Count(), 1);
    EXPECT_TRUE(ContainerCache.ContainerAt(0)->Held);
    auto file = OpenGameFile("x.mat");
    // The full name is the archive path, `>`, and the stored path as stored.
    EXPECT_EQ(file->GetFullName(), JKGOB + ">mat\\x.mat");
}

// With no project directory the project steps look in the current directory.
TEST_F(LookupSettings, EmptyProjectDirMeansTheCurrentDirectory) {
    test::WriteBinaryFile(dir.File("mat/x.mat"), "cwd");
    // The current directory is restored before any assertion runs.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    std::string content;
    // The exception is swallowed so the current directory is restored either way; a failed lookup
    // shows up as empty content.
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
    // On disk the directory is "Game"; "GAME\\" still finds it, because case is folded and the
    // backslash is accepted.
    ProjectDir = dir.Dir() + "GAME\\";
    EXPECT_EQ(ReadAll(*OpenGameFile("walk.key")), "win");
}

// The places a lookup tries, in order, for telling a user where a file was looked for.
TEST_F(LookupSettings, PlacesAreListedInTheOrderTheyAreTried) {
    // Search entries without `>` get `/` before the name and those with `>` get `\`. The empty
    // entry yields no place. JKGOB is tried only in 3do\\key, not at its root.
    ProjectDir = "p/";
    ModelArchiveDir = "m.gob>r\\";
    SearchPaths = {"f", "", "s.gob>d"};
    JKGOB = "jk.gob";
    const std::vector<std::string> expected = {
        "p/k.key",
        "p/3do\\key\\k.key",
        "m.gob>r\\k.key",
        "m.gob>r\\3do\\key\\k.key",
        "m.gob>k.key",
        "m.gob>3do\\key\\k.key",
        "f/k.key",
        "f/3do\\key\\k.key",
        "s.gob>d\\k.key",
        "s.gob>d\\3do\\key\\k.key",
        "jk.gob>3do\\key\\k.key",
    };
    EXPECT_EQ(GameFilePlaces("k.key"), expected);
    // MOTSGOB is empty, so it is left out; unknown extensions get the roots only.
    EXPECT_EQ(GameFilePlaces("k.xyz"),
              (std::vector<std::string>{"p/k.xyz", "m.gob>r\\k.xyz", "m.gob>k.xyz", "f/k.xyz",
                                        "s.gob>d\\k.xyz"}));
}

// The search locations' archives stay open like the game's; the model's archive only
// waits in the cache like any archive a path was opened from.
TEST_F(LookupSettings, SearchArchivesAreHeldTheModelsArchiveIsNot) {
    // The model's archive is reached only through ModelArchiveDir, and the search archive only
    // through SearchPaths.
    const std::string model = WriteGob2("mod.gob", {{"mat\\x.mat", "model"}});
    const std::string extra = WriteGob2("extra.gob", {{"mat\\y.mat", "extra"}});
    ModelArchiveDir = model + ">";
    SearchPaths = {extra};
    EXPECT_EQ(ReadAll(*OpenGameFile("y.mat")), "extra");
    EXPECT_EQ(ReadAll(*OpenGameFile("x.mat")), "model");
    ASSERT_NE(ContainerCache.Find(model), nullptr);
    ASSERT_NE(ContainerCache.Find(extra), nullptr);
    // The model's archive is cached unheld, so it can be evicted like any archive opened through a
    // path.
    EXPECT_FALSE(ContainerCache.Find(model)->Held);
    EXPECT_TRUE(ContainerCache.Find(extra)->Held);
}

} // namespace
} // namespace spindrel
