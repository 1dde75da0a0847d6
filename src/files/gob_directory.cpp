/*
 * Reads the directory of either GOB layout from disk into the container's file list. Each Refresh
 * opens the archive anew, checks the magic and keeps the header bytes. It then reads the entry
 * count and the fixed-size entries one by one through ReadEntries, which turns each entry into a
 * stored name plus an offset and a size. ReplaceFiles swaps in the new list. A damaged directory
 * gives a warning and an empty or shortened list instead of an exception; only a wrong magic
 * throws. The GOB 2.0 reader also records the directories named in its entry paths.
 */
#include "files/gob_directory.h"

#include <cstring>

#include "base/exceptions.h"
#include "base/log.h"
#include "files/container_creator.h"
#include "files/disk_file.h"
#include "files/little_endian.h"

namespace spindrel {

namespace {

constexpr std::int32_t kGobEntrySize = 21;
constexpr std::int32_t kGobNameSize = 13;
constexpr std::int32_t kGob2EntrySize = 136;
constexpr std::int32_t kGob2NameSize = 128;

// The first four bytes as a string ending at the first zero byte.
std::string MagicOf(const unsigned char* header) {
    std::string magic;
    for (int i = 0; i < 4 && header[i] != 0; ++i) {
        magic += static_cast<char>(header[i]);
    }
    return magic;
}

// A name field up to its first zero byte (the whole field if it has none).
std::string NameField(const unsigned char* field, std::int32_t width) {
    // memchr limits the search to the field, so a name that fills the whole field is kept whole
    // and nothing past the field is read.
    const void* zero = std::memchr(field, 0, static_cast<std::size_t>(width));
    const std::size_t length =
        zero == nullptr ? static_cast<std::size_t>(width)
                        : static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - field);
    return std::string(reinterpret_cast<const char*>(field), length);
}

TStoredFile StoredFileOf(const unsigned char* entry, std::int32_t nameWidth) {
    auto info = std::make_unique<TFileInfo>();
    info->Offset = ReadInt32LE(entry);
    info->Size = ReadInt32LE(entry + 4);
    return {NameField(entry + 8, nameWidth), std::move(info)};
}

// Reads up to `count` entries of `entrySize` bytes from the file's position on, one at a
// time, stopping at the end of the file. Warns when fewer than `count` could be read.
template <std::size_t EntrySize>
std::vector<TStoredFile> ReadEntries(TFile& f, const std::string& archive, std::int32_t count,
                                     std::int32_t nameWidth) {
    std::vector<TStoredFile> files;
    std::array<unsigned char, EntrySize> entry{};
    const auto entrySize = static_cast<std::int32_t>(EntrySize);
    // A negative count never enters the loop. A count of 5 with room for only 3 whole entries
    // stops at 3, and the check below warns "3 of 5".
    while (static_cast<std::int64_t>(files.size()) < count &&
           f.Fread(entry.data(), entrySize) == entrySize) {
        files.push_back(StoredFileOf(entry.data(), nameWidth));
    }
    if (static_cast<std::int64_t>(files.size()) != count) {
        LogMessage(mkWarning, "Damaged archive " + archive + ": " + std::to_string(files.size()) +
                                  " of " + std::to_string(count) + " directory entries read");
    }
    return files;
}

void WarnDirectoryOutside(const std::string& archive) {
    LogMessage(mkWarning, "Damaged archive " + archive + ": its directory lies outside the file");
}

} // namespace

TGOBDirectory::TGOBDirectory(const std::string& path) : TContainerFile(path) {
    Refresh();
}

void TGOBDirectory::Refresh() {
    const std::string name = GetFullName();
    const auto f = TDiskFile::CreateRead(name);
    std::array<unsigned char, 8> header{};
    const std::int32_t got = f->Fread(header.data(), static_cast<std::int32_t>(header.size()));
    // A short read leaves the rest of the header zeroed, so a file that holds only "GOB\n" passes
    // this check and is caught by the got < 8 test below.
    if (MagicOf(header.data()) != "GOB\n") {
        throw Exception(name + " is not a GOB file");
    }
    Header = header;
    const std::int32_t directory = ReadInt32LE(header.data() + 4);
    std::array<unsigned char, 4> countField{};
    // The offset may equal the file's size; the count read that follows then fails and warns the
    // same way.
    if (got < 8 || directory < 0 || directory > f->Fsize()) {
        WarnDirectoryOutside(name);
        ReplaceFiles({});
        return;
    }
    f->Fseek(directory);
    if (f->Fread(countField.data(), 4) != 4) {
        WarnDirectoryOutside(name);
        ReplaceFiles({});
        return;
    }
    const std::int32_t count = ReadInt32LE(countField.data());
    ReplaceFiles(ReadEntries<kGobEntrySize>(*f, name, count, kGobNameSize));
}

TGOB2Directory::TGOB2Directory(const std::string& path) : TContainerFile(path) {
    Refresh();
}

std::unique_ptr<TContainerCreator>
TGOBDirectory::GetContainerCreator(const std::string& path) const {
    return std::make_unique<TGOBCreator>(path);
}

std::unique_ptr<TContainerCreator>
TGOB2Directory::GetContainerCreator(const std::string& path) const {
    return std::make_unique<TGOB2Creator>(path);
}

int TGOB2Directory::GetColWidth(int column) const {
    return column == 0 ? 31 : TContainerFile::GetColWidth(column);
}

void TGOB2Directory::Refresh() {
    const std::string name = GetFullName();
    const auto f = TDiskFile::CreateRead(name);
    std::array<unsigned char, 16> header{};
    const std::int32_t got = f->Fread(header.data(), static_cast<std::int32_t>(header.size()));
    if (MagicOf(header.data()) != "GOB ") {
        throw Exception(name + " is not a GOB 2.0 file");
    }
    Header = header;
    // This is checked after the magic because the magic alone can be read from a file shorter than
    // the 16-byte header.
    if (got < 16) {
        WarnDirectoryOutside(name);
        ReplaceFiles({});
        return;
    }
    const std::int32_t count = ReadInt32LE(header.data() + 12);
    std::vector<TStoredFile> files = ReadEntries<kGob2EntrySize>(*f, name, count, kGob2NameSize);
    for (const auto& stored : files) {
        // The directory that directly holds the file: up to its last `\` or `:`, without the
        // trailing `\`.
        const std::size_t sep = stored.Name.find_last_of("\\:");
        if (sep == std::string::npos) {
            continue;
        }
        // For "3do\mat\x.mat" the directory is "3do\mat". A name "c:x.mat" keeps "c:". A name that
        // starts with `\` gives an empty directory and is skipped.
        std::string dir = stored.Name.substr(0, sep + 1);
        if (dir.back() == '\\') {
            dir.pop_back();
        }
        if (!dir.empty()) {
            AddDir(dir);
        }
    }
    ReplaceFiles(std::move(files));
}

} // namespace spindrel
