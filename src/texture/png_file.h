#pragma once
// PNG output of the pictures the programs make.

#include <cstdint>
#include <string>
#include <vector>

namespace spindrel {

// Writes `rgb` (width x height pixels of red, green, blue, top row first) as an 8-bit RGB
// PNG at the disk path `path`, replacing any file there. Throws Exception
// "Cannot write <path>: <reason>" when it cannot.
void WritePNG(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

// The same picture as the bytes of a PNG file, for embedding. Throws Exception
// "Cannot make a PNG picture: <reason>" when it cannot (also when `rgb` holds fewer than
// width x height pixels).
std::vector<std::uint8_t> EncodePNG(int width, int height, const std::vector<std::uint8_t>& rgb);

// The same for a picture with transparency: `rgba` holds red, green, blue and alpha of each
// pixel, and the PNG is 8-bit RGBA. Throws as EncodePNG.
std::vector<std::uint8_t> EncodeRGBAPNG(int width, int height,
                                        const std::vector<std::uint8_t>& rgba);

} // namespace spindrel
