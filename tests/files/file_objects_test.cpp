// TDiskFile, TSubFile and the resolution of Windows-style disk paths.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/exceptions.h"
#include "files/disk_file.h"
#include "files/disk_path.h"
#include "files/sub_file.h"
#include "support/expect_message.h"
#include "support/temp_dir.h"

namespace spindrel {
namespace {

using test::TTempDir;
using test::WriteBinaryFile;

// Reads at most 1000 bytes from the current position and trims to the count Fread returns. The
// files here are far shorter.
std::string ReadRest(TFile& file) {
    std::string bytes(1000, '\0');
    const std::int32_t got = file.Fread(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

TEST(DiskFile, ReadSeekSizeAndNames) {
    TTempDir dir;
    WriteBinaryFile(dir.File("sub/Data.bin"), "0123456789");
    // The file is written with `/` but opened with `\`, so CreateRead accepts Windows separators
    // and GetFullName keeps the path as given.
    const std::string path = dir.Dir() + "sub\\Data.bin";
    auto file = TDiskFile::CreateRead(path);
    EXPECT_EQ(file->GetFullName(), path);
    EXPECT_EQ(file->GetShortName(), "Data.bin");
    EXPECT_EQ(file->Fsize(), 10);
    char four[4];
    EXPECT_EQ(file->Fread(four, 4), 4);
    EXPECT_EQ(file->Fpos(), 4);
    file->Fseek(8);
    EXPECT_EQ(ReadRest(*file), "89"); // a short read at the end is no error
    // Seeking past the end is allowed, and the read there gives nothing.
    file->Fseek(20);
    EXPECT_EQ(ReadRest(*file), "");
    // A negative position raises instead of clamping to zero.
    EXPECT_THROW(file->Fseek(-1), EInOutError);
    // Opened for reading only.
    EXPECT_THROW(file->Fwrite("x", 1), EInOutError);
}

TEST(DiskFile, WriteCreatesAndTruncates) {
    TTempDir dir;
    WriteBinaryFile(dir.File("w.bin"), "old content");
    {
        // CreateWrite truncates an existing file: size 0 before anything is written.
        auto file = TDiskFile::CreateWrite(dir.File("w.bin"));
        EXPECT_EQ(file->Fsize(), 0);
        EXPECT_EQ(file->Fwrite("new", 3), 3);
        // The write handle also reads, so the bytes can be checked before the scope ends.
        file->Fseek(0);
        EXPECT_EQ(ReadRest(*file), "new");
    }
    // Checked on disk after the handle's scope has ended: only "new" remains, nothing of "old
    // content".
    EXPECT_EQ(test::ReadBinaryFile(dir.File("w.bin")), "new");
    std::filesystem::create_directory(dir.File("folder"));
    // A directory is refused for writing with the same "Not a file" message as for reading.
    test::ExpectMessage<EInOutError>([&] { TDiskFile::CreateWrite(dir.File("folder")); },
                                     "Not a file: " + dir.File("folder"));
}

// A missing parent directory gives the same message as a missing file. An empty path gives the
// message with nothing after the colon.
TEST(DiskFile, OpenFailuresNameTheFailureAndThePath) {
    TTempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {dir.File("missing.txt"), "File not found: " + dir.File("missing.txt")},
        {dir.File("nodir/missing.txt"), "File not found: " + dir.File("nodir/missing.txt")},
        {dir.File("folder"), "Not a file: " + dir.File("folder")},
        {"", "File not found: "},
    };
    for (const auto& c : cases) {
        test::ExpectMessage<EInOutError>([&] { TDiskFile::CreateRead(c.path); }, c.message);
    }
}

// Game data copied from Windows: `\` separators and letter case that does not match.
TEST(DiskPath, FindsNamesWithoutRegardToCase) {
    TTempDir dir;
    WriteBinaryFile(dir.File("3do/Mat/Red.MAT"), "red");
    WriteBinaryFile(dir.File("Sound/a.wav"), "wav");
    const struct {
        std::string given;
        std::string found; // relative to the temp dir; empty: not found
    } cases[] = {
        {"3do/Mat/Red.MAT", "3do/Mat/Red.MAT"},
        {"3DO\\MAT\\red.mat", "3do/Mat/Red.MAT"},
        {"3do\\mat\\", "3do/Mat/"},
        {"SOUND\\A.WAV", "Sound/a.wav"},
        {"sound\\b.wav", ""},
        {"3do\\none\\red.mat", ""},
    };
    for (const auto& c : cases) {
        // On other systems each step is matched to its spelling on disk and `\` becomes `/`. A
        // trailing separator stays, as in "3do\\mat\\".
        const std::string resolved = ResolveDiskPath(dir.Dir() + c.given);
        if (c.found.empty()) {
            // For names not found, only non-existence is checked, not the spelling returned.
            EXPECT_FALSE(std::filesystem::exists(resolved)) << c.given;
        } else {
#ifdef _WIN32
            // Windows finds the file itself, whatever the spelling: the path stays as given.
            EXPECT_EQ(resolved, dir.Dir() + c.given) << c.given;
            EXPECT_TRUE(std::filesystem::exists(resolved)) << c.given;
#else
            EXPECT_EQ(resolved, dir.Dir() + c.found) << c.given;
#endif
        }
    }
    // DiskFileExists resolves the path the same way before checking.
    EXPECT_TRUE(DiskFileExists(dir.Dir() + "3DO\\MAT\\RED.MAT"));
    EXPECT_FALSE(DiskFileExists(dir.Dir() + "3do\\mat")); // a directory is no file
    // An empty path counts as no file.
    EXPECT_FALSE(DiskFileExists(""));
}

TEST(DiskPath, ExactSpellingWinsOverCaseFoldedOnes) {
#ifdef _WIN32
    GTEST_SKIP() << "not for Windows: names that differ only in case cannot live side by side "
                    "on its file systems";
#endif
    TTempDir dir;
    WriteBinaryFile(dir.File("a.txt"), "lower");
    WriteBinaryFile(dir.File("A.TXT"), "upper");
    WriteBinaryFile(dir.File("B.txt"), "first");
    WriteBinaryFile(dir.File("b.TXT"), "second");
    // When one entry matches exactly, it wins over the other that differs only in case.
    EXPECT_EQ(ResolveDiskPath(dir.Dir() + "A.TXT"), dir.Dir() + "A.TXT");
    EXPECT_EQ(ResolveDiskPath(dir.Dir() + "a.txt"), dir.Dir() + "a.txt");
    // Several folded matches, none exact: the first in byte order.
    EXPECT_EQ(ResolveDiskPath(dir.Dir() + "b.txt"), dir.Dir() + "B.txt");
}

TEST(SubFile, ShowsTheStoredBytesAtPositionZero) {
    TTempDir dir;
    WriteBinaryFile(dir.File("a.gob"), "HEADERabcdefNEXT");
    // Arguments are archive, stored name, offset and size. With offset 6 and size 6 the stored
    // bytes are "abcdef", between "HEADER" and "NEXT".
    TSubFile file(dir.File("a.gob"), "3do\\mat\\x.mat", 6, 6);
    EXPECT_EQ(file.GetFullName(), dir.File("a.gob") + ">3do\\mat\\x.mat");
    EXPECT_EQ(file.GetShortName(), "x.mat");
    EXPECT_EQ(file.Fsize(), 6);
    // Positions count from the stored file's start, not from the archive's.
    EXPECT_EQ(file.Fpos(), 0);
    char two[2];
    EXPECT_EQ(file.Fread(two, 2), 2);
    EXPECT_EQ(file.Fpos(), 2);
    file.Fseek(0);
    EXPECT_EQ(file.Fpos(), 0);
    // Reads stop at the end of the stored file, not at the end of the archive.
    EXPECT_EQ(ReadRest(file), "abcdef");
    EXPECT_THROW(file.Fwrite("x", 1), EInOutError);
    EXPECT_THROW(file.Fseek(-1), EInOutError);
}

// Directory entries pointing (partly) outside the archive give the bytes that exist.
TEST(SubFile, EntriesOutsideTheArchiveGiveTheBytesThatExist) {
    TTempDir dir;
    WriteBinaryFile(dir.File("a.gob"), "0123456789");
    const struct {
        std::int32_t offset;
        std::int32_t size;
        std::string bytes;
    } cases[] = {
        {2, 3, "234"},
        {8, 100, "89"},
        {10, 5, ""},
        {11, 5, ""},
        {-4, 8, ""},
        {3, -1, ""},
        {0x7FFFFFF0, 0x7FFFFFFF, ""},
        {5, 0x7FFFFFFF, "56789"},
    };
    for (const auto& c : cases) {
        TSubFile file(dir.File("a.gob"), "x", c.offset, c.size);
        // Fsize reports the cut size, not the size the entry claims.
        EXPECT_EQ(file.Fsize(), static_cast<std::int32_t>(c.bytes.size())) << c.offset;
        EXPECT_EQ(ReadRest(file), c.bytes) << c.offset;
    }
}

TEST(SubFile, OutlivesNothingButItsOwnHandle) {
    TTempDir dir;
    WriteBinaryFile(dir.File("a.gob"), "0123456789");
    // A missing archive raises when the object is built, not at the first read.
    EXPECT_THROW(TSubFile(dir.File("missing.gob"), "x", 0, 1), EInOutError);
    // Two stored files of one archive, each with its own position.
    TSubFile first(dir.File("a.gob"), "x", 0, 5);
    TSubFile second(dir.File("a.gob"), "y", 5, 5);
    char c;
    first.Fread(&c, 1);
    EXPECT_EQ(ReadRest(second), "56789");
    // first reads one byte, then second reads all of "56789"; first then continues from its own
    // position with "1234".
    EXPECT_EQ(ReadRest(first), "1234");
}

} // namespace
} // namespace spindrel
