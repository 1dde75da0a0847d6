#pragma once
// Image readers: the dimensions record and the abstract source of palette-indexed rows.

#include <cstdint>
#include <span>

namespace spindrel {

// The dimensions of an image in pixels.
struct TImageInfo {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
};

// An 8-bit image delivered row by row, each pixel an index into a 256-colour palette.
class TImageSource {
public:
    TImageSource() = default;
    virtual ~TImageSource() = default;
    TImageSource(const TImageSource&) = delete;
    TImageSource& operator=(const TImageSource&) = delete;

    // Set by the concrete reader's constructor.
    TImageInfo Info;

    // Writes the next row, Info.Width palette indices, to the start of `dest`. Throws
    // Exception "Image row buffer too small" when `dest` holds fewer than Info.Width bytes,
    // and whatever the underlying file raises.
    virtual void GetLine(std::span<std::uint8_t> dest) = 0;
};

} // namespace spindrel
