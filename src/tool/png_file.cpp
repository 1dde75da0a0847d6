/*
 * Writes a packed 8-bit RGB picture to a PNG file through libpng's simplified write interface. It
 * turns both a missing picture and libpng's failures into Exception.
 */
#include "tool/png_file.h"

#include <cstring>

#include <png.h>

#include "base/exceptions.h"

namespace spindrel::tool {

void WritePNG(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgb) {
    // rgb must hold at least width * height * 3 bytes, with rows packed and top row first. The
    // size_t casts keep the product from overflowing int for large sides.
    if (width < 1 || height < 1 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        throw Exception("Cannot write " + path + ": no picture to write");
    }
    // The simplified interface reports errors in `message` instead of jumping out of C++.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 lets libpng work out the packed row width from the format. The 0 after the
    // path asks for 8-bit rather than 16-bit samples.
    const int written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    const std::string message = image.message;
    // Freed before any throw, so a failed write leaves no libpng state behind.
    png_image_free(&image);
    if (written == 0) {
        throw Exception("Cannot write " + path + ": " + message);
    }
}

} // namespace spindrel::tool
