/*
 * Builds the two GOB archive layouts as byte strings in memory, with little-endian field helpers
 * and position helpers that let tests overwrite fields of a built archive. MakeGOB appends the
 * stored bytes first, then patches the directory offset at position 4 once the end of the data is
 * known, and appends the directory there. MakeGOB2 computes every data offset up front from the
 * fixed 136-byte entry size, writes the directory, then appends the data in the same order. Every
 * integer goes through PutInt32LE, and every name goes through NameField to a fixed width.
 */
#include "support/gob_writer.h"

#include <algorithm>

namespace spindrel::test {

namespace {

void AppendInt32LE(std::string& bytes, std::int32_t value) {
    PutInt32LE(bytes, bytes.size(), value);
}

// `name` cut or zero-padded to exactly `width` bytes.
std::string NameField(const std::string& name, std::size_t width) {
    // Names are cut to the field, then zero-padded: "a.mat" in a 13-byte field becomes its 5 bytes
    // followed by 8 NULs.
    std::string field = name.substr(0, std::min(name.size(), width));
    field.resize(width, '\0');
    return field;
}

} // namespace

void PutInt32LE(std::string& bytes, std::size_t pos, std::int32_t value) {
    // The string grows with zero bytes when the field would run past its end, so writing at
    // bytes.size() appends; this is how AppendInt32LE works.
    if (bytes.size() < pos + 4) {
        bytes.resize(pos + 4, '\0');
    }
    // The value is converted to unsigned first so the shifts are well defined for negatives: -1 is
    // written as FF FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        // The least significant byte comes first, so 0x14 is written as 14 00 00 00.
        bytes[pos + i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
    }
}

std::int32_t GetInt32LE(const std::string& bytes, std::size_t pos) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Going through unsigned char stops bytes above 0x7F from sign-extending; at() throws
        // std::out_of_range when fewer than 4 bytes remain at pos.
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(pos + i)))
                << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

std::string MakeGOB(const std::vector<TStoredBytes>& files) {
    std::string gob = "GOB\n";
    // This is the placeholder at kGobDirOffsetPos, so the first stored file starts at 8.
    AppendInt32LE(gob, 0); // directory offset, filled in below
    std::vector<std::int32_t> offsets;
    for (const auto& file : files) {
        // Each offset is taken before the file's bytes are appended. For files of 3 and 5 bytes,
        // the offsets are 8 and 11.
        offsets.push_back(static_cast<std::int32_t>(gob.size()));
        gob += file.bytes;
    }
    // The directory begins right after the data. For the 3- and 5-byte example, it begins at 16.
    PutInt32LE(gob, kGobDirOffsetPos, static_cast<std::int32_t>(gob.size()));
    AppendInt32LE(gob, static_cast<std::int32_t>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        AppendInt32LE(gob, offsets[i]);
        AppendInt32LE(gob, static_cast<std::int32_t>(files[i].bytes.size()));
        // Each entry is 4 + 4 + 13 = 21 bytes, matching kGobEntrySize.
        gob += NameField(files[i].name, 13);
    }
    return gob;
}

std::string MakeGOB2(const std::vector<TStoredBytes>& files) {
    std::string gob = "GOB ";
    // These two fixed words are written as given; the entry count follows them at kGob2CountPos
    // (12).
    AppendInt32LE(gob, 0x14);
    AppendInt32LE(gob, 0x0C);
    AppendInt32LE(gob, static_cast<std::int32_t>(files.size()));
    // The data starts after all entries: for two files, 16 + 136 × 2 = 288.
    auto offset = static_cast<std::int32_t>(kGob2EntriesPos + kGob2EntrySize * files.size());
    for (const auto& file : files) {
        AppendInt32LE(gob, offset);
        AppendInt32LE(gob, static_cast<std::int32_t>(file.bytes.size()));
        gob += NameField(file.name, 128);
        // The offset is a running total, so each file's data directly follows the previous one's.
        // The data loop below must append in the same order for these offsets to hold.
        offset += static_cast<std::int32_t>(file.bytes.size());
    }
    for (const auto& file : files) {
        gob += file.bytes;
    }
    return gob;
}

std::size_t GobCountPos(const std::string& gob) {
    return static_cast<std::size_t>(GetInt32LE(gob, kGobDirOffsetPos));
}

std::size_t GobEntryPos(const std::string& gob, std::size_t index) {
    // The 4-byte count is skipped; entry 2 then sits at the directory offset + 4 + 42.
    return GobCountPos(gob) + 4 + kGobEntrySize * index;
}

std::size_t Gob2EntryPos(std::size_t index) {
    // No archive is needed, because GOB 2.0 entries start at the fixed position 16: entry 1 is at
    // 152.
    return kGob2EntriesPos + kGob2EntrySize * index;
}

} // namespace spindrel::test
