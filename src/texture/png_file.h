#pragma once
// PNG output of the pictures the tool makes.

#include <cstdint>
#include <string>
#include <vector>

namespace spindrel {

// Writes `rgb` (width x height pixels of red, green, blue, top row first) as an 8-bit RGB
// PNG at the disk path `path`, replacing any file there. Throws Exception
// "Cannot write <path>: <reason>" when it cannot.
void WritePNG(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

// The same picture as the bytes of a PNG file, for embedding. Throws Exception
// "Cannot make a PNG picture: <reason>" when it cannot.
std::vector<std::uint8_t> EncodePNG(int width, int height, const std::vector<std::uint8_t>& rgb);

// Likewise for `rgba` (red, green, blue, alpha a pixel): the bytes of an 8-bit RGBA PNG.
std::vector<std::uint8_t> EncodeRGBAPNG(int width, int height,
                                        const std::vector<std::uint8_t>& rgba);

} // namespace spindrel
