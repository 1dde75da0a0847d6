// Drawing one gallery model in the worker that has it.

#include "gallery/gallery_entry.h"

#include <exception>

#include "base/log_collector.h"
#include "jobs/wire.h"
#include "render/egl/headless_picture.h"
#include "scene/scene.h"
#include "texture/png_file.h"

namespace spindrel {

// Every byte is 0x60, three per pixel, so each pixel gets the same grey. The product is taken in
// size_t, so 256 x 256 gives 196608 bytes without int overflow.
void WriteGalleryPlaceholder(const std::string& pngPath, int width, int height) {
    std::vector<std::uint8_t> grey(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0x60);
    WritePNG(pngPath, width, height, grey);
}

TGalleryEntry DrawGalleryEntry(const std::string& path, const std::string& pngPath,
                               const std::string& thumbnail, int width, int height) {
    TGalleryEntry entry;
    entry.name = path;
    entry.thumbnail = thumbnail;
    // Any std::exception from reading, drawing or writing the picture lands in `error`, and the
    // placeholder takes the picture's place. An exception from writing the placeholder itself
    // leaves the function.
    try {
        TScene scene;
        {
            // Scoped to LoadModel alone, so only what the model's reading logs becomes `warnings`.
            TLogCollector log;
            scene.LoadModel(path);
            entry.warnings = log.lines;
        }
        entry.meshes = scene.Model()->Meshes().Count();
        for (const T3DOMesh* mesh : scene.Model()->Meshes()) {
            entry.faces += mesh->faces().Count();
        }
        // The host's own remarks (no paletted textures) are not the model's.
        TLogCollector hostRemarks;
        const std::vector<std::uint8_t> picture =
            DrawHeadless(width, height, [&](T3DORenderer& renderer) {
                {
                    // Textures load inside the callback because they need the renderer. Their log
                    // lines are appended after the model's.
                    TLogCollector log;
                    scene.LoadTextures(renderer);
                    entry.warnings.insert(entry.warnings.end(), log.lines.begin(),
                                          log.lines.end());
                }
                scene.LookAt(renderer, kThumbnailView);
                scene.Draw(renderer);
            });
        WritePNG(pngPath, width, height, picture);
    } catch (const std::exception& e) {
        entry.error = e.what();
        WriteGalleryPlaceholder(pngPath, width, height);
    }
    return entry;
}

// The field order here must match DecodeGalleryEntry exactly, so a field added to one needs the
// same place in the other.
std::string EncodeGalleryEntry(const TGalleryEntry& entry) {
    TWireWriter out;
    out.Str(entry.name);
    out.Str(entry.thumbnail);
    out.I32(entry.meshes);
    out.I32(entry.faces);
    out.Strs(entry.warnings);
    out.Str(entry.error);
    return out.Take();
}

TGalleryEntry DecodeGalleryEntry(const std::string& bytes) {
    TWireReader in(bytes);
    TGalleryEntry entry;
    entry.name = in.Str();
    entry.thumbnail = in.Str();
    entry.meshes = in.I32();
    entry.faces = in.I32();
    entry.warnings = in.Strs();
    entry.error = in.Str();
    return entry;
}

} // namespace spindrel
