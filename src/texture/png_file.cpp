#include "texture/png_file.h"

#include <cstring>

#include <png.h>

#include "base/exceptions.h"

namespace spindrel {

namespace {

// The simplified interface's description of width x height pixels held in `pixels`, of
// `format`: PNG_FORMAT_RGB or PNG_FORMAT_RGBA. Throws Exception `refusal` when there is no
// picture or `pixels` holds fewer bytes.
png_image Describe(int width, int height, const std::vector<std::uint8_t>& pixels,
                   png_uint_32 format, const std::string& refusal) {
    const std::size_t channels = format == PNG_FORMAT_RGBA ? 4 : 3;
    if (width < 1 || height < 1 ||
        pixels.size() <
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels) {
        throw Exception(refusal);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    return image;
}

std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& pixels,
                                 png_uint_32 format) {
    png_image image =
        Describe(width, height, pixels, format, "Cannot make a PNG picture: no picture");
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> bytes;
    int written = png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    if (written != 0) {
        bytes.resize(size);
        written =
            png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
        bytes.resize(size);
    }
    const std::string message = image.message;
    png_image_free(&image);
    if (written == 0) {
        throw Exception("Cannot make a PNG picture: " + message);
    }
    return bytes;
}

} // namespace

void WritePNG(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgb) {
    // The simplified interface reports errors in `message` instead of jumping out of C++.
    png_image image = Describe(width, height, rgb, PNG_FORMAT_RGB,
                               "Cannot write " + path + ": no picture to write");
    const int written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    const std::string message = image.message;
    png_image_free(&image);
    if (written == 0) {
        throw Exception("Cannot write " + path + ": " + message);
    }
}

std::vector<std::uint8_t> EncodePNG(int width, int height, const std::vector<std::uint8_t>& rgb) {
    return Encode(width, height, rgb, PNG_FORMAT_RGB);
}

std::vector<std::uint8_t> EncodeRGBAPNG(int width, int height,
                                        const std::vector<std::uint8_t>& rgba) {
    return Encode(width, height, rgba, PNG_FORMAT_RGBA);
}

} // namespace spindrel
