// spindrel-tool render: draws a model, optionally posed by an animation, the way the viewer
// shows it, on the headless OpenGL host, and writes the picture as PNG.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/key_file.h"
#include "files/command_line_path.h"
#include "render/egl/headless_picture.h"
#include "render/look.h"
#include "render/renderer.h"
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
    TLook look;
    std::string background;
};

// The picture's look from the overlay options: --grid, --axes, --edges, --edges-only,
// --light, --bg.
void AddLookOptions(CLI::App& command, TRenderOptions& options) {
    command.add_flag("--grid", options.look.grid, "A ground grid under the model");
    command.add_flag("--axes", options.look.axes, "The world axes: X red, Y green, Z blue");
    CLI::Option* edges = command.add_flag_callback(
        "--edges", [&options]() { options.look.edges = TEdges::Over; },
        "Edges (wireframe) over the faces");
    command
        .add_flag_callback(
            "--edges-only", [&options]() { options.look.edges = TEdges::Only; },
            "The edges alone, without the faces")
        ->excludes(edges);
    command.add_flag("--light", options.look.light,
                     "Shade the faces by a light at the camera");
    command
        .add_option("--bg", options.background,
                    "Background colour: #RRGGBB, #RGB or a name such as white or grey")
        ->option_text("COLOUR")
        ->check([](const std::string& text) -> std::string {
            TColour colour;
            return ParseColour(text, colour)
                       ? std::string{}
                       : "'" + text + "' is not a colour: give #RRGGBB, #RGB or a name such as "
                                      "black, white or grey";
        });
}

int RunRender(const TRenderOptions& options) {
    TLook look = options.look;
    if (!options.background.empty()) {
        ParseColour(options.background, look.background); // checked on the command line
    }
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
            renderer.Look_ = look;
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
        AddLookOptions(command, *options);
        return [options]() { return RunRender(*options); };
    });

} // namespace

} // namespace spindrel::tool
