#pragma once
// Palettes: 256 entries of red, green, blue (0..255, used unscaled), the current palette
// that textures are coloured with, the built-in default, and the CMP files that set them.
//
// CMP layout read: 768 palette bytes at offset 64; a 256-byte remap table at offset 16960
// (one palette index for each palette index).

#include <array>
#include <cstdint>
#include <string>

namespace spindrel {

using TPalette = std::array<std::uint8_t, 768>;

// The palette built into the program: black at 0, green and red ramps at 1..10, white at 16
// and 255, blue at 31, a grey ramp at 32..63, ramps of other hues at 64..191, magenta at
// 192..254.
extern const TPalette DefaultPalette;
// What textures are coloured with when they are made. Starts as a copy of DefaultPalette
// and changes only through the two routines below (or by assignment).
extern TPalette CurrentPalette;

// Reads the palette of the CMP file at `path` (plain or container path) into `pal`; true.
// When the file cannot be opened or read: `pal` := DefaultPalette and false, silently. A
// file shorter than 832 bytes leaves the entries beyond its end as they were (result true).
// Raises nothing.
bool LoadCMPPalette(const std::string& path, TPalette& pal);

// Replaces entry i of `pal` by entry T[i] of `pal` as it was before the call, T being the
// remap table of the CMP file at `path`; true. Table entries beyond the end of a short
// file map i to i. When the file cannot be opened or read: `pal` unchanged and false,
// silently. Raises nothing.
bool RemapPaletteFromCMP(const std::string& path, TPalette& pal);

} // namespace spindrel
