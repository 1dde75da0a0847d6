// spindrel-tool render: draws a model, optionally posed by an animation, the way the viewer
// shows it, on the headless OpenGL host, and writes the picture as PNG.

#include <cmath>
#include <memory>
#include <string>

#include "anim/key_file.h"
#include "base/exceptions.h"
#include "base/log.h"
#include "files/game_files.h"
#include "model/model3do.h"
#include "model/project_dir.h"
#include "render/egl/egl_host.h"
#include "render/ogl_renderer.h"
#include "tool/command.h"
#include "files/command_line_path.h"
#include "tool/input_files.h"
#include "tool/palette_option.h"
#include "tool/picture_size.h"
#include "texture/png_file.h"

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
    const std::string modelPath = CommandLinePath(options.model);
    const std::unique_ptr<T3DO> model = ReadModelArgument(options.model, options.geoset);
    ProjectDir = ProjectDirForModel(modelPath);
    std::unique_ptr<TKeyFile> key;
    const std::vector<std::string> keys = options.keys.All();
    if (!keys.empty()) {
        key = ReadKeyArgument(keys.front());
        CheckFrameArgument(*key, keys.front(), options.frame);
    }
    if (!options.cmp.empty()) {
        SetPaletteFromCMP(options.cmp);
    }

    TEGLHost host(size.width, size.height);
    TOGLRenderer renderer(host);
    renderer.SetViewPort(0, 0, size.width, size.height);
    renderer.LoadTextures(model->Mats);
    // Posed at the frame, or placed again as after a load; a hierarchy that cannot be
    // placed is the file's problem: a warning, and the model drawn as far as it was placed.
    try {
        if (key) {
            key->ApplyKey(*model, options.frame);
        } else {
            model->OffsetMeshes();
        }
    } catch (const Exception& e) {
        LogMessage(mkWarning, e.what());
    }
    renderer.LookAtThing(model->GetBBox(), options.pitch, options.yaw, options.zoom);
    renderer.BeginScene();
    for (const T3DOMesh* mesh : model->Meshes()) {
        renderer.Draw3DOMesh(*mesh);
    }
    renderer.EndScene();
    WritePNG(options.out, size.width, size.height, host.ReadPixels());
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
