/*
 * Assembles MAT images and CMP palettes for tests, starting from a zeroed 76-byte MAT header.
 * MATHeader fills in the magic, a fixed word, the kind and the record count. The two MAT builders
 * then append either one colour record, or filler records followed by a texture header and pixels.
 * MakeCMP places the palette and the remap table at fixed offsets, with byte filler in between.
 */
#include "support/mat_writer.h"

namespace spindrel::test {

namespace {

// Writes in place, low byte first, without growing the string; the caller must already have 4
// bytes at `at`, as the fixed 76-byte header and 24-byte texture header do.
void PutInt32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
}

std::string MATHeader(std::uint32_t kind, std::int32_t records) {
    std::string header(76, '\0');
    header.replace(0, 4, "MAT ");
    PutInt32(header, 4, 0x32);
    PutInt32(header, 8, kind);
    // A negative record count is stored as its two's-complement bit pattern.
    PutInt32(header, 12, static_cast<std::uint32_t>(records));
    return header;
}

} // namespace

std::string MakeColorMAT(std::uint8_t index) {
    std::string bytes = MATHeader(0, 1);
    std::string record(24, '\0');
    record[4] = static_cast<char>(index);
    return bytes + record;
}

std::string MakeTextureMAT(std::uint32_t width, std::uint32_t height,
                           const std::vector<std::uint8_t>& pixels, std::int32_t records) {
    std::string bytes = MATHeader(2, records);
    // With zero or negative `records`, no filler is appended, but the header still carries the
    // count as given.
    if (records > 0) {
        bytes.append(static_cast<std::size_t>(records) * 40, '\xEE');
    }
    std::string texture(24, '\0');
    PutInt32(texture, 0, width);
    PutInt32(texture, 4, height);
    bytes += texture;
    bytes.append(pixels.begin(), pixels.end());
    return bytes;
}

std::string MakeCMP(const std::vector<std::uint8_t>& palette,
                    const std::vector<std::uint8_t>& remap) {
    std::string bytes(64, 'H');
    bytes.append(palette.begin(), palette.end());
    // The filler pads up to the remap table at 16960. A 768-byte palette ends at 832, so 16128
    // bytes of 0x7F follow; a palette longer than 16896 bytes would be cut here.
    bytes.resize(16960, '\x7F');
    bytes.append(remap.begin(), remap.end());
    return bytes;
}

} // namespace spindrel::test
