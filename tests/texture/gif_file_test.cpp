// TGIFWriter: frames, delay and colours read back with giflib; on Windows, where the build
// has neither, the refusal.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "support/temp_dir.h"
#ifndef _WIN32
#include "support/gif_reader.h"
#endif
#include "texture/gif_file.h"

namespace spindrel {
namespace {

// The delay is in hundredths of a second, 100 / fps rounded: 15 gives 6.67, so 7. Zero fps gives
// 10 instead of a division, and 1000 gives 1, not 0.
TEST(GIFWriter, DelayForFPS) {
    EXPECT_EQ(GIFDelayForFPS(0), 10);
    EXPECT_EQ(GIFDelayForFPS(15), 7);
    EXPECT_EQ(GIFDelayForFPS(20), 5);
    EXPECT_EQ(GIFDelayForFPS(1000), 1);
}

#ifdef _WIN32

// Refused before anything is written, saying why.
TEST(GIFWriter, RefusedOnWindows) {
    test::TTempDir dir;
    const std::string path = dir.File("a.gif");
    try {
        TGIFWriter writer(path, 8, 4, 5);
        FAIL() << "a GIF was started";
    } catch (const Exception& e) {
        // rfind with position 0 returning 0 means the message starts with this text.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot write " + path +
                                                  ": animated GIFs are not available",
                                              0),
                  0U)
            << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

#else

using test::TGifReader;

// Each 0xRRGGBB colour becomes three bytes R, G, B, row by row from the top, width * height * 3
// bytes in all.
std::vector<std::uint8_t> Picture(int width, int height, std::uint32_t (*colour)(int, int)) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            rgb.push_back(static_cast<std::uint8_t>(c >> 16));
            rgb.push_back(static_cast<std::uint8_t>(c >> 8));
            rgb.push_back(static_cast<std::uint8_t>(c));
        }
    }
    return rgb;
}

TEST(GIFWriter, FramesDelayAndExactColours) {
    test::TTempDir dir;
    const std::string path = dir.File("a.gif");
    TGIFWriter writer(path, 8, 4, GIFDelayForFPS(15));
    // 32 colours, kept exactly; then a single one.
    writer.AddFrame(Picture(8, 4, [](int x, int y) { return std::uint32_t(x * 0x100000 + y * 0x31); }));
    writer.AddFrame(Picture(8, 4, [](int, int) { return std::uint32_t{0x123456}; }));
    writer.Close();
    EXPECT_EQ(writer.Frames(), 2);
    const TGifReader gif(path);
    ASSERT_NE(gif.gif, nullptr);
    ASSERT_EQ(gif.gif->ImageCount, 2);
    for (int i = 0; i < 2; ++i) {
        GraphicsControlBlock control{};
        // Reads giflib's graphics control block saved for frame i, which carries that frame's
        // delay.
        ASSERT_EQ(DGifSavedExtensionToGCB(gif.gif, i, &control), GIF_OK);
        EXPECT_EQ(control.DelayTime, 7); // 100 / 15, rounded
    }
    EXPECT_EQ(gif.At(0, 5, 3), 0x500000U + 3 * 0x31);
    EXPECT_EQ(gif.At(1, 7, 3), 0x123456U);
}

TEST(GIFWriter, ManyColoursAreReducedClosely) {
    test::TTempDir dir;
    const std::string path = dir.File("b.gif");
    TGIFWriter writer(path, 64, 64, 5);
    // 4096 colours: a red-green gradient.
    const auto gradient = [](int x, int y) { return std::uint32_t(x * 4) << 16 | std::uint32_t(y * 4) << 8 | 0x80; };
    writer.AddFrame(Picture(64, 64, gradient));
    writer.Close();
    const TGifReader gif(path);
    ASSERT_NE(gif.gif, nullptr);
    ASSERT_EQ(gif.gif->ImageCount, 1);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {63, 63}, {20, 40}}) {
        const std::uint32_t got = gif.At(0, x, y);
        const std::uint32_t want = gradient(x, y);
        EXPECT_LE(std::abs(int(got >> 16) - int(want >> 16)), 24) << x << "," << y;
        EXPECT_LE(std::abs(int((got >> 8) & 0xff) - int((want >> 8) & 0xff)), 24) << x << "," << y;
    }
}

TEST(GIFWriter, RefusesWhatItCannotWrite) {
    test::TTempDir dir;
    // The first throw comes from a missing directory and the second from a zero width.
    EXPECT_THROW(TGIFWriter(dir.File("no/such/dir.gif"), 4, 4, 5), Exception);
    EXPECT_THROW(TGIFWriter(dir.File("c.gif"), 0, 4, 5), Exception);
    TGIFWriter writer(dir.File("d.gif"), 4, 4, 5);
    // A 4 x 4 frame needs 48 RGB bytes, so 10 is refused.
    EXPECT_THROW(writer.AddFrame(std::vector<std::uint8_t>(10)), Exception);
}

#endif

} // namespace
} // namespace spindrel
