#pragma once
// Thumbnails for file managers (the freedesktop thumbnailer): a small picture of a model, a
// texture, a palette or an archive, made under limits of time and memory so that a hostile
// file cannot hold up or exhaust the desktop session that asked for it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace spindrel {

// A picture: width x height pixels of red, green, blue, alpha, top row first.
struct TThumbnail {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The largest SIZE a thumbnail is drawn at (the freedesktop sizes go up to 1024).
inline constexpr int kLargestThumbnailSize = 2048;

// Draws the disk file at `path` by its extension (any letter case), at most size x size:
// - .3do: the model as `render` draws it (a scene framed from kThumbnailView), on a
//   transparent background;
// - .mat: its first image through the current palette, scaled to fit (a colour material
//   is a square of its colour);
// - .cmp: its palette (remapped through its own table, as the viewer sets it) as 16 x 16
//   swatches;
// - .gob, .goo: a contact sheet of its first four models, or of the one to three it has.
// Throws Exception with the reason when the file cannot be read or shows nothing: a .3do
// without 3DO sections ("<path>: not a 3DO model (no 3DO sections)"), no models in an
// archive, an empty or oversized image, any other extension. Draws with the headless
// OpenGL host for models; not safe to run under a time or memory limit by itself: see
// MakeThumbnailPNG.
TThumbnail DrawThumbnail(const std::string& path, int size);

// Scales `picture` to fit size x size keeping its aspect: down by averaging, weighted by
// alpha, up by repeating pixels (textures are small pixel art; blurring them would only
// smear). A picture that fits already is returned as it is.
TThumbnail FitThumbnail(const TThumbnail& picture, int size);

struct TThumbnailLimits {
    double seconds = 2.0;                               // wall-clock time for the whole drawing
    std::size_t bytes = std::size_t{256} * 1024 * 1024; // address space of the drawing process
};

// DrawThumbnail, encoded as an RGBA PNG (EncodeRGBAPNG), in a child process under `limits`
// (an address-space limit, and killed when the time is up), returning the PNG bytes.
// Refuses anything but a regular file before starting. Throws Exception with the reason on
// any failure: the child's own error, "took longer than N s", "ran out of memory" (the
// limit reached) or "stopped by signal N". Where processes cannot be forked (Windows),
// draws in this process without the limits. A build with AddressSanitizer keeps the time
// limit but not the memory limit (the sanitizer's own mappings count against it).
std::vector<std::uint8_t> MakeThumbnailPNG(const std::string& path, int size,
                                           const TThumbnailLimits& limits);

// MakeThumbnailPNG of `in`, written to the disk path `out`: the picture takes that name only
// once it is whole (written beside it and renamed), so a failure leaves no file there and
// a file manager never reads half a picture. Throws what MakeThumbnailPNG throws, and
// Exception "Cannot write <out>: ..." (or EInOutError) when the disk refuses it.
void WriteThumbnail(const std::string& in, const std::string& out, int size,
                    const TThumbnailLimits& limits);

} // namespace spindrel
