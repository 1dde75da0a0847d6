// spindrel-tool render: draws a model, optionally posed by an animation, the way the viewer
// shows it, on the headless OpenGL host, and writes the picture as PNG; or a sequence of
// frames or turns as an animated GIF or numbered PNG pictures.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "anim/key_file.h"
#include "base/ascii.h"
#include "base/exceptions.h"
#include "base/log.h"
#include "files/command_line_path.h"
#include "files/fs_path.h"
#include "render/egl/egl_host.h"
#include "render/ogl_renderer.h"
#include "render/egl/headless_picture.h"
#include "render/look.h"
#include "render/renderer.h"
#include "scene/picture_sequence.h"
#include "scene/scene.h"
#include "texture/gif_file.h"
#include "texture/png_file.h"
#include "tool/command.h"
#include "tool/input_files.h"
#include "tool/palette_option.h"
#include "tool/picture_size.h"
#include "tool/positive_number.h"
#include "tool/search_option.h"

namespace spindrel::tool {

namespace {

// A folder rendered into before can hold numbered pictures this sequence did not write
// (a longer run, other frames); taken along into a video they would pass for part of it.
void WarnOfOlderPictures(const std::string& folder, const std::vector<TShot>& shots) {
    // A missing or unreadable folder only ends the scan: the error_code stops the loop instead of
    // throwing.
    std::error_code error;
    std::filesystem::directory_iterator entry(FsPath(folder), error);
    std::vector<std::string> older;
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = PathText(entry->path().filename());
        // Names longer than nine characters hold at least one digit between "frame" and ".png".
        // For example, "frame0007.png" passes with the digits "0007".
        const bool numbered = name.size() > 9 && name.starts_with("frame") &&
                              name.ends_with(".png") &&
                              std::all_of(name.begin() + 5, name.end() - 4,
                                          [](char c) { return c >= '0' && c <= '9'; });
        // Names with more than six digits are skipped, so std::stoi below stays well within int.
        if (!numbered || name.size() > 15) {
            continue;
        }
        // "frame0007.png" gives 7, which is compared with each shot's number.
        const int number = std::stoi(name.substr(5, name.size() - 9));
        if (std::none_of(shots.begin(), shots.end(),
                         [number](const TShot& shot) { return shot.number == number; })) {
            older.push_back(name);
        }
    }
    if (!older.empty()) {
        // Sorted so the one name in the warning is the lowest.
        std::sort(older.begin(), older.end());
        LogMessage(mkWarning, folder + " also holds " + std::to_string(older.size()) +
                                  " numbered pictures this sequence did not write, such as " +
                                  older.front());
    }
}

// size and background stay text until RunRender parses them. An empty frames means every frame,
// and turntable 0 means no turntable.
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
    TLook look;
    std::string background;
    std::string frames;
    int turntable = 0;
};

// The picture's look from the overlay options: --grid, --axes, --edges, --edges-only,
// --light, --bg.
void AddLookOptions(CLI::App& command, TRenderOptions& options) {
    command.add_flag("--grid", options.look.grid, "A ground grid under the model");
    command.add_flag("--axes", options.look.axes, "The world axes: X red, Y green, Z blue");
    // The two edge flags set one field, and --edges-only excludes --edges, so at most one of them
    // applies.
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

// The frames of --frames A:B of `key` (all of them without --frames), checked against the
// animation. Throws Exception naming the option when they are not A:B, not within the
// animation, or more than one sequence draws.
TFrameRange FramesArgument(const std::string& text, const TKeyFile& key) {
    // Widened to 64 bits before subtracting one, so an animation with no frames gives -1.
    const std::int64_t last = std::int64_t{key.nframes} - 1;
    TFrameRange range{0, last};
    if (!text.empty()) {
        // For example, "3:7" gives 3 and 7, with each number using all the text on its side.
        // "3:7x" fails the second check, and text without a colon is refused as well.
        const std::size_t colon = text.find(':');
        try {
            std::size_t used = 0;
            range.first = std::stoll(text.substr(0, colon), &used);
            bool whole = used == colon;
            range.last = std::stoll(text.substr(colon + 1), &used);
            whole = whole && used == text.size() - colon - 1;
            if (colon == std::string::npos || !whole) {
                throw std::invalid_argument("frames");
            }
        } catch (const std::logic_error&) {
            throw Exception("--frames must be A:B, the first and last frame: not " + text);
        }
    }
    // Checked after parsing, so an empty animation is refused even without --frames.
    if (last < 0) {
        throw Exception("The animation has no frames");
    }
    // For example, with 10 frames (last 9), "5:12" and "6:4" are both refused.
    if (range.first < 0 || range.last > last || range.first > range.last) {
        throw Exception("--frames " + text + " is not within the animation's frames 0 to " +
                        std::to_string(last));
    }
    // The count is inclusive: 0:9 is 10 pictures.
    if (range.last - range.first + 1 > kMostPictures) {
        throw Exception("The animation has " + std::to_string(last + 1) +
                        " frames, more than the " + std::to_string(kMostPictures) +
                        " pictures drawn at once: choose some with --frames A:B");
    }
    return range;
}

int RunRender(const TRenderOptions& options) {
    TLook look = options.look;
    if (!options.background.empty()) {
        // The result is ignored: the --bg check has already accepted this text.
        ParseColour(options.background, look.background); // checked on the command line
    }
    TPictureSize size;
    ParsePictureSize(options.size, size); // checked on the command line already
    // Read and checked here (a foreign file, a geoset it lacks), then handed to the scene.
    TScene scene;
    scene.SetModel(ReadModelArgument(options.model, options.geoset),
                   CommandLineResource(options.model));
    std::unique_ptr<TKeyFile> key;
    const std::vector<std::string> keys = options.keys.All();
    // Only the first animation given is used.
    if (!keys.empty()) {
        key = ReadKeyArgument(keys.front());
        CheckFrameArgument(*key, keys.front(), options.frame);
    }
    // Set before any drawing, so all textures are coloured by this palette.
    if (!options.cmp.empty()) {
        SetPaletteFromCMP(options.cmp);
    }
    // One picture: drawn on a host that exists only for this call, then written as PNG.
    if (!NamesPictureSequence(options.out)) {
        if (!options.frames.empty() || options.turntable != 0) {
            throw Exception("--frames and --turntable make several pictures: give -o OUT.gif "
                            "or -o DIR/");
        }
        const std::vector<std::uint8_t> picture =
            DrawHeadless(size.width, size.height, [&](T3DORenderer& renderer) {
                scene.LoadTextures(renderer);
                renderer.Look_ = look;
                // Posed at the frame, or placed again as after a load; a hierarchy that
                // cannot be placed is drawn as far as it was placed.
                scene.PoseOrWarn(key.get(), options.frame);
                scene.LookAt(renderer, {options.pitch, options.yaw, options.zoom});
                scene.Draw(renderer);
            });
        WritePNG(options.out, size.width, size.height, picture);
        return 0;
    }
    // --turntable works without an animation; --frames does not.
    if (!options.frames.empty() && !key) {
        throw Exception("--frames picks frames of an animation: give a KEY");
    }
    TSequenceRequest request;
    request.frame = options.frame;
    request.yaw = options.yaw;
    request.turntable = options.turntable;
    // With a turntable the frame range is not parsed; without a KEY, request.frames keeps its
    // default.
    if (key && options.turntable == 0) {
        request.frames = FramesArgument(options.frames, *key);
    }
    const std::vector<TShot> shots = PlanShots(request, key.get());
    if (EndsWithIgnoringCase(options.out, ".gif")) {
        CheckGIFWritable(options.out); // before a drawing host is made
    }
    // The renderer is built on this host, and the sequence reads each picture back from the host's
    // pixels.
    TEGLHost host(size.width, size.height);
    TOGLRenderer renderer(host);
    renderer.SetViewPort(0, 0, size.width, size.height);
    renderer.Look_ = look;
    WritePictureSequence(scene, key.get(), shots, {options.pitch, options.yaw, options.zoom},
                         {&renderer, [&host]() { return host.ReadPixels(); }, size.width,
                          size.height},
                         options.out);
    // Only a folder of numbered pictures can hold older ones. The check runs after writing,
    // against the shots just planned.
    if (!EndsWithIgnoringCase(options.out, ".gif")) {
        WarnOfOlderPictures(options.out, shots);
    }
    return 0;
}

const bool registered = RegisterCommand(
    "render",
    "Draw a model, optionally posed by an animation, into a PNG picture, an animated GIF or "
    "numbered PNG pictures",
    [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TRenderOptions>();
        command.add_option("MODEL", options->model, "The model: a path, archive>name or bare name")
            ->required();
        command
            .add_option("-o,--output", options->out,
                        "The PNG file to write; OUT.gif for an animated GIF at the animation's "
                        "frame rate; DIR/ for numbered PNG pictures (frame0000.png, ...)")
            ->required()
            ->check(OutputExtension({".png", ".gif", "/", "\\"},
                                    "a PNG picture, an animated GIF or a folder of pictures"))
            ->option_text("OUT.png|OUT.gif|DIR/");
        CLI::Option* frame =
            command.add_option("--frame", options->frame, "The animation frame to pose at")
                ->capture_default_str();
        AddKeyArguments(command, options->keys, "Pose the model with this animation", 1, frame);
        command.add_option("--pitch", options->pitch, "Camera pitch in degrees")
            ->capture_default_str();
        command.add_option("--yaw", options->yaw, "Camera yaw in degrees")->capture_default_str();
        // The camera's distance is the framing distance times the zoom: 0 or less would put
        // the camera inside or behind the model.
        command.add_option("--zoom", options->zoom, "Factor on the camera distance (above 0)")
            ->check(PositiveNumber())
            ->capture_default_str();
        AddPictureSizeOption(command, options->size, "Picture size in pixels, WIDTHxHEIGHT");
        AddCmpOption(command, options->cmp,
                     "Colour textures by this CMP palette instead of the built-in one");
        command.add_option("--geoset", options->geoset, "The geoset (level of detail) to draw")
            ->capture_default_str();
        CLI::Option* frames = command
            .add_option("--frames", options->frames,
                        "The frames A:B (first and last) of a GIF or picture sequence; all "
                        "of the animation's by default")
            ->option_text("A:B");
        // The limit matches the one on --frames, and the two options exclude each other.
        command
            .add_option("--turntable", options->turntable,
                        "N pictures turning round the model (at --frame) instead of frames")
            ->option_text("N")
            ->check(CLI::Range(1, kMostPictures))
            ->excludes(frames);
        AddLookOptions(command, *options);
        AddSearchOption(command);
        return [options]() { return RunRender(*options); };
    });

} // namespace

} // namespace spindrel::tool
