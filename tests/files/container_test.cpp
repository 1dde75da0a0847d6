// Container directories: listing, ChDir, lookups, change detection, and both GOB layouts.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "archive_fixture.h"
#include "base/exceptions.h"
#include "files/gob_directory.h"
#include "support/expect_message.h"

namespace spindrel {
namespace {

using test::TStoredBytes;

// Keeps the listing's order, so the comparisons below also check order.
std::vector<std::string> Names(const std::vector<TListedFile>& files) {
    std::vector<std::string> names;
    for (const auto& f : files) {
        names.push_back(f.Name);
    }
    return names;
}

using Strings = std::vector<std::string>;

// Moves the file's time stamp on, so that a rewrite is seen even on a file system with
// coarse time stamps.
void MarkRewritten(const std::string& path) {
    // step grows with every call, so each mark moves the time further: +5 s, then +10 s on top. A
    // second rewrite of the same file therefore never lands on the stamp of the first.
    static int step = 0;
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                               std::chrono::seconds(5 * ++step));
}

class ContainerTest : public ArchiveTest {};

TEST_F(ContainerTest, ListsOneDirectoryAtATime) {
    auto gob = OpenContainer(WriteGob2(
        "a.gob",
        {{"3do\\a.3do", "A"}, {"3do\\mat\\b.mat", "B"}, {"c.dat", "C"}, {"x\\y\\deep.txt", "D"}}));
    // Dirs holds each directory that directly holds a file, as a full stored path. x appears only
    // as part of x\\y.
    EXPECT_EQ(gob->GetDirs(), (Strings{"3do", "3do\\mat", "x\\y"}));
    // Root: x holds only a subdirectory, so it is no entry of Dirs and is not listed.
    EXPECT_EQ(Names(gob->ListFiles()), Strings{"c.dat"});
    EXPECT_EQ(gob->ListDirs(), Strings{"3do"});
    // ChDir only accepts entries of Dirs; a refused ChDir leaves the current directory unchanged.
    EXPECT_FALSE(gob->ChDir("x"));
    EXPECT_EQ(gob->GetCurDir(), "");

    ASSERT_TRUE(gob->ChDir("3do"));
    EXPECT_EQ(Names(gob->ListFiles()), Strings{"a.3do"});
    // ListDirs gives the next path step below the current directory, here "mat" from "3do\\mat".
    EXPECT_EQ(gob->ListDirs(), Strings{"mat"});

    ASSERT_TRUE(gob->ChDir("3DO\\MAT")); // any case; kept as given
    EXPECT_EQ(gob->GetCurDir(), "3DO\\MAT");
    EXPECT_EQ(Names(gob->ListFiles()), Strings{"b.mat"});
    EXPECT_EQ(gob->ListDirs(), Strings{});
    // The listed entry's Info equals what GetFileInfo returns for the full stored name, even with
    // the current directory spelled in upper case.
    EXPECT_EQ(gob->ListFiles()[0].Info, gob->GetFileInfo("3do\\mat\\b.mat"));

    EXPECT_FALSE(gob->ChDir("mat")); // no relative steps
    EXPECT_EQ(gob->GetCurDir(), "3DO\\MAT");
    // An empty name goes back to the root.
    EXPECT_TRUE(gob->ChDir(""));
    EXPECT_EQ(Names(gob->ListFiles()), Strings{"c.dat"});
}

// The two stored names differ only in case. Every lookup lands on the first, so the size is 5, the
// length of "first".
TEST_F(ContainerTest, LooksNamesUpWithoutRegardToCaseAndTheFirstWins) {
    auto gob = OpenContainer(
        WriteGob2("a.gob", {{"Dir\\Same.txt", "first"}, {"dir\\same.TXT", "second"}}));
    EXPECT_TRUE(gob->FileExists("DIR\\SAME.TXT"));
    // Names are full stored paths; a bare file name is not looked for in subdirectories.
    EXPECT_FALSE(gob->FileExists("same.txt"));
    EXPECT_EQ(gob->GetFileInfo("dir\\same.txt")->Size, 5);
    EXPECT_EQ(gob->GetFileInfo("nothing"), nullptr);
    EXPECT_EQ(ReadAll(*gob->OpenFile("dir\\same.txt")), "first");
    EXPECT_EQ(gob->GetDirs(), Strings{"Dir"}); // each directory once, without regard to case
}

TEST_F(ContainerTest, OpenErrors) {
    auto gob = OpenContainer(WriteGob("a.gob", {{"a.txt", "abc"}}));
    // A default TFileInfo that belongs to no archive, for the lookup by info to reject.
    const TFileInfo stranger;
    const struct {
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {[&] { gob->OpenFile("b.txt"); }, "File not found: b.txt"},
        {[&] { gob->OpenFile("a.txt", true); }, "Cannot write file inside container: a.txt"},
        {[&] { gob->OpenFilebyFI(&stranger); }, "OpenFileByFI: Cannot find file"},
    };
    for (const auto& c : cases) {
        test::ExpectMessage<Exception>(c.call, c.message);
    }
}

TEST_F(ContainerTest, ColumnsAndNames) {
    auto gob = OpenContainer(WriteGob("old.gob", {{"a.txt", "abc"}}));
    auto gob2 = OpenContainer(WriteGob2("new.gob", {{"a.txt", "abc"}}));
    // The older layout shows two columns, Name and Size; indices beyond them give an empty name.
    EXPECT_EQ(gob->ColumnCount(), 2);
    EXPECT_EQ(gob->GetColName(0), "Name");
    EXPECT_EQ(gob->GetColName(1), "Size");
    EXPECT_EQ(gob->GetColName(2), "");
    EXPECT_EQ(gob->GetColWidth(0), 13);
    // Any column other than the name column is 10 wide, index 5 included.
    EXPECT_EQ(gob->GetColWidth(5), 10);
    // The name column is 13 wide in the older layout and 31 in GOB 2.0.
    EXPECT_EQ(gob2->GetColWidth(0), 31);
    EXPECT_EQ(gob2->GetColWidth(1), 10);
    EXPECT_EQ(gob->GetFullName(), dir.File("old.gob"));
    EXPECT_EQ(gob->GetShortName(), "old.gob");
    EXPECT_EQ(gob->GetFileInfo("a.txt")->GetString(1), "3");
    // Column 1 gives the size as text, "3" for "abc". Column 0 gives nothing here, since the name
    // is read from Name.
    EXPECT_EQ(gob->GetFileInfo("a.txt")->GetString(0), "");
}

TEST_F(ContainerTest, RewrittenArchiveIsReReadAndOpenFilebyFIRefuses) {
    const std::string path = WriteGob2("a.gob", {{"old.txt", "old"}});
    auto gob = OpenContainer(path);
    // This info comes from the tables read before the rewrite below.
    const TFileInfo* info = gob->GetFileInfo("old.txt");
    EXPECT_EQ(ReadAll(*gob->OpenFilebyFI(info)), "old");

    test::WriteBinaryFile(path, test::MakeGOB2({{"new\\new.txt", "fresh"}, {"b.txt", "b"}}));
    // Without moving the time stamp, a rewrite within the file system's time resolution could go
    // unseen.
    MarkRewritten(path);

    // OpenFilebyFI sees the changed file and refuses rather than read at the old offsets.
    test::ExpectMessage<Exception>([&] { gob->OpenFilebyFI(info); },
                                   "File has be changed! reload.");
    // ListFiles notices the change and reads the tables again, so the old entry is gone and the
    // new layout shows.
    EXPECT_EQ(Names(gob->ListFiles()), Strings{"b.txt"});
    EXPECT_EQ(gob->ListDirs(), Strings{"new"});
    EXPECT_EQ(ReadAll(*gob->OpenFile("new\\new.txt")), "fresh");
    // The change is never re-recorded: OpenFilebyFI keeps refusing.
    EXPECT_THROW(gob->OpenFilebyFI(gob->GetFileInfo("b.txt")), Exception);
}

// A re-read that fails (the archive replaced by something else, or removed) raises and
// leaves the tables as they were; a later good archive is read again.
TEST_F(ContainerTest, FailedReReadKeepsTheTables) {
    const std::string path = WriteGob2("a.gob", {{"3do\\old.txt", "old"}});
    auto gob = OpenContainer(path);
    // Replaced by bytes that are no archive; the next call that checks for changes tries to
    // re-read.
    test::WriteBinaryFile(path, "no longer an archive");
    MarkRewritten(path);
    // The re-read is started by ListFiles and fails with the layout check's message.
    test::ExpectMessage<Exception>([&] { gob->ListFiles(); }, path + " is not a GOB 2.0 file");
    std::filesystem::remove(path);
    // The tables still name the file, but its bytes cannot be read once the archive is gone from
    // disk.
    EXPECT_THROW(gob->OpenFile("3do\\old.txt"), EInOutError);
    EXPECT_TRUE(gob->FileExists("3do\\old.txt"));
    EXPECT_EQ(gob->GetDirs(), Strings{"3do"});
    // The old directory list still serves ChDir, and the current directory survives the later
    // successful re-read.
    ASSERT_TRUE(gob->ChDir("3do"));

    test::WriteBinaryFile(path, test::MakeGOB2({{"3do\\new.txt", "new"}}));
    MarkRewritten(path);
    // After a good archive appears again, the re-read succeeds and lists the new file of the
    // current directory 3do.
    EXPECT_EQ(Names(gob->ListFiles()), Strings{"new.txt"});
    EXPECT_FALSE(gob->FileExists("3do\\old.txt"));
}

TEST_F(ContainerTest, FreeLeavesHeldContainersAlone) {
    auto held = OpenContainer(WriteGob("a.gob", {{"a.txt", "abc"}}));
    held->Held = true;
    // With Held set, FreeUnlessHeld frees nothing and leaves the caller's pointer set.
    FreeUnlessHeld(held);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(ReadAll(*held->OpenFile("a.txt")), "abc");
    held->Held = false;
    // Once unheld, the container is freed and the caller's pointer is cleared.
    FreeUnlessHeld(held);
    EXPECT_EQ(held, nullptr);
}

// A stored file stays readable after its directory object is gone.
TEST_F(ContainerTest, StoredFileOutlivesItsContainer) {
    auto gob = OpenContainer(WriteGob("a.gob", {{"a.txt", "abc"}}));
    // The name is asked for in upper case, and the full name keeps it as asked, not as stored.
    auto file = gob->OpenFile("A.TXT");
    FreeUnlessHeld(gob);
    EXPECT_EQ(file->GetFullName(), dir.File("a.gob") + ">A.TXT");
    // The stored file reads on its own after the container is freed.
    EXPECT_EQ(ReadAll(*file), "abc");
}

TEST_F(ContainerTest, OlderLayout) {
    // An archive with no entries opens with empty tables.
    auto empty = OpenContainer(WriteGob("empty.gob", {}));
    EXPECT_TRUE(empty->GetFiles().empty());
    EXPECT_TRUE(empty->ListFiles().empty());

    auto gob = OpenContainer(
        WriteGob("a.gob", {{"a.txt", "abc"}, {"thirteen.char", "13"}, {"", "nameless"}}));
    ASSERT_EQ(gob->GetFiles().size(), 3u);
    EXPECT_EQ(gob->GetFiles()[1].Name, "thirteen.char"); // fills the field, no terminator
    EXPECT_EQ(ReadAll(*gob->OpenFile("thirteen.char")), "13");
    // The older layout yields no directories even for names that could hold them.
    EXPECT_TRUE(gob->GetDirs().empty());
    EXPECT_EQ(Names(gob->ListFiles()), (Strings{"a.txt", "thirteen.char", ""}));
    // These names produce no messages in the sink.
    EXPECT_TRUE(sink.lines.Lines().empty());
}

TEST_F(ContainerTest, Gob2Names) {
    // 2 + 126 = 128 characters, stored and read back whole.
    const std::string name128 = "d\\" + std::string(126, 'n');
    auto gob = OpenContainer(WriteGob2("a.gob", {{"3do\\key\\walk.key", "w"},
                                                 {"3do\\key\\run.key", "r"},
                                                 {"readme.txt", "t"},
                                                 {name128, "long"},
                                                 {"\\rooted.txt", "r"}}));
    // A name starting with `\` gives no empty directory name.
    EXPECT_EQ(gob->GetDirs(), (Strings{"3do\\key", "d"}));
    EXPECT_EQ(gob->ListDirs(), Strings{"d"});
    EXPECT_EQ(gob->GetFiles()[3].Name, name128);
    EXPECT_EQ(ReadAll(*gob->OpenFile(name128)), "long");
}

} // namespace
} // namespace spindrel
