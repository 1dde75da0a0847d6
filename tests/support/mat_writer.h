#pragma once
// Builds MAT images and CMP palettes for tests and fixtures.
//
//   WriteBinaryFile(dir.File("mat/red.mat"), MakeColorMAT(6));
//   WriteBinaryFile(dir.File("chess.mat"), MakeTextureMAT(2, 2, {1, 6, 6, 1}));

#include <cstdint>
#include <string>
#include <vector>

namespace spindrel::test {

// A colour material: "MAT ", kind word 0, and a colour record whose byte 4 is `index`.
std::string MakeColorMAT(std::uint8_t index);

// A texture material: "MAT ", kind word 2, `records` 40-byte records (filled with 0xEE so a
// reader that takes them for the texture header shows it), the 24-byte texture header with
// `width` and `height`, then `pixels` (normally width x height bytes, first row first).
std::string MakeTextureMAT(std::uint32_t width, std::uint32_t height,
                           const std::vector<std::uint8_t>& pixels, std::int32_t records = 1);

// A CMP file of 17216 bytes: 64 header bytes, `palette` (768 bytes expected) at 64, filler
// up to the remap table at 16960, then `remap` (256 bytes expected).
std::string MakeCMP(const std::vector<std::uint8_t>& palette,
                    const std::vector<std::uint8_t>& remap);

} // namespace spindrel::test
