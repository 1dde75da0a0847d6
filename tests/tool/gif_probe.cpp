// Checks an animated GIF that a command wrote: its size, frame count, every frame's delay
// and that it loops; optionally the colour of a pixel in a frame.
//
//   gif_probe FILE WIDTHxHEIGHT FRAMES DELAY [FRAME:X,Y=RRGGBB]...
//
// DELAY is in hundredths of a second. Exits 0 when every check holds, 1 after a line for
// each one that fails, 2 for a wrong command line.

#include <gif_lib.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// True when the first frame holds an application extension named NETSCAPE2.0. The bound stops one
// block short of the end, so a named block counts only when another block follows it.
bool Loops(const SavedImage& first) {
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = first.ExtensionBlocks[i];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    unsigned width = 0;
    unsigned height = 0;
    int frames = 0;
    int delay = 0;
    // Fewer than four arguments, or any of WIDTHxHEIGHT, FRAMES or DELAY failing to parse, exits 2
    // before the file is opened.
    if (argc < 5 || std::sscanf(argv[2], "%ux%u", &width, &height) != 2 ||
        std::sscanf(argv[3], "%d", &frames) != 1 || std::sscanf(argv[4], "%d", &delay) != 1) {
        std::printf("usage: gif_probe FILE WIDTHxHEIGHT FRAMES DELAY [FRAME:X,Y=RRGGBB]...\n");
        return 2;
    }
    int error = 0;
    GifFileType* gif = DGifOpenFileName(argv[1], &error);
    // DGifSlurp loads every frame and its extension blocks into SavedImages, which every check
    // below reads. The error text comes from the handle when it exists, else from the code the
    // open call wrote.
    if (gif == nullptr || DGifSlurp(gif) == GIF_ERROR) {
        std::printf("%s: %s\n", argv[1], GifErrorString(gif != nullptr ? gif->Error : error));
        return 1;
    }
    int failed = 0;
    // Each failed check prints one line and is counted; checking goes on, so one run reports every
    // mismatch.
    const auto fail = [&failed](const std::string& what) {
        std::printf("%s\n", what.c_str());
        ++failed;
    };
    if (static_cast<unsigned>(gif->SWidth) != width || static_cast<unsigned>(gif->SHeight) != height) {
        fail("size " + std::to_string(gif->SWidth) + "x" + std::to_string(gif->SHeight));
    }
    if (gif->ImageCount != frames) {
        fail("frames " + std::to_string(gif->ImageCount));
    }
    // Looping is read only from the first frame; a file with no frames skips this check.
    if (gif->ImageCount > 0 && !Loops(gif->SavedImages[0])) {
        fail("does not loop");
    }
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        // A frame whose control block cannot be read fails too, and its message shows delay 0
        // because control starts zeroed.
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_ERROR || control.DelayTime != delay) {
            fail("frame " + std::to_string(i) + " delay " + std::to_string(control.DelayTime));
        }
    }
    for (int a = 5; a < argc; ++a) {
        int frame = 0;
        unsigned x = 0;
        unsigned y = 0;
        unsigned long rgb = 0;
        // A check such as 1:4,2=ff0000 compares the pixel at column 4, row 2 of frame 1 with red.
        // Coordinates are bounded by the expected size, not by the frame's own size.
        if (std::sscanf(argv[a], "%d:%u,%u=%lx", &frame, &x, &y, &rgb) != 4 || frame < 0 ||
            frame >= gif->ImageCount || x >= width || y >= height) {
            fail(std::string("bad check ") + argv[a]);
            continue;
        }
        const SavedImage& image = gif->SavedImages[frame];
        const ColorMapObject* map =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        // The raster is read with the expected width as the row length.
        const int index = image.RasterBits[static_cast<std::size_t>(y) * width + x];
        const GifColorType c = map->Colors[index];
        // Packs the colour as 0xRRGGBB to match the parsed hex: (255, 0, 16) gives 0xff0010.
        const unsigned long got = (static_cast<unsigned long>(c.Red) << 16) |
                                  (static_cast<unsigned long>(c.Green) << 8) | c.Blue;
        if (got != rgb) {
            char text[96];
            std::snprintf(text, sizeof text, "%s: got %06lx", argv[a], got);
            fail(text);
        }
    }
    DGifCloseFile(gif, &error);
    return failed == 0 ? 0 : 1;
}
