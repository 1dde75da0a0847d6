// Container paths: archive kinds, OpenFileRead with the archive cache and its eviction,
// held containers, and the name routines that treat `>` as a separator.

#include <gtest/gtest.h>

#include <filesystem>

#include "archive_fixture.h"
#include "base/exceptions.h"
#include "files/container_names.h"
#include "support/expect_message.h"

namespace spindrel {
namespace {

class ContainerPathTest : public ArchiveTest {};

// Each case is checked twice: once for the kind, once for IsContainer. The table shows the
// extension is compared without regard to case (x.Lab is written, x.lab is asked for). The disk
// name is also matched without regard to case: NEW.gob finds new.GOB. For .gob the content then
// picks the layout: WriteGob gives ckGOB, WriteGob2 gives ckGOB2.
TEST_F(ContainerPathTest, KindsOfPaths) {
    WriteGob("old.gob", {{"a", "b"}});
    WriteGob2("new.GOB", {{"a", "b"}});
    // A .goo file is ckGOO whatever its bytes, so its content is not looked at here.
    test::WriteBinaryFile(dir.File("any.goo"), "whatever");
    // Empty .wad, .lab and .lfd files still get their kinds, so these three are told apart by
    // extension alone.
    test::WriteBinaryFile(dir.File("x.wad"), "");
    test::WriteBinaryFile(dir.File("x.Lab"), "");
    test::WriteBinaryFile(dir.File("x.lfd"), "");
    // Bytes like an archive's do not make a .txt a container; the extension is decided first.
    test::WriteBinaryFile(dir.File("x.txt"), "GOB ");
    // A .gob too short to hold a whole header still counts as the older layout rather than as no
    // container.
    test::WriteBinaryFile(dir.File("tiny.gob"), "GO");
    // A directory with an archive's extension counts the same as an absent path.
    std::filesystem::create_directory(dir.File("folder.gob"));
    const struct {
        std::string name;
        TContainerKind kind;
    } cases[] = {
        {"missing.gob", ckMissing}, {"folder.gob", ckMissing}, {"old.gob", ckGOB},
        {"new.GOB", ckGOB2},        {"NEW.gob", ckGOB2},       {"any.goo", ckGOO},
        {"x.wad", ckWAD},           {"x.lab", ckLAB},          {"x.lfd", ckLFD},
        {"x.txt", ckNone},          {"tiny.gob", ckGOB},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetContainerKind(dir.File(c.name)), c.kind) << c.name;
        // IsContainer is true for every kind but ckNone, so missing.gob and folder.gob also give
        // true.
        EXPECT_EQ(IsContainer(dir.File(c.name)), c.kind != ckNone) << c.name;
    }
}

// Every way OpenContainer refuses, with the message naming the archive's path.
TEST_F(ContainerPathTest, OpenContainerRefusesWhatItCannotRead) {
    test::WriteBinaryFile(dir.File("x.wad"), "");
    test::WriteBinaryFile(dir.File("x.txt"), "");
    // Older-layout bytes under .goo are refused with the GOB 2.0 message, so .goo accepts only the
    // newer layout.
    test::WriteBinaryFile(dir.File("old-magic.goo"), test::MakeGOB({{"a", "b"}}));
    // A .gob whose first bytes match neither layout gets the plain "not a GOB file" message.
    test::WriteBinaryFile(dir.File("foreign.gob"), "PK\3\4 not a gob at all");
    const struct {
        std::string name;
        std::string failure;
    } cases[] = {
        {"missing.gob", " not found"},         {"x.wad", " is not a container"},
        {"x.txt", " is not a container"},      {"old-magic.goo", " is not a GOB 2.0 file"},
        {"foreign.gob", " is not a GOB file"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.File(c.name);
        // The message is the full archive path followed by the failure text, e.g. "<dir>/x.wad is
        // not a container".
        test::ExpectMessage<Exception>([&] { OpenContainer(path); }, path + c.failure);
        // Through a container path too, and nothing enters the cache.
        test::ExpectMessage<Exception>([&] { OpenFileRead(path + ">a"); }, path + c.failure);
        // Checked after each case, so a failed open never leaves an archive behind in the cache.
        EXPECT_EQ(ContainerCache.Count(), 0);
    }
}

TEST_F(ContainerPathTest, OpensPlainAndContainerPaths) {
    test::WriteBinaryFile(dir.File("plain.txt"), "plain");
    const std::string gob = WriteGob2("res2.gob", {{"3do\\x.3do", "model"}});
    EXPECT_EQ(ReadAll(*OpenFileRead(dir.File("plain.txt"))), "plain");
    // A plain path that does not exist raises EInOutError, not the container messages above.
    EXPECT_THROW(OpenFileRead(dir.File("missing.txt")), EInOutError);

    // A path of the form "archive>inner" opens the stored file, and its full name repeats the path
    // as it was given.
    auto first = OpenFileRead(gob + ">3do\\x.3do");
    EXPECT_EQ(first->GetFullName(), gob + ">3do\\x.3do");
    EXPECT_EQ(ReadAll(*first), "model");
    // The first container open puts the archive into the cache.
    ASSERT_EQ(ContainerCache.Count(), 1);
    // Kept to prove that later opens reuse this object instead of reading the archive again.
    TContainerFile* const cached = ContainerCache.ContainerAt(0);

    // The second open finds the cache entry, also under another letter case of the path.
    std::string upper = gob;
    // The whole path is upper-cased, directories included, so the cache lookup must ignore case in
    // both parts.
    for (auto& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    auto again = OpenFileRead(gob + ">3do\\x.3do");
    auto shouted = OpenFileRead(upper + ">3DO\\X.3DO");
    EXPECT_EQ(ReadAll(*shouted), "model");
    EXPECT_EQ(ContainerCache.Count(), 1);
    // Still one entry and the same pointer: neither the exact nor the upper-cased path added or
    // replaced anything.
    EXPECT_EQ(ContainerCache.ContainerAt(0), cached);

    // Only the first `>` splits. The rest, "3do\\x.3do>more", is one inner name that is not
    // stored, and the message names only that inner part.
    test::ExpectMessage<Exception>([&] { OpenFileRead(gob + ">3do\\x.3do>more"); },
                                   "File not found: 3do\\x.3do>more");
}

// Thirteen archives against a limit of ten. a0 is held, and a1 to a12 are opened through paths.
TEST_F(ContainerPathTest, CacheEvictsTheOldestUnheldArchiveAboveTen) {
    std::vector<std::string> archives;
    for (int i = 0; i < 13; ++i) {
        archives.push_back(WriteGob("a" + std::to_string(i) + ".gob", {{"f.txt", "x"}}));
    }
    TContainerFile* const held = OpenHeldContainer(archives[0]);
    EXPECT_TRUE(held->Held);
    // Opening an already held archive again gives back the same cached object.
    EXPECT_EQ(OpenHeldContainer(archives[0]), held);
    // Trace: held plus a1..a10 make 11 entries. Adding a11 first evicts a1, and adding a12 evicts
    // a2. The count stays 11 and the held entry counts toward it.
    for (int i = 1; i <= 12; ++i) {
        OpenFileRead(archives[static_cast<std::size_t>(i)] + ">f.txt");
    }
    // 10 plus the one just added; the held archive stays, the oldest unheld ones went.
    ASSERT_EQ(ContainerCache.Count(), 11);
    // Order is by insertion, so the held entry keeps index 0 and a3 is now the oldest unheld one
    // at index 1.
    EXPECT_EQ(ContainerCache.ContainerAt(0), held);
    EXPECT_EQ(ContainerCache.PathAt(1), archives[3]);
    EXPECT_EQ(ContainerCache.PathAt(10), archives[12]);
    // An evicted archive is gone from the cache entirely; Find gives nullptr.
    EXPECT_EQ(ContainerCache.Find(archives[1]), nullptr);

    // Opening a cached archive never evicts.
    OpenFileRead(archives[5] + ">f.txt");
    EXPECT_EQ(ContainerCache.Count(), 11);
    // A held archive is opened into a full cache without evicting anything.
    OpenHeldContainer(archives[1]);
    EXPECT_EQ(ContainerCache.Count(), 12);
}

// Eleven held archives leave nothing to evict, so adding an unheld one makes 12.
TEST_F(ContainerPathTest, AllHeldMeansNothingIsEvicted) {
    for (int i = 0; i < 11; ++i) {
        OpenHeldContainer(WriteGob("h" + std::to_string(i) + ".gob", {{"f.txt", "x"}}));
    }
    OpenFileRead(WriteGob("new.gob", {{"f.txt", "x"}}) + ">f.txt");
    EXPECT_EQ(ContainerCache.Count(), 12);
}

// The name is taken after the last `\` or `/` of the part after the first `>`. The extension comes
// from that name only. In "dir.d\\name" the dot lies in the directory, so the extension is "".
// Extensions keep their case and leading dot.
TEST(ContainerNames, SplitAtTheFirstSeparator) {
    const struct {
        std::string path;
        std::string fileName;
        std::string fileExt;
    } cases[] = {
        {"C:\\game\\res2.gob>x.mat", "x.mat", ".mat"},
        {"C:\\game\\res2.gob>x", "x", ""},
        {"/data/res2.gob>3do\\mat\\x.MAT", "x.MAT", ".MAT"},
        {"/data/3do/cube.3do", "cube.3do", ".3do"},
        {"dir.d\\name", "name", ""},
        {"plain", "plain", ""},
        {"a.gob>b>c.key", "b>c.key", ".key"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractContainerFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(ExtractContainerFileExt(c.path), c.fileExt) << c.path;
    }
    // Only `>` marks a container path; a backslash alone does not.
    EXPECT_TRUE(IsInContainer("a>b"));
    EXPECT_FALSE(IsInContainer("a\\b"));
    // The split is at the first `>`, so the inner part keeps any later `>` as text.
    const TContainerPath parts = SplitContainerPath("a.gob>b>c");
    EXPECT_EQ(parts.archive, "a.gob");
    EXPECT_EQ(parts.inner, "b>c");
}

// The older GOB layout's 8.3 names: what its writer stores and what check warns about.
TEST(OldGobName, CutsTo83) {
    // The base is cut to 8 characters and the extension to 3. For example "longfilename.text"
    // gives "longfile" + ".tex". Names that already fit, and names without a dot, pass unchanged.
    EXPECT_EQ(OldGobName("walk.key"), "walk.key");
    EXPECT_EQ(OldGobName("longfilename.text"), "longfile.tex");
    EXPECT_EQ(OldGobName("abcdefgh.3do"), "abcdefgh.3do");
    EXPECT_EQ(OldGobName("readme"), "readme");
}

} // namespace
} // namespace spindrel
