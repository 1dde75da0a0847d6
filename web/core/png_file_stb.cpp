// PNG pictures for the browser build, where libpng is not at hand: stb_image_write, which
// tinygltf brings along, encodes them. Same contract as the desktop's png_file.cpp.
#include "texture/png_file.h"

#include <cstdio>

#include <stb_image_write.h>

#include "base/exceptions.h"

namespace spindrel {

namespace {

// stb_image_write's output callback: it hands over the encoded bytes in chunks, and each chunk is
// appended in order to the vector passed as context.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> EncodePNG(int width, int height, const std::vector<std::uint8_t>& rgb) {
    // The picture must hold at least width*height*3 bytes (a 2x2 picture needs 12); the sizes are
    // multiplied as size_t so large sides cannot overflow int.
    if (width <= 0 || height <= 0 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        throw Exception("Cannot make a PNG picture: the picture is empty or cut short");
    }
    std::vector<std::uint8_t> out;
    // Three channels with a stride of width*3 means tightly packed rows; stb returns 0 on failure.
    if (stbi_write_png_to_func(Append, &out, width, height, 3, rgb.data(), width * 3) == 0) {
        throw Exception("Cannot make a PNG picture: the encoder failed");
    }
    return out;
}

void WritePNG(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
    // Encoding comes first, so a bad picture throws before the file is opened or truncated.
    const std::vector<std::uint8_t> bytes = EncodePNG(width, height, rgb);
    FILE* f = std::fopen(path.c_str(), "wb");
    // A failed or short write closes the handle before throwing; the partial file stays on disk.
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        if (f != nullptr) {
            std::fclose(f);
        }
        throw Exception("Cannot write " + path + ": the file cannot be written");
    }
    std::fclose(f);
}

} // namespace spindrel
