#pragma once
// MAT files: 8-bit textures and colour materials.
//
// Layout written: a 76-byte header ("MAT ", the version 0x32, the kind word at 8 (0 for a
// colour, 2 for a texture), the record count at 12, the texture count at 16, 8 bits per
// pixel at 24, zeros elsewhere); then one 40-byte record per cel; for a texture, a 24-byte
// texture header (width, height, then zeros and a level count of 1) and the pixels, row
// after row, the first row first.

#include <cstdint>
#include <string>
#include <vector>

namespace spindrel::samples {

// An image of palette indices, `width` x `height`, row after row.
struct TIndexImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    TIndexImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {}
    std::uint8_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// A colour material: every pixel the palette entry `index`.
std::string MakeColorMAT(std::uint8_t index);

// A texture material with the one image `image`.
std::string MakeTextureMAT(const TIndexImage& image);

} // namespace spindrel::samples
