// PNG pictures in memory: the header each encoder writes, and the pictures it refuses.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "texture/png_file.h"

namespace spindrel {
namespace {

// Reads the four bytes at `at` as one big-endian unsigned number, the byte order PNG uses in chunk
// fields: bytes 00 00 00 03 give 3. The caller keeps at + 3 inside the vector.
std::uint32_t BigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

TEST(PNGFile, EncodersWriteTheirPictureShape) {
    // The first chunk is IHDR: width, height, bit depth, colour type (2 RGB, 6 RGBA).
    const std::vector<std::uint8_t> rgb = EncodePNG(3, 2, std::vector<std::uint8_t>(3 * 2 * 3, 9));
    const std::vector<std::uint8_t> rgba =
        EncodeRGBAPNG(3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 9));
    // Offsets checked below: an 8-byte signature, then a 4-byte chunk length at 8, the chunk type
    // at 12, width at 16, height at 20, bit depth at 24 and colour type at 25, so at least 27
    // bytes must exist.
    for (const auto* png : {&rgb, &rgba}) {
        ASSERT_GT(png->size(), 26U);
        // Only bytes 1 to 3 of the signature are compared; byte 0 is not checked.
        EXPECT_EQ(std::string(png->begin() + 1, png->begin() + 4), "PNG");
        EXPECT_EQ(std::string(png->begin() + 12, png->begin() + 16), "IHDR");
        EXPECT_EQ(BigEndianAt(*png, 16), 3U);
        EXPECT_EQ(BigEndianAt(*png, 20), 2U);
        EXPECT_EQ((*png)[24], 8);
    }
    EXPECT_EQ(rgb[25], 2);
    EXPECT_EQ(rgba[25], 6);
}

TEST(PNGFile, RefusesAPictureItsPixelsDoNotFill) {
    struct TCase {
        int width;
        int height;
        std::size_t bytes;
        bool rgba;
    };
    // Each case must throw: a zero or negative side, a byte count other than width*height*3 for
    // RGB or width*height*4 for RGBA, or sides that 16 bytes cannot fill.
    const TCase cases[] = {
        {0, 2, 12, false},
        {2, 0, 12, true},
        {-1, -1, 12, false},
        {2, 2, 11, false}, // one byte short
        {2, 2, 15, true},
        {2, 2, 12, true}, // RGB pixels offered as RGBA
        {65536, 65536, 16, false},
    };
    for (const TCase& c : cases) {
        const std::vector<std::uint8_t> pixels(c.bytes, 0);
        try {
            if (c.rgba) {
                EncodeRGBAPNG(c.width, c.height, pixels);
            } else {
                EncodePNG(c.width, c.height, pixels);
            }
            // Reached only when the encoder returned instead of throwing.
            ADD_FAILURE() << c.width << "x" << c.height << " from " << c.bytes << " bytes";
        } catch (const Exception& e) {
            // Every refusal carries this one message, whatever its cause.
            EXPECT_EQ(std::string(e.what()), "Cannot make a PNG picture: no picture");
        }
    }
}

} // namespace
} // namespace spindrel
