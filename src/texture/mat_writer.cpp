/*
 * Builds MAT files in memory in the layout TMAT reads: a 76-byte header with the kind word at
 * offset 8 and the record count at 12, then either a 24-byte colour record or a 40-byte texture
 * record, a 24-byte texture header and the levels' pixels. Header writes the fields common to both
 * kinds, and the two public functions validate and append the rest.
 */
#include "texture/mat_writer.h"

#include <algorithm>

#include "base/exceptions.h"

namespace spindrel {

namespace {

constexpr std::size_t kHeaderBytes = 76;
constexpr std::size_t kRecordBytes = 40;
constexpr std::size_t kColorRecordBytes = 24;
constexpr std::uint32_t kColorKind = 0;
constexpr std::uint32_t kTextureKind = 2;
// A cel record's kind: a texture.
constexpr std::uint32_t kTextureRecord = 8;

// Least significant byte first, e.g. 0x12345678 appends 78 56 34 12.
void AppendUInt32LE(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFFU));
    }
}

std::string Header(std::uint32_t kind) {
    std::string mat = "MAT ";
    AppendUInt32LE(mat, 0x32); // version
    AppendUInt32LE(mat, kind);
    AppendUInt32LE(mat, 1);                           // records
    AppendUInt32LE(mat, kind == kColorKind ? 0 : 1); // textures
    AppendUInt32LE(mat, 0);                           // no transparency
    AppendUInt32LE(mat, 8);                           // bits per pixel
    // Seven 4-byte fields fill 28 bytes, and the rest of the 76 is zeros.
    mat.resize(kHeaderBytes, '\0');
    return mat;
}

} // namespace

std::string ColorMATBytes(std::uint8_t index) {
    std::string mat = Header(kColorKind);
    AppendUInt32LE(mat, 0); // the record's kind: a colour
    // Writing the index as a 32-bit value puts it at byte 4 of the record, where TMAT reads it.
    // Padding brings the whole file to 100 bytes.
    AppendUInt32LE(mat, index);
    mat.resize(kHeaderBytes + kColorRecordBytes, '\0');
    return mat;
}

std::string TextureMATBytes(const std::vector<TMATLevel>& levels) {
    if (levels.empty()) {
        throw Exception("A texture MAT needs at least one level");
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const TMATLevel& level = levels[i];
        if (level.Width < 1 || level.Height < 1 || level.Width > 65535 || level.Height > 65535) {
            throw Exception("A MAT level cannot be " + std::to_string(level.Width) + " x " +
                            std::to_string(level.Height) + " pixels");
        }
        if (level.Pixels.size() !=
            static_cast<std::size_t>(level.Width) * static_cast<std::size_t>(level.Height)) {
            throw Exception("A MAT level's pixels do not match its size");
        }
        // Halving rounds down with a floor of 1, e.g. 5 x 3 must be followed by 2 x 1, then 1 x 1.
        if (i > 0 && (level.Width != std::max(1, levels[i - 1].Width / 2) ||
                      level.Height != std::max(1, levels[i - 1].Height / 2))) {
            throw Exception("Each level of a MAT must be half the size of the one before");
        }
    }
    std::string mat = Header(kTextureKind);
    std::string record;
    AppendUInt32LE(record, kTextureRecord);
    record.resize(kRecordBytes, '\0');
    mat += record;
    AppendUInt32LE(mat, static_cast<std::uint32_t>(levels.front().Width));
    AppendUInt32LE(mat, static_cast<std::uint32_t>(levels.front().Height));
    AppendUInt32LE(mat, 0); // no transparency
    AppendUInt32LE(mat, 0);
    AppendUInt32LE(mat, 0);
    // The level count is the texture header's sixth field, at offset 20, where TMAT's cel reader
    // takes it.
    AppendUInt32LE(mat, static_cast<std::uint32_t>(levels.size()));
    for (const TMATLevel& level : levels) {
        mat.append(level.Pixels.begin(), level.Pixels.end());
    }
    return mat;
}

} // namespace spindrel
