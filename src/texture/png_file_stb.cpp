// The PNG writer where no libpng is at hand (the Windows build): stb's writer, which the
// build compiles together with tinygltf. Same contract as png_file.cpp.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include <stb_image_write.h>

#include "base/exceptions.h"
#include "files/fs_path.h"
#include "texture/png_file.h"

namespace spindrel {

namespace {

// Checks that the size is at least 1x1, that the row stride width*channels fits in an int as stb's
// stride argument, and that pixels holds enough bytes, computed in size_t: a 2x3 RGB picture needs
// 18 bytes, and any extra bytes are ignored.
bool Fits(int width, int height, const std::vector<std::uint8_t>& pixels, int channels) {
    return width >= 1 && height >= 1 && width <= std::numeric_limits<int>::max() / channels &&
           pixels.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                static_cast<std::size_t>(channels);
}

// stb's write callback, which may run several times per picture; context is the vector Encode
// passed, and each chunk is appended in the order it arrives.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* from = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

// Rows are tightly packed, so the stride is width*channels; stb returns 0 on failure, which
// becomes an exception instead of a partial byte vector.
std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& pixels,
                                 int channels) {
    if (!Fits(width, height, pixels, channels)) {
        throw Exception("Cannot make a PNG picture: no picture");
    }
    std::vector<std::uint8_t> bytes;
    if (stbi_write_png_to_func(Append, &bytes, width, height, channels, pixels.data(),
                               width * channels) == 0) {
        throw Exception("Cannot make a PNG picture: the encoder failed");
    }
    return bytes;
}

} // namespace

std::vector<std::uint8_t> EncodePNG(int width, int height, const std::vector<std::uint8_t>& rgb) {
    return Encode(width, height, rgb, 3);
}

std::vector<std::uint8_t> EncodeRGBAPNG(int width, int height,
                                        const std::vector<std::uint8_t>& rgba) {
    return Encode(width, height, rgba, 4);
}

// Checks and encodes before opening the file, so a bad picture or a failed encoder leaves no empty
// file behind.
void WritePNG(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgb) {
    if (!Fits(width, height, rgb, 3)) {
        throw Exception("Cannot write " + path + ": no picture to write");
    }
    const std::vector<std::uint8_t> bytes = EncodePNG(width, height, rgb);
    #ifdef _WIN32
    // The wide call: the narrow one reads the name in the ANSI code page, not UTF-8.
    std::FILE* const file = ::_wfopen(FsPath(path).c_str(), L"wb");
#else
    std::FILE* const file = std::fopen(path.c_str(), "wb");
#endif
    if (file == nullptr) {
        throw Exception("Cannot write " + path + ": " + std::strerror(errno));
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Taken straight after fwrite because fclose can overwrite errno.
    const int writeError = errno;
    // fclose runs even after a short write so the handle is released; the message uses fclose's
    // errno when the write succeeded and the write's errno otherwise.
    if (std::fclose(file) != 0 || !written) {
        throw Exception("Cannot write " + path + ": " +
                        std::strerror(written ? errno : writeError));
    }
}

} // namespace spindrel
