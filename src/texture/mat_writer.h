#pragma once
// Writing MAT files that TMAT reads: colour materials and 8-bit textures.

#include <cstdint>
#include <string>
#include <vector>

namespace spindrel {

// One level of a texture: Width x Height palette indices, first stored row first.
struct TMATLevel {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};

// A colour material of palette entry `index`: the 76-byte header (kind 0) and its 24-byte
// colour record.
std::string ColorMATBytes(std::uint8_t index);

// A texture material of one cel: the header (kind 2, one record), the record, the texture
// header giving the first level's size and the number of levels, then each level's pixels.
// Every level after the first must be half the size of the one before (at least 1 x 1), as
// the game reads them. Throws Exception for an empty list, a level whose pixel count does not
// match its size, sides outside 1..65535 or levels that do not halve.
std::string TextureMATBytes(const std::vector<TMATLevel>& levels);

} // namespace spindrel
