#pragma once
// One model of a gallery: its thumbnail drawn on the headless host, and what the page
// shows about it.

#include <string>
#include <vector>

namespace spindrel {

struct TGalleryEntry {
    std::string name;      // the model's path as listed
    std::string thumbnail; // file name of its picture in the gallery folder
    int meshes = 0;
    int faces = 0;
    std::vector<std::string> warnings;
    std::string error; // empty when the model was read and drawn
};

// Reads the model at `path` (plain or container path), draws it framed as `render` frames
// it, from a three-quarter angle above, at width x height, and writes the picture to
// `pngPath`. When the model cannot be read or drawn, writes a grey placeholder instead and
// sets `error`. What the reading logs becomes `warnings`; nothing is shown. Never throws
// for a bad model; throws Exception "Cannot write <png>: ..." when no picture can be
// written.
TGalleryEntry DrawGalleryEntry(const std::string& path, const std::string& pngPath,
                               const std::string& thumbnail, int width, int height);

// Writes the grey picture that stands for a model that could not be drawn. Throws like
// WritePNG.
void WriteGalleryPlaceholder(const std::string& pngPath, int width, int height);

// The entry as bytes and back, to travel from a worker process. Decoding throws
// std::runtime_error on damaged bytes.
std::string EncodeGalleryEntry(const TGalleryEntry& entry);
TGalleryEntry DecodeGalleryEntry(const std::string& bytes);

// Writes `dir`/index.html: a grid of the entries with their pictures, names, counts,
// warnings and errors, and a box that filters them by name. Throws Exception
// "Cannot write <path>: <reason>".
void WriteGalleryPage(const std::string& dir, const std::string& title,
                      const std::vector<TGalleryEntry>& entries);

} // namespace spindrel
