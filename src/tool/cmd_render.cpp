// spindrel-tool render: draws a model, optionally posed by an animation, the way the viewer
// shows it, on the headless OpenGL host, and writes the picture as PNG.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/key_file.h"
#include "files/command_line_path.h"
#include "render/egl/headless_picture.h"
#include "scene/scene.h"
#include "texture/png_file.h"
#include "tool/command.h"
#include "tool/palette_option.h"
#include "tool/picture_size.h"

namespace spindrel::tool {

namespace {

struct TRenderOptions {
    std::string model;
    std::string key;
    std::string out;
    int frame = 0;
    double pitch = 0.0;
    double yaw = 0.0;
    double zoom = 1.0;
    std::string size = "640x480";
    std::string cmp;
    int geoset = 0;
};

int RunRender(const TRenderOptions& options) {
    TPictureSize size;
    ParsePictureSize(options.size, size); // checked on the command line already
    TScene scene;
    scene.LoadModel(CommandLinePath(options.model), options.geoset);
    std::unique_ptr<TKeyFile> key;
    if (!options.key.empty()) {
        key = TKeyFile::CreateFromFile(CommandLinePath(options.key));
    }
    if (!options.cmp.empty()) {
        SetPaletteFromCMP(options.cmp);
    }
    const std::vector<std::uint8_t> picture =
        DrawHeadless(size.width, size.height, [&](T3DORenderer& renderer) {
            scene.LoadTextures(renderer);
            // Posed at the frame, or placed again as after a load; a hierarchy that cannot
            // be placed is drawn as far as it was placed.
            scene.PoseOrWarn(key.get(), options.frame);
            scene.LookAt(renderer, {options.pitch, options.yaw, options.zoom});
            scene.Draw(renderer);
        });
    WritePNG(options.out, size.width, size.height, picture);
    return 0;
}

const bool registered = RegisterCommand(
    "render", "Draw a model, optionally posed by an animation, into a PNG picture",
    [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TRenderOptions>();
        command.add_option("MODEL", options->model, "The model: a path, archive>name or bare name")
            ->required();
        CLI::Option* key =
            command.add_option("KEY", options->key, "Pose the model with this animation");
        command.add_option("-o,--output", options->out, "The PNG file to write")
            ->required()
            ->option_text("OUT.png");
        command.add_option("--frame", options->frame, "The animation frame to pose at")
            ->needs(key)
            ->capture_default_str();
        command.add_option("--pitch", options->pitch, "Camera pitch in degrees")
            ->capture_default_str();
        command.add_option("--yaw", options->yaw, "Camera yaw in degrees")->capture_default_str();
        command.add_option("--zoom", options->zoom, "Factor on the camera distance")
            ->capture_default_str();
        AddPictureSizeOption(command, options->size, "Picture size in pixels, WIDTHxHEIGHT");
        AddCmpOption(command, options->cmp,
                     "Colour textures by this CMP palette instead of the built-in one");
        command.add_option("--geoset", options->geoset, "The geoset (level of detail) to draw")
            ->capture_default_str();
        return [options]() { return RunRender(*options); };
    });

} // namespace

} // namespace spindrel::tool
