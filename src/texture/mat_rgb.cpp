/*
 * Turns a MAT's palette indices into RGB: it loads the whole image, then looks up each index's
 * three bytes in the 768-byte palette.
 */
#include "texture/mat_rgb.h"

#include <cstddef>

namespace spindrel {

std::vector<std::uint8_t> LoadMATAsRGB(TMAT& mat, const TPalette& palette) {
    const std::size_t pixels = std::size_t{mat.Info.Width} * mat.Info.Height;
    std::vector<std::uint8_t> indices(pixels, 0);
    mat.LoadBits(indices);
    std::vector<std::uint8_t> rgb(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i) {
        // At most 255 * 3 = 765, so entry + 2 stays inside the 768 bytes.
        const std::size_t entry = std::size_t{indices[i]} * 3;
        rgb[i * 3] = palette[entry];
        rgb[i * 3 + 1] = palette[entry + 1];
        rgb[i * 3 + 2] = palette[entry + 2];
    }
    return rgb;
}

} // namespace spindrel
