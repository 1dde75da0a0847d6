// Rebuilding archives of both layouts: adding, replacing, deleting and renaming stored
// files, the backup, the temporary archive, and the original left whole by every failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

#include "archive_fixture.h"
#include "base/exceptions.h"
#include "files/container_creator.h"
#include "files/create_container.h"
#include "files/gob_directory.h"
#include "support/expect_message.h"

namespace spindrel {
namespace {

using test::ReadBinaryFile;
using test::TStoredBytes;
using test::WriteBinaryFile;
using Strings = std::vector<std::string>;

// Stored names in the container's directory order, which the tests use to check where entries
// land.
Strings Names(const TContainerFile& container) {
    Strings names;
    for (const auto& f : container.GetFiles()) {
        names.push_back(f.Name);
    }
    return names;
}

// Sorted because directory_iterator order is unspecified. Comparing listings shows any backup or
// temporary archive left behind.
Strings DirectoryListing(const std::filesystem::path& dir) {
    Strings names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class RebuildTest : public ArchiveTest {
protected:
    std::string Stored(TContainerFile& container, const std::string& name) {
        return ReadAll(*container.OpenFile(name));
    }
    // Runs `change`, which must fail with `message`, and checks that the archive and the
    // directory around it are as they were.
    void ExpectUntouched(const std::string& archive, const std::function<void()>& change,
                         const std::string& message) {
        // Snapshots the archive bytes and the directory listing before the change, so both can be
        // compared afterwards.
        const std::string before = ReadBinaryFile(archive);
        const Strings listing = DirectoryListing(dir.Path());
        try {
            change();
            // Reached only if change() returned normally. Only Exception is caught, so any other
            // exception type escapes the test.
            ADD_FAILURE() << "no exception; expected: " << message;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        EXPECT_EQ(ReadBinaryFile(archive), before);
        // A stray backup or temporary file would change the listing even when the archive bytes
        // are unchanged.
        EXPECT_EQ(DirectoryListing(dir.Path()), listing);
    }
};

TEST_F(RebuildTest, OlderLayoutAddsAndReplacesInPlace) {
    const std::string path =
        WriteGob("res2.gob", {{"empty.txt", ""}, {"abc.txt", "abc"}, {"five.bin", "12345"}});
    const std::string old = ReadBinaryFile(path);
    WriteBinaryFile(dir.File("new/ABC.TXT"), "replaced!");
    WriteBinaryFile(dir.File("new/longfilename.text"), "long");
    auto gob = OpenContainer(path);

    const std::vector<TAddedFile> added =
        gob->AddFiles({dir.File("new/ABC.TXT"), dir.File("new/longfilename.text")});
    ASSERT_EQ(added.size(), 2U);
    // ABC.TXT matches the stored abc.txt regardless of case. The entry keeps its old spelling and
    // its place, and only its bytes change.
    EXPECT_EQ(added[0].Name, "abc.txt"); // the stored name keeps its spelling
    EXPECT_TRUE(added[0].Replaced);
    // A new name for the older layout is shortened to 8.3 and appended after the existing entries.
    EXPECT_EQ(added[1].Name, "longfile.tex");
    EXPECT_FALSE(added[1].Replaced);

    EXPECT_EQ(Names(*gob), (Strings{"empty.txt", "abc.txt", "five.bin", "longfile.tex"}));
    EXPECT_EQ(Stored(*gob, "abc.txt"), "replaced!");
    EXPECT_EQ(Stored(*gob, "five.bin"), "12345");
    EXPECT_EQ(Stored(*gob, "empty.txt"), "");
    EXPECT_EQ(Stored(*gob, "longfile.tex"), "long");
    // The backup holds the archive exactly as it was before the rebuild, and the listing shows no
    // temporary file remains.
    EXPECT_EQ(ReadBinaryFile(dir.File("res2.~go")), old);
    EXPECT_EQ(DirectoryListing(dir.Path()), (Strings{"new", "res2.gob", "res2.~go"}));

    // The same name again replaces what the last call stored, and the backup follows.
    const std::string second = ReadBinaryFile(path);
    EXPECT_TRUE(gob->AddFile(dir.File("new/longfilename.text")).Replaced);
    EXPECT_EQ(Names(*gob).size(), 4U);
    // Each rebuild refreshes the backup, which now holds the archive as the first AddFiles left
    // it.
    EXPECT_EQ(ReadBinaryFile(dir.File("res2.~go")), second);
}

TEST_F(RebuildTest, Gob2AddsUnderADirectoryAndKeepsOrder) {
    const std::string path = WriteGob2(
        "res2.gob", {{"3do\\cube.3do", "cube"}, {"3do\\mat\\red.mat", "red"}, {"readme", "r"}});
    WriteBinaryFile(dir.File("red.mat"), "new red");
    WriteBinaryFile(dir.File("blue.mat"), "blue");
    auto gob = OpenContainer(path);
    const std::vector<TAddedFile> added =
        gob->AddFiles({dir.File("red.mat"), dir.File("blue.mat")}, "3DO\\MAT");
    ASSERT_EQ(added.size(), 2U);
    // The directory argument prefixes the source's file name. red.mat matches 3do\\mat\\red.mat
    // ignoring case, and the stored spelling is kept.
    EXPECT_EQ(added[0].Name, "3do\\mat\\red.mat");
    EXPECT_TRUE(added[0].Replaced);
    // A new entry takes the directory exactly as it was passed, "3DO\\MAT".
    EXPECT_EQ(added[1].Name, "3DO\\MAT\\blue.mat");
    EXPECT_FALSE(added[1].Replaced);

    // Reopening from disk shows the rebuild kept the GOB 2.0 layout.
    auto reread = OpenContainer(path); // a GOB 2.0 archive still
    EXPECT_EQ(dynamic_cast<TGOB2Directory*>(reread.get()) != nullptr, true);
    EXPECT_EQ(Names(*reread),
              (Strings{"3do\\cube.3do", "3do\\mat\\red.mat", "readme", "3DO\\MAT\\blue.mat"}));
    EXPECT_EQ(Stored(*reread, "3do\\mat\\red.mat"), "new red");
    // The lower-case path finds "3DO\\MAT\\blue.mat", since lookups ignore case.
    EXPECT_EQ(Stored(*reread, "3do\\mat\\blue.mat"), "blue");
    EXPECT_EQ(Stored(*reread, "3do\\cube.3do"), "cube");
    EXPECT_EQ(Stored(*reread, "readme"), "r");

    // Without a directory a file lands at the root.
    EXPECT_FALSE(gob->AddFile(dir.File("red.mat")).Replaced);
    EXPECT_EQ(Names(*gob).back(), "red.mat");
}

TEST_F(RebuildTest, TheLastOfEqualNamesWins) {
    const std::string path = WriteGob2("a.gob", {{"x.txt", "old"}});
    WriteBinaryFile(dir.File("one/x.txt"), "first");
    WriteBinaryFile(dir.File("two/X.TXT"), "second");
    WriteBinaryFile(dir.File("one/y.txt"), "y1");
    WriteBinaryFile(dir.File("two/y.txt"), "y2");
    auto gob = OpenContainer(path);
    const std::vector<TAddedFile> added =
        gob->AddFiles({dir.File("one/x.txt"), dir.File("two/X.TXT"), dir.File("one/y.txt"),
                       dir.File("two/y.txt")});
    // Sources that map to the same stored name collapse into one result. The last source wins, and
    // the result keeps the order in which each name first appears.
    ASSERT_EQ(added.size(), 2U);
    EXPECT_EQ(added[0].Source, dir.File("two/X.TXT"));
    // x.txt was already stored, so this counts as a replacement, and the existing spelling "x.txt"
    // is kept.
    EXPECT_TRUE(added[0].Replaced);
    EXPECT_EQ(added[1].Source, dir.File("two/y.txt"));
    EXPECT_FALSE(added[1].Replaced);
    EXPECT_EQ(Names(*gob), (Strings{"x.txt", "y.txt"}));
    EXPECT_EQ(Stored(*gob, "x.txt"), "second");
    EXPECT_EQ(Stored(*gob, "y.txt"), "y2");
}

TEST_F(RebuildTest, FilesFromInsideTheArchiveAndTheArchiveItself) {
    const std::string path = WriteGob2("a.gob", {{"3do\\x.3do", "model"}, {"b.txt", "bee"}});
    const std::string old = ReadBinaryFile(path);
    auto gob = OpenContainer(path);
    // "archive>name" addresses a stored file, whose stored name is its last path component. The
    // archive itself is stored whole, as it was before this rebuild. These sources can be read
    // from the very archive being rebuilt.
    gob->AddFiles({path + ">b.txt", path, path + ">3do\\x.3do"}, "copy");
    EXPECT_EQ(Names(*gob),
              (Strings{"3do\\x.3do", "b.txt", "copy\\b.txt", "copy\\a.gob", "copy\\x.3do"}));
    EXPECT_EQ(Stored(*gob, "copy\\b.txt"), "bee");
    EXPECT_EQ(Stored(*gob, "copy\\a.gob"), old);
    EXPECT_EQ(Stored(*gob, "copy\\x.3do"), "model");

    // Replacing a stored file by another stored file of the same archive.
    const std::string other = WriteGob2("o.gob", {{"b.txt", "other bee"}});
    // A stored file of another archive can replace an entry of this one.
    gob->AddFile(other + ">b.txt");
    EXPECT_EQ(Stored(*gob, "b.txt"), "other bee");
}

TEST_F(RebuildTest, TemporaryNameTakenIsLeftAlone) {
    const std::string path = WriteGob("res2.gob", {{"a.txt", "a"}});
    WriteBinaryFile(dir.File("res2.tmp"), "someone's file");
    WriteBinaryFile(dir.File("res2~1.tmp"), "another one");
    WriteBinaryFile(dir.File("b.txt"), "b");
    auto gob = OpenContainer(path);
    gob->AddFile(dir.File("b.txt"));
    // The existing res2.tmp and res2~1.tmp are not used or changed, and the listing shows no extra
    // temporary file left afterwards.
    EXPECT_EQ(Names(*gob), (Strings{"a.txt", "b.txt"}));
    EXPECT_EQ(ReadBinaryFile(dir.File("res2.tmp")), "someone's file");
    EXPECT_EQ(ReadBinaryFile(dir.File("res2~1.tmp")), "another one");
    EXPECT_EQ(DirectoryListing(dir.Path()),
              (Strings{"b.txt", "res2.gob", "res2.tmp", "res2.~go", "res2~1.tmp"}));
}

TEST_F(RebuildTest, FailuresLeaveTheArchiveByteForByte) {
    const std::string older = WriteGob("old.gob", {{"a.txt", "a"}, {"b.txt", "bb"}});
    const std::string gob2 = WriteGob2("new.gob", {{"d\\a.txt", "a"}});
    WriteBinaryFile(dir.File("ok.txt"), "ok");
    auto oldGob = OpenContainer(older);
    auto newGob = OpenContainer(gob2);

    ExpectUntouched(
        older,
        [&] {
            // A missing source aborts the whole batch, so ok.txt, listed before it, is not added
            // either.
            oldGob->AddFiles({dir.File("ok.txt"), dir.File("missing.txt")});
        },
        "File not found: " + dir.File("missing.txt"));
    // A directory argument is refused for the older layout before anything is written.
    ExpectUntouched(
        older, [&] { oldGob->AddFile(dir.File("ok.txt"), "3do"); },
        older + " has the older GOB layout, which holds no directories");
    // For an "archive>name" source the message names only the stored name that was not found.
    ExpectUntouched(
        older, [&] { oldGob->AddFile(gob2 + ">nope"); }, "File not found: nope");
    // The message quotes an empty stored name, taken from this path.
    ExpectUntouched(
        older, [&] { oldGob->AddFile(dir.Dir()); }, "Not a valid name for a stored file: ''");
    const std::string deep = std::string(130, 'd');
    // The 130-character directory joined with "\\ok.txt" exceeds 128 characters, and the message
    // shows the full joined name.
    ExpectUntouched(
        gob2, [&] { newGob->AddFile(dir.File("ok.txt"), deep); },
        "Name too long for a GOB 2.0 archive (more than 128 characters): " + deep + "\\ok.txt");
    ExpectUntouched(
        gob2,
        [&] {
            // One missing name cancels the whole delete, so d\\a.txt stays.
            newGob->DeleteFiles({"d\\a.txt", "nope"});
        },
        "File not found: nope");
    ExpectUntouched(
        gob2, [&] { newGob->RenameFile("nope", "x"); }, "File not found: nope");
    // B.TXT differs from the stored b.txt only in case, and it still counts as taken.
    ExpectUntouched(
        older, [&] { oldGob->RenameFile("a.txt", "B.TXT"); }, "File exists: B.TXT");
    // A backslash asks for a directory, which the older layout refuses.
    ExpectUntouched(
        older, [&] { oldGob->RenameFile("a.txt", "d\\a.txt"); },
        older + " has the older GOB layout, which holds no directories");

    // A backup that cannot be made stops the rebuild before the archive is touched.
    WriteBinaryFile(dir.File("new.~go/in"), "a directory in the way");
    const std::string before = ReadBinaryFile(gob2);
    // The failed backup leaves no new.tmp, and the in-memory listing is unchanged.
    EXPECT_THROW(newGob->AddFile(dir.File("ok.txt")), EInOutError);
    EXPECT_EQ(ReadBinaryFile(gob2), before);
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.tmp")));
    EXPECT_EQ(Names(*newGob), Strings{"d\\a.txt"});
}

// A write that fails part way, as on a full disk: the file size limit makes the kernel
// refuse the write (EFBIG) without killing the process.
TEST_F(RebuildTest, AFailingWriteLeavesTheArchiveByteForByte) {
#ifdef _WIN32
    // The skip keeps the test green on Windows without checking the behaviour there.
    GTEST_SKIP() << "not for Windows: it fails the write with a POSIX file size limit "
                    "(setrlimit), which Windows lacks";
#else
    const std::string path = WriteGob2("a.gob", {{"a.txt", std::string(5000, 'a')}});
    WriteBinaryFile(dir.File("big.bin"), std::string(200000, 'b'));
    auto gob = OpenContainer(path);
    const std::string before = ReadBinaryFile(path);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored, so going over the limit makes the write fail with an error instead of
    // killing the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // 100000 bytes fits the backup of the roughly 5000-byte archive but not a rebuilt archive that
    // holds the 200000-byte big.bin, so the rebuild's write fails part way.
    limited.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    EXPECT_THROW(gob->AddFile(dir.File("big.bin")), EInOutError);
    // The limit and the handler are restored before any check, so a failed expectation cannot
    // leave them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadBinaryFile(path), before);
    // Neither a backup nor a temporary archive is left after the failed write.
    EXPECT_EQ(DirectoryListing(dir.Path()), (Strings{"a.gob", "big.bin"}));
    EXPECT_EQ(Names(*gob), Strings{"a.txt"});
#endif
}

TEST_F(RebuildTest, DeleteAndRenameInBothLayouts) {
    const std::string older =
        WriteGob("old.gob", {{"a.txt", "a"}, {"b.txt", "bb"}, {"A.TXT", "dup"}});
    auto oldGob = OpenContainer(older);
    // The lookup ignores case, and both a.txt and A.TXT are removed.
    oldGob->DeleteFile("A.txt"); // every entry of the name goes
    EXPECT_EQ(Names(*oldGob), Strings{"b.txt"});
    // Renaming returns the stored name after the older layout shortens it to 8.3.
    EXPECT_EQ(oldGob->RenameFile("B.TXT", "verylongname.text"), "verylong.tex");
    EXPECT_EQ(Names(*oldGob), Strings{"verylong.tex"});
    EXPECT_EQ(Stored(*oldGob, "verylong.tex"), "bb");
    // A change of case alone is allowed: the entry does not clash with itself.
    EXPECT_EQ(oldGob->RenameFile("verylong.tex", "VERYLONG.TEX"), "VERYLONG.TEX"); // case only

    const std::string gob2 =
        WriteGob2("new.gob", {{"3do\\a.3do", "a"}, {"3do\\b.3do", "b"}, {"c.txt", "c"}});
    auto newGob = OpenContainer(gob2);
    // A rename can move an entry into a directory that no entry used before.
    EXPECT_EQ(newGob->RenameFile("c.txt", "docs\\c.txt"), "docs\\c.txt");
    newGob->DeleteFiles({"3do\\a.3do"});
    EXPECT_EQ(Names(*newGob), (Strings{"3do\\b.3do", "docs\\c.txt"}));
    EXPECT_EQ(Stored(*newGob, "docs\\c.txt"), "c");
    newGob->DeleteFiles({"3do\\b.3do", "docs\\c.txt"});
    EXPECT_TRUE(Names(*newGob).empty());
    // Deleting every entry leaves just the 16-byte header, the same as a newly created empty GOB
    // 2.0 archive.
    EXPECT_EQ(ReadBinaryFile(gob2).size(), 16U);
}

TEST_F(RebuildTest, LaterReadsSeeTheNewArchive) {
    const std::string path = WriteGob2("a.gob", {{"x.txt", "old x"}});
    EXPECT_EQ(ReadAll(*OpenFileRead(path + ">x.txt")), "old x");
#ifndef _WIN32
    // Only POSIX replaces a file that is open; Windows refuses while a handle is open.
    auto earlier = OpenFileRead(path + ">x.txt");
#endif
    WriteBinaryFile(dir.File("x.txt"), "the new x, longer");

    auto gob = OpenContainer(path);
    gob->AddFile(dir.File("x.txt"));
    // A read opened after the rebuild sees the new bytes, not a cached copy of the old archive.
    EXPECT_EQ(ReadAll(*OpenFileRead(path + ">x.txt")), "the new x, longer");
#ifndef _WIN32
    EXPECT_EQ(ReadAll(*earlier), "old x"); // opened before: the old bytes
#endif

    // The cached container itself, rebuilt: its listing info stays usable.
    TContainerFile* held = OpenHeldContainer(path);
    held->AddFile(dir.File("x.txt"), "sub");
    EXPECT_EQ(ReadAll(*OpenFileRead(path + ">sub\\x.txt")), "the new x, longer");
    ASSERT_TRUE(held->ChDir("sub"));
    EXPECT_EQ(ReadAll(*held->OpenFilebyFI(held->ListFiles().at(0).Info)), "the new x, longer");
}

TEST_F(RebuildTest, CreateContainerMakesEmptyArchivesAndNeverReplacesAFile) {
    auto created = CreateContainer(dir.File("new.gob"), ckGOB2);
    EXPECT_NE(dynamic_cast<TGOB2Directory*>(created.get()), nullptr);
    auto older = CreateContainer(dir.File("old.gob"), ckGOB);
    EXPECT_NE(dynamic_cast<TGOBDirectory*>(older.get()), nullptr);
    // With the .goo extension, ckGOB still gives a GOB 2.0 archive.
    auto goo = CreateContainer(dir.File("exp.goo"), ckGOB);
    EXPECT_NE(dynamic_cast<TGOB2Directory*>(goo.get()), nullptr);

    WriteBinaryFile(dir.File("taken.gob"), "not mine");
    // An existing file is refused with EInOutError and keeps its bytes.
    test::ExpectMessage<EInOutError>([&] { CreateContainer(dir.File("taken.gob"), ckGOB2); },
                                     "File exists: " + dir.File("taken.gob"));
    EXPECT_EQ(ReadBinaryFile(dir.File("taken.gob")), "not mine");
    test::ExpectMessage<Exception>([&] { CreateContainer(dir.File("a.zip"), ckGOB2); },
                                   dir.File("a.zip") + " is not a container");
    // The refused a.zip was never created, and no other stray files remain.
    EXPECT_EQ(DirectoryListing(dir.Path()),
              (Strings{"exp.goo", "new.gob", "old.gob", "taken.gob"}));
}

} // namespace
} // namespace spindrel
