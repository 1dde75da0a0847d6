#include "mat_files.h"

#include "bytes.h"

namespace spindrel::samples {

namespace {

constexpr std::int32_t kColorKind = 0;
constexpr std::int32_t kTextureKind = 2;

std::string Header(std::int32_t kind) {
    std::string mat = "MAT ";
    AppendInt32LE(mat, 0x32); // version
    AppendInt32LE(mat, kind);
    AppendInt32LE(mat, 1);                 // records
    AppendInt32LE(mat, kind == 0 ? 0 : 1); // textures
    AppendInt32LE(mat, 0);                 // no transparency
    AppendInt32LE(mat, 8);                 // bits per pixel
    mat.resize(76, '\0');
    return mat;
}

} // namespace

std::string MakeColorMAT(std::uint8_t index) {
    std::string mat = Header(kColorKind);
    // Colour record: its kind, then the palette index (byte 4), then zeros.
    AppendInt32LE(mat, 0);
    AppendInt32LE(mat, index);
    mat.resize(76 + 24, '\0');
    return mat;
}

std::string MakeTextureMAT(const TIndexImage& image) {
    std::string mat = Header(kTextureKind);
    // One cel record: a texture (8), the index of its texture (0), then zeros.
    std::string record;
    AppendInt32LE(record, 8);
    AppendInt32LE(record, 0);
    record.resize(40, '\0');
    mat += record;
    // Texture header: width, height, then no transparency, two unused words and one level.
    AppendInt32LE(mat, image.width);
    AppendInt32LE(mat, image.height);
    AppendInt32LE(mat, 0);
    AppendInt32LE(mat, 0);
    AppendInt32LE(mat, 0);
    AppendInt32LE(mat, 1);
    mat.append(image.pixels.begin(), image.pixels.end());
    return mat;
}

} // namespace spindrel::samples
