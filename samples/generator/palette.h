#pragma once
// The demo palette and its CMP file.
//
// The palette is made of ramps that run from light to dark as the index grows, laid out
// like the program's built-in palette where that one is fixed, so that the demo textures
// read sensibly through either:
//   0 black; 1-5 greens; 6-10 reds; 11-15 yellow, cyan, orange, violet, azure; 16 white;
//   17-23 golds; 24-30 cyans; 31 blue; 32-63 greys (cool steel greys, 32 lightest, 63
//   black); 64-191 eight ramps of 16: blue-greys, skin tones, yellows, browns, blues,
//   purples, leaf greens, oranges; 192-254 roses, limes, sky blues and warm greys;
//   255 white.
// The textures draw on entries 0 to 63 and on the leaf greens (160-175), kinds of colour
// that the built-in palette has at the same entries.

#include <array>
#include <cstdint>
#include <string>

namespace spindrel::samples {

using TPalette = std::array<std::uint8_t, 768>; // 256 x (red, green, blue)

// The palette described above.
TPalette MakeDemoPalette();

// A CMP file of 17216 bytes: a 64-byte header ("CMP " and zeros), the palette at 64, then
// 64 light tables of 256 entries. Table k (k = 0 ... 63) maps every entry to the entry
// nearest to its colour scaled by k / 63; table 63, the one the viewer uses to remap the
// palette, is the identity.
std::string MakeCMP(const TPalette& palette);

} // namespace spindrel::samples
