// spindrel-tool render: draws a model, optionally posed by an animation, the way the viewer
// shows it, on the headless OpenGL host, and writes the picture as PNG.

#include <cmath>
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
#include "tool/input_files.h"
#include "tool/palette_option.h"
#include "tool/picture_size.h"

namespace spindrel::tool {

namespace {

// The camera's distance is the framing distance times the zoom: 0 or less would put the
// camera inside or behind the model.
CLI::Validator PositiveZoom() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double zoom = 0.0;
            if (CLI::detail::lexical_cast(text, zoom) && std::isfinite(zoom) && zoom > 0.0) {
                return {};
            }
            return "must be a number above 0, not " + text;
        },
        "", "PositiveZoom");
}

struct TRenderOptions {
    std::string model;
    TKeyArguments keys;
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
    // Read and checked here (a foreign file, a geoset it lacks), then handed to the scene.
    TScene scene;
    scene.SetModel(ReadModelArgument(options.model, options.geoset),
                   CommandLinePath(options.model));
    std::unique_ptr<TKeyFile> key;
    const std::vector<std::string> keys = options.keys.All();
    if (!keys.empty()) {
        key = ReadKeyArgument(keys.front());
        CheckFrameArgument(*key, keys.front(), options.frame);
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
        command.add_option("-o,--output", options->out, "The PNG file to write")
            ->required()
            ->check(OutputExtension({".png"}, "a PNG picture"))
            ->option_text("OUT.png");
        CLI::Option* frame =
            command.add_option("--frame", options->frame, "The animation frame to pose at")
                ->capture_default_str();
        AddKeyArguments(command, options->keys, "Pose the model with this animation", 1, frame);
        command.add_option("--pitch", options->pitch, "Camera pitch in degrees")
            ->capture_default_str();
        command.add_option("--yaw", options->yaw, "Camera yaw in degrees")->capture_default_str();
        command.add_option("--zoom", options->zoom, "Factor on the camera distance (above 0)")
            ->check(PositiveZoom())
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
