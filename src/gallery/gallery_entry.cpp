// Drawing one gallery model in the worker that has it.

#include "gallery/gallery_entry.h"

#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "base/exceptions.h"
#include "files/game_files.h"
#include "model/model3do.h"
#include "model/project_dir.h"
#include "render/egl/egl_host.h"
#include "render/ogl_renderer.h"
#include "base/log_collector.h"
#include "texture/png_file.h"

namespace spindrel {

namespace {

// From above and to the side: on this camera a negative pitch looks down.
constexpr double kPitch = -25.0;
constexpr double kYaw = 35.0;

} // namespace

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
    try {
        std::unique_ptr<T3DO> model;
        {
            TLogCollector log;
            model = T3DO::CreateFromFile(path, 0);
            if (!model->FoundSections()) {
                throw Exception("not a 3DO model (no 3DO sections)");
            }
            ProjectDir = ProjectDirForModel(path);
            entry.warnings = log.lines;
        }
        entry.meshes = model->Meshes().Count();
        for (const T3DOMesh* mesh : model->Meshes()) {
            entry.faces += mesh->faces().Count();
        }
        // The host's own remarks (no paletted textures) are not the model's.
        TLogCollector hostRemarks;
        TEGLHost host(width, height);
        TOGLRenderer renderer(host);
        renderer.SetViewPort(0, 0, width, height);
        {
            TLogCollector log;
            renderer.LoadTextures(model->Mats);
            entry.warnings.insert(entry.warnings.end(), log.lines.begin(), log.lines.end());
        }
        renderer.LookAtThing(model->GetBBox(), kPitch, kYaw, 1.0);
        renderer.BeginScene();
        for (const T3DOMesh* mesh : model->Meshes()) {
            renderer.Draw3DOMesh(*mesh);
        }
        renderer.EndScene();
        WritePNG(pngPath, width, height, host.ReadPixels());
    } catch (const std::exception& e) {
        entry.error = e.what();
        WriteGalleryPlaceholder(pngPath, width, height);
    }
    return entry;
}

std::string EncodeGalleryEntry(const TGalleryEntry& entry) {
    const nlohmann::json j = {{"name", entry.name},         {"thumbnail", entry.thumbnail},
                              {"meshes", entry.meshes},     {"faces", entry.faces},
                              {"warnings", entry.warnings}, {"error", entry.error}};
    // Names from archives need not be UTF-8: replaced rather than refused.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TGalleryEntry DecodeGalleryEntry(const std::string& bytes) {
    const nlohmann::json j = nlohmann::json::parse(bytes);
    TGalleryEntry entry;
    entry.name = j.at("name").get<std::string>();
    entry.thumbnail = j.at("thumbnail").get<std::string>();
    entry.meshes = j.at("meshes").get<int>();
    entry.faces = j.at("faces").get<int>();
    entry.warnings = j.at("warnings").get<std::vector<std::string>>();
    entry.error = j.at("error").get<std::string>();
    return entry;
}

} // namespace spindrel
