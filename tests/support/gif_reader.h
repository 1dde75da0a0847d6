#pragma once
// A GIF read back whole with giflib, for checking what the GIF writer made. Only for test
// programs that link giflib.

#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace spindrel::test {

struct TGifReader {
    explicit TGifReader(const std::string& path) {
        int error = 0;
        gif = DGifOpenFileName(path.c_str(), &error);
        if (gif != nullptr && DGifSlurp(gif) == GIF_ERROR) {
            DGifCloseFile(gif, &error);
            gif = nullptr;
        }
    }
    ~TGifReader() {
        int error = 0;
        if (gif != nullptr) {
            DGifCloseFile(gif, &error);
        }
    }
    TGifReader(const TGifReader&) = delete;
    TGifReader& operator=(const TGifReader&) = delete;

    // Red, green, blue of pixel (x, y) of frame `frame` as 0xRRGGBB, through the frame's
    // colour map or else the global one.
    std::uint32_t At(int frame, int x, int y) const {
        const SavedImage& image = gif->SavedImages[frame];
        const ColorMapObject* map =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifColorType c = map->Colors[image.RasterBits[y * gif->SWidth + x]];
        return (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
    }
    // Every pixel of frame `frame`, row by row, as 0xRRGGBB.
    std::vector<std::uint32_t> Raster(int frame) const {
        std::vector<std::uint32_t> colours;
        for (int y = 0; y < gif->SHeight; ++y) {
            for (int x = 0; x < gif->SWidth; ++x) {
                colours.push_back(At(frame, x, y));
            }
        }
        return colours;
    }

    GifFileType* gif = nullptr;
};

} // namespace spindrel::test
