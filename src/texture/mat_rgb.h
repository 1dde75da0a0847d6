#pragma once
// A MAT's picture as RGB bytes, for writing it out (PNG files, embedded textures) rather than
// uploading it to OpenGL.

#include <cstdint>
#include <vector>

#include "texture/mat.h"
#include "texture/palette.h"

namespace spindrel {

// Reads the picture of a freshly constructed `mat` (its LoadBits is used up) and colours every
// pixel through `palette`: Width * Height * 3 bytes, rows top to bottom as stored. Pixels that
// a file cut short does not reach come out as palette entry 0. The caller checks the size
// against the file first (TMAT::SizeWithinFile) when the header may be hostile. Raises what
// reading the file raises.
std::vector<std::uint8_t> LoadMATAsRGB(TMAT& mat, const TPalette& palette);

} // namespace spindrel
