// The archive writers of both GOB layouts, BackupFile and CopyFileData.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive_fixture.h"
#include "base/exceptions.h"
#include "files/backup_file.h"
#include "files/container_creator.h"
#include "files/copy_file_data.h"
#include "files/disk_file.h"
#include "files/gob_directory.h"
#include "support/case_name.h"
#include "support/expect_message.h"

namespace spindrel {
namespace {

using test::GetInt32LE;
using test::ReadBinaryFile;
using test::WriteBinaryFile;

// A read-only file over bytes, for handing data to a creator.
class TBytesFile : public TFile {
public:
    explicit TBytesFile(std::string bytes) : bytes_(std::move(bytes)) {}
    std::string GetFullName() const override { return "bytes"; }
    std::string GetShortName() const override { return "bytes"; }
    // Clamps the request to the bytes left after position_. Example: with 3 bytes at position 1, a
    // count of 5 gives n = 2. Fseek does not bound the position, so n can be negative past the
    // end. The max(n, 0) guards make that read copy nothing, leave the position alone and return
    // 0.
    std::int32_t Fread(void* buffer, std::int32_t count) override {
        const auto n = std::min<std::int32_t>(count, Fsize() - position_);
        bytes_.copy(static_cast<char*>(buffer), static_cast<std::size_t>(std::max(n, 0)),
                    static_cast<std::size_t>(position_));
        position_ += std::max(n, 0);
        return std::max(n, 0);
    }
    // Any write fails with EInOutError, so a creator that wrote into its source would show up as a
    // test failure rather than quietly changing the data.
    std::int32_t Fwrite(const void*, std::int32_t) override { throw EInOutError("read only"); }
    std::int32_t Fsize() const override { return static_cast<std::int32_t>(bytes_.size()); }
    std::int32_t Fpos() const override { return position_; }
    void Fseek(std::int32_t position) override { position_ = position; }

private:
    std::string bytes_;
    std::int32_t position_ = 0;
};

// Drives a creator in the order it needs: PrepareHeader with every name first, then one AddFile
// per entry in the same order, then Finish. AddingMoreOrFewerFilesThanAnnouncedFails shows that
// Finish throws while fewer files than announced were added.
template <typename Creator>
void WriteArchive(const std::string& path, const std::vector<test::TStoredBytes>& files) {
    Creator creator(path);
    std::vector<std::string> names;
    for (const auto& f : files) {
        names.push_back(f.name);
    }
    creator.PrepareHeader(names);
    for (const auto& f : files) {
        // Each entry gets a fresh TBytesFile at position 0, living only for its AddFile call.
        TBytesFile data(f.bytes);
        creator.AddFile(data);
    }
    creator.Finish();
}

class ArchiveCreatorTest : public ArchiveTest {};

TEST_F(ArchiveCreatorTest, OlderLayoutOfThreeFiles) {
    const std::string path = dir.File("three.gob");
    WriteArchive<TGOBCreator>(path, {{"empty.txt", ""}, {"abc.txt", "abc"}, {"five.bin", "12345"}});
    const std::string bytes = ReadBinaryFile(path);
    // 83 bytes are the 4-byte magic, the 4-byte directory offset, 8 data bytes, the 4-byte count
    // and three 21-byte entries: 4 + 4 + 8 + 4 + 3 * 21.
    ASSERT_EQ(bytes.size(), 83U);
    EXPECT_EQ(bytes.substr(0, 4), "GOB\n");
    // The directory starts at 16, right after the 8 header bytes and the 8 data bytes "abc" +
    // "12345".
    EXPECT_EQ(GetInt32LE(bytes, 4), 16);
    EXPECT_EQ(bytes.substr(8, 8), "abc12345");
    EXPECT_EQ(GetInt32LE(bytes, 16), 3);
    // Entries start at 20 and are 21 bytes apart: a 4-byte offset, a 4-byte size and a 13-byte
    // name field, read here at 20, 41 and 62.
    const std::vector<std::int32_t> offsets = {GetInt32LE(bytes, 20), GetInt32LE(bytes, 41),
                                               GetInt32LE(bytes, 62)};
    // The empty file takes no bytes, so it shares offset 8 with "abc", and "12345" follows at 8 +
    // 3 = 11.
    EXPECT_EQ(offsets, (std::vector<std::int32_t>{8, 8, 11}));
    // The name field is zero after the name.
    EXPECT_EQ(bytes.substr(20 + 8, 13), std::string("empty.txt\0\0\0\0", 13));

    // Reading the file back through TGOBDirectory checks that what the creator wrote parses as the
    // same three entries.
    TGOBDirectory gob(path);
    ASSERT_EQ(gob.GetFiles().size(), 3U);
    EXPECT_EQ(gob.GetFiles()[2].Name, "five.bin");
    EXPECT_EQ(ReadAll(*gob.OpenFile("five.bin")), "12345");
    EXPECT_EQ(gob.GetFileInfo("empty.txt")->Size, 0);
}

TEST_F(ArchiveCreatorTest, Gob2LayoutReadsBackWithNamesAndBytes) {
    const std::string path = dir.File("new.gob");
    // "3do\\mat\\" is 8 characters, so the third name is 8 + 120 = 128 characters, exactly the
    // largest a GOB 2.0 name may be.
    const std::string longest(128, 'n');
    WriteArchive<TGOB2Creator>(
        path,
        {{"3do\\cube.3do", "cube"}, {"readme.txt", ""}, {"3do\\mat\\" + longest.substr(8), "m"}});
    const std::string bytes = ReadBinaryFile(path);
    EXPECT_EQ(bytes.substr(0, 4), "GOB ");
    EXPECT_EQ(GetInt32LE(bytes, 4), 0x14);
    EXPECT_EQ(GetInt32LE(bytes, 8), 0x0C);
    EXPECT_EQ(GetInt32LE(bytes, 12), 3);
    // Byte 16 starts the directory. Its first value is where the data begins: the 16-byte header
    // plus three 136-byte entries, 424.
    EXPECT_EQ(GetInt32LE(bytes, 16), 16 + 3 * 136); // the data follows the directory
    // 424 header and directory bytes plus the data "cube" + "" + "m", 5 bytes, gives 429.
    EXPECT_EQ(bytes.size(), 16U + 3 * 136 + 5);

    TGOB2Directory gob(path);
    ASSERT_EQ(gob.GetFiles().size(), 3U);
    EXPECT_EQ(gob.GetFiles()[0].Name, "3do\\cube.3do");
    EXPECT_EQ(gob.GetFiles()[2].Name, "3do\\mat\\" + longest.substr(8));
    EXPECT_EQ(ReadAll(*gob.OpenFile("3do\\cube.3do")), "cube");
    // The upper-case path finds the lower-case stored name, so lookups ignore case.
    EXPECT_EQ(ReadAll(*gob.OpenFile("3DO\\MAT\\" + longest.substr(8))), "m");
    // The directories come from the stored names: "3do" from cube.3do, "3do\\mat" from the long
    // name, and nothing from the root-level readme.txt.
    EXPECT_EQ(gob.GetDirs(), (std::vector<std::string>{"3do", "3do\\mat"}));
}

TEST_F(ArchiveCreatorTest, EmptyArchivesOfBothLayouts) {
    WriteArchive<TGOBCreator>(dir.File("old.gob"), {});
    // With no files the older layout is the magic, a directory offset of 8 pointing just past the
    // header, and a count of 0, 12 bytes in all.
    EXPECT_EQ(ReadBinaryFile(dir.File("old.gob")), std::string("GOB\n\x08\0\0\0\0\0\0\0", 12));
    WriteArchive<TGOB2Creator>(dir.File("new.gob"), {});
    // The GOB 2.0 layout with no entries is its 16-byte header alone, ending in a count of 0.
    EXPECT_EQ(ReadBinaryFile(dir.File("new.gob")),
              std::string("GOB \x14\0\0\0\x0C\0\0\0\0\0\0\0", 16));
}

// A row of expected ValidateName results per layout; nullptr in a column means that layout refuses
// the name with an Exception.
struct NameCase {
    const char* what;
    const char* name;
    const char* older; // ValidateName of the older layout; nullptr: refused
    const char* gob2;  // of GOB 2.0
};

// The older layout drops any directory part and cuts the stem to 8 and the extension to 3
// characters, splitting at the last dot. Case and punctuation are kept. GOB 2.0 keeps the whole
// name. Both refuse an empty name and a directory with no file name.
const NameCase kNameCases[] = {
    {"long stem and extension", "longfilename.text", "longfile.tex", "longfilename.text"},
    {"no extension", "readme", "readme", "readme"},
    {"several dots", "a.b.c", "a.b.c", "a.b.c"},
    {"case and characters kept", "Mixed Case!.Mat", "Mixed Ca.Mat", "Mixed Case!.Mat"},
    {"directories", "3do\\mat\\x.mat", "x.mat", "3do\\mat\\x.mat"},
    {"only an extension", ".profile", ".pro", ".profile"},
    {"empty", "", nullptr, nullptr},
    {"a directory only", "3do\\", nullptr, nullptr},
};

class ValidateNameTable : public ArchiveTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ValidateNameTable, BothLayouts) {
    const NameCase& c = GetParam();
    const TGOBCreator older(dir.File("a.gob"));
    const TGOB2Creator gob2(dir.File("b.gob"));
    // The refusal quotes the name as passed, directory part included, as in "3do\\".
    const std::string refused = std::string("Not a valid name for a stored file: '") + c.name + "'";
    if (c.older == nullptr) {
        test::ExpectMessage<Exception>([&] { older.ValidateName(c.name); }, refused);
    } else {
        EXPECT_EQ(older.ValidateName(c.name), c.older);
    }
    if (c.gob2 == nullptr) {
        test::ExpectMessage<Exception>([&] { gob2.ValidateName(c.name); }, refused);
    } else {
        EXPECT_EQ(gob2.ValidateName(c.name), c.gob2);
    }
}

INSTANTIATE_TEST_SUITE_P(Creators, ValidateNameTable, ::testing::ValuesIn(kNameCases),
                         test::CaseName<NameCase>);

TEST_F(ArchiveCreatorTest, NamesLongerThanTheirFieldAreRefused) {
    // 125 + 4 = 129 characters, one over the GOB 2.0 limit; substr(1) below is exactly 128 and
    // passes unchanged.
    const std::string name129 = std::string(125, 'x') + "\\a.b";
    TGOB2Creator gob2(dir.File("b.gob"));
    const std::string message =
        "Name too long for a GOB 2.0 archive (more than 128 characters): " + name129;
    test::ExpectMessage<Exception>([&] { gob2.ValidateName(name129); }, message);
    // PrepareHeader checks every name and fails on the second one with the same message
    // ValidateName gives.
    test::ExpectMessage<Exception>([&] { gob2.PrepareHeader({"ok", name129}); }, message);
    EXPECT_EQ(gob2.ValidateName(name129.substr(1)), name129.substr(1));

    TGOBCreator older(dir.File("a.gob"));
    // PrepareHeader refuses a 14-character name outright, although ValidateName would shorten a
    // name for this layout.
    test::ExpectMessage<Exception>([&] { older.PrepareHeader({"fourteen.chars"}); },
                                   "Name too long for the older GOB layout: fourteen.chars");
    older.PrepareHeader({"thirteen.char"}); // fills the field without a terminator
}

// Two names are announced. After one AddFile, Finish throws. The creator still takes the second
// file, and a third AddFile throws.
TEST_F(ArchiveCreatorTest, AddingMoreOrFewerFilesThanAnnouncedFails) {
    TGOBCreator creator(dir.File("a.gob"));
    creator.PrepareHeader({"a", "b"});
    TBytesFile data("x");
    creator.AddFile(data);
    EXPECT_THROW(creator.Finish(), Exception);
    creator.AddFile(data);
    EXPECT_THROW(creator.AddFile(data), Exception);
}

TEST(BackupName, Table) {
    // The extension is replaced by "~" plus its first two characters ("gob" to "~go", "x" to
    // "~x"). A name with no extension gets "~" appended.
    EXPECT_EQ(BackupName("res2.gob"), "res2.~go");
    EXPECT_EQ(BackupName("dir/a.x"), "dir/a.~x");
    EXPECT_EQ(BackupName("readme"), "readme~");
    // The dot in the directory "dir.d" is not taken as an extension.
    EXPECT_EQ(BackupName("dir.d/readme"), "dir.d/readme~");
}

// The backup is a copy: the original stays, an existing backup is overwritten and its path is
// returned. A missing source returns an empty string and creates nothing.
TEST_F(ArchiveCreatorTest, BackupFileReplacesAnOlderBackupAndKeepsTheFile) {
    WriteBinaryFile(dir.File("res2.gob"), "archive");
    WriteBinaryFile(dir.File("res2.~go"), "an older backup");
    EXPECT_EQ(BackupFile(dir.File("res2.gob")), dir.File("res2.~go"));
    EXPECT_EQ(ReadBinaryFile(dir.File("res2.~go")), "archive");
    EXPECT_EQ(ReadBinaryFile(dir.File("res2.gob")), "archive");

    EXPECT_EQ(BackupFile(dir.File("missing.gob")), "");
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.~go")));
}

TEST_F(ArchiveCreatorTest, BackupThatCannotBeMadeLeavesTheFile) {
    WriteBinaryFile(dir.File("res2.gob"), "archive");
    // Writing res2.~go/inside makes res2.~go a directory, so the backup cannot be written there.
    WriteBinaryFile(dir.File("res2.~go/inside"), "a directory in the way");
    EXPECT_THROW(BackupFile(dir.File("res2.gob")), EInOutError);
    EXPECT_EQ(ReadBinaryFile(dir.File("res2.gob")), "archive");
}

TEST_F(ArchiveCreatorTest, CopyFileDataInBlocksAndRefusesAShortSource) {
    std::string big(100000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // i * 7 truncated to a char gives a repeating byte pattern, so bytes copied from the wrong
        // place would not compare equal.
        big[i] = static_cast<char>(i * 7);
    }
    TBytesFile source(big);
    // The copy begins at the source's current position, so the expected bytes start at index 10.
    source.Fseek(10);
    {
        // The inner scope destroys the target before ReadBinaryFile reads the file back.
        const auto target = TDiskFile::CreateWrite(dir.File("copy.bin"));
        target->Fwrite("head", 4);
        CopyFileData(source, *target, 70000);
        // A count of 0 adds nothing to the target.
        CopyFileData(source, *target, 0);
    }
    EXPECT_EQ(ReadBinaryFile(dir.File("copy.bin")), "head" + big.substr(10, 70000));

    TBytesFile shortSource("abc");
    const auto target = TDiskFile::CreateWrite(dir.File("short.bin"));
    // Only 3 of the 5 requested bytes exist. The message names the source by GetFullName and gives
    // the requested count.
    test::ExpectMessage<EInOutError>([&] { CopyFileData(shortSource, *target, 5); },
                                     "Read error: bytes (the file ended before its last 5 bytes)");
    // The target stays empty: none of the 3 available bytes are written when the source falls
    // short.
    EXPECT_EQ(target->Fsize(), 0);
}

} // namespace
} // namespace spindrel
