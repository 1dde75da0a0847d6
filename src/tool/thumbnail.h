#pragma once
// Thumbnails for file managers: a small picture of a model, a texture, a palette or an
// archive, made under limits of time and memory so that a hostile file cannot hold up or
// exhaust the desktop session that asked for it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace spindrel::tool {

// A picture: width x height pixels of red, green, blue, alpha, top row first.
struct TThumbnail {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The largest SIZE a thumbnail is drawn at (the freedesktop sizes go up to 1024).
inline constexpr int kLargestThumbnailSize = 2048;

// Draws the disk file at `path` by its extension (any letter case), at most size x size:
// - .3do: the model as `render` draws it, from above and to the side, on a transparent
//   background;
// - .mat: its first image through the current palette, scaled to fit (a colour material
//   is a square of its colour);
// - .cmp: its palette (remapped through its own table, as the viewer sets it) as 16 x 16
//   swatches;
// - .gob, .goo: a contact sheet of its first four models, or of the one to three it has.
// Throws Exception with the reason when the file cannot be read or shows nothing (no
// models in an archive, an empty or oversized image, any other extension). Draws with the
// headless OpenGL host for models; not safe to run under a time or memory limit by itself:
// see MakeThumbnailPNG.
TThumbnail DrawThumbnail(const std::string& path, int size);

// Scales `picture` to fit size x size keeping its aspect: down by averaging, weighted by
// alpha, up by repeating pixels (textures are small pixel art; blurring them would only
// smear). A picture that fits already is returned as it is.
TThumbnail FitThumbnail(const TThumbnail& picture, int size);

// The picture as the bytes of an 8-bit RGBA PNG file. Throws Exception "Cannot make a PNG
// picture: <reason>".
std::vector<std::uint8_t> EncodeThumbnailPNG(const TThumbnail& picture);

struct TThumbnailLimits {
    double seconds = 2.0;                  // wall-clock time for the whole drawing
    std::size_t bytes = std::size_t{256} * 1024 * 1024; // address space of the drawing process
};

// DrawThumbnail and EncodeThumbnailPNG in a child process under `limits` (an address-space
// limit, and killed when the time is up), returning the PNG bytes. Refuses anything but a
// regular file before starting. Throws Exception with the reason on any failure: the
// child's own error, "took longer than N s", "ran out of memory" (the limit reached) or
// "stopped by signal N". Where processes cannot be forked, draws in this process without
// the limits.
std::vector<std::uint8_t> MakeThumbnailPNG(const std::string& path, int size,
                                           const TThumbnailLimits& limits);

} // namespace spindrel::tool
