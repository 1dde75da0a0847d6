/*
 * Builds GOB archives in two layouts from a list of named byte strings, checking each name against
 * its directory field. The older layout writes the file data first and patches the directory
 * offset in afterwards. GOB 2.0 works out every data offset up front from the entry count, so its
 * directory comes before the data.
 */
#include "gob_files.h"

#include <cstdint>
#include <stdexcept>

#include "bytes.h"

namespace spindrel::samples {

namespace {

void CheckName(const std::string& name, std::size_t field) {
    // A name exactly as long as the field is accepted and fills the field with no terminating
    // zero.
    if (name.empty() || name.size() > field) {
        throw std::invalid_argument("the name '" + name + "' does not fit the archive");
    }
}

} // namespace

std::string MakeOldGOB(const std::vector<TStoredFile>& files) {
    std::string gob = "GOB\n";
    AppendInt32LE(gob, 0); // the directory offset, known once the data is in
    std::vector<std::int32_t> offsets;
    for (const TStoredFile& file : files) {
        CheckName(file.name, 13);
        // Offsets count from the start of the archive: with one 10-byte file, the file lies at 8
        // and the directory at 18.
        offsets.push_back(static_cast<std::int32_t>(gob.size()));
        gob += file.bytes;
    }
    std::string offset;
    AppendInt32LE(offset, static_cast<std::int32_t>(gob.size()));
    // Overwrites the zero placeholder in bytes 4 to 7 with the directory offset.
    gob.replace(4, 4, offset);
    AppendInt32LE(gob, static_cast<std::int32_t>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        AppendInt32LE(gob, offsets[i]);
        AppendInt32LE(gob, static_cast<std::int32_t>(files[i].bytes.size()));
        AppendField(gob, files[i].name, 13);
    }
    return gob;
}

std::string MakeGOB2(const std::vector<TStoredFile>& files) {
    std::string gob = "GOB ";
    AppendInt32LE(gob, 0x14);
    AppendInt32LE(gob, 0x0C);
    AppendInt32LE(gob, static_cast<std::int32_t>(files.size()));
    // The header takes 16 bytes and each entry 136, so with two files the data starts at 288.
    auto offset = static_cast<std::int32_t>(16 + 136 * files.size());
    for (const TStoredFile& file : files) {
        CheckName(file.name, 128);
        AppendInt32LE(gob, offset);
        AppendInt32LE(gob, static_cast<std::int32_t>(file.bytes.size()));
        AppendField(gob, file.name, 128);
        offset += static_cast<std::int32_t>(file.bytes.size());
    }
    for (const TStoredFile& file : files) {
        gob += file.bytes;
    }
    return gob;
}

} // namespace spindrel::samples
