#pragma once
// A sequence of pictures of a scene: the frames of an animation, or turns round the model at
// one pose, drawn with one camera framed on every pose together (so the model moves in the
// picture instead of the picture jumping round the model), and written as an animated GIF
// or as numbered PNG pictures in a folder.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scene/scene.h"

namespace spindrel {

class T3DORenderer;
class TKeyFile;

// The most pictures one sequence draws.
inline constexpr int kMostPictures = 10000;

// The first and last frame of an animation to draw.
struct TFrameRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

// What a sequence shows.
struct TSequenceRequest {
    // The pose of every turn of a turntable, and of the one picture without an animation.
    std::int32_t frame = 0;
    // The camera's yaw in degrees: of every frame, or of a turntable's first turn.
    double yaw = 0.0;
    // Above 0: this many pictures turning round the model (yaw + 360 i / N) instead of frames.
    int turntable = 0;
    // The frames to draw; all of the animation's when not given.
    std::optional<TFrameRange> frames;
};

// One picture: the frame it is posed at, the camera's yaw, and its number in file names
// (the frame, or the turn of a turntable).
struct TShot {
    std::int32_t frame = 0;
    double yaw = 0.0;
    std::int32_t number = 0;
    bool operator==(const TShot&) const = default;
};

// The pictures of `request` for the animation `key` (may be null), in order:
// - a turntable: its turns, all at `frame`;
// - else, without an animation: the one picture at `frame`;
// - else one picture per frame of `frames`, or of the whole animation.
// `frame` itself is not checked here (posing takes any frame). Throws Exception
// "The animation has no frames" for frames of an animation that has none;
// "Frames A to B are not within the animation's frames 0 to L" for a range that is not;
// "A sequence is 1 to 10000 pictures, not N" for a turntable or range of more (and a
// turntable of fewer than 0 turns). Safe on any numbers: nothing is allocated before the
// count is checked.
std::vector<TShot> PlanShots(const TSequenceRequest& request, const TKeyFile* key);

// Whether the output name `out` asks for a sequence: an animated GIF (a name ending in
// .gif, any case) or a folder (a name ending in / or \).
bool NamesPictureSequence(const std::string& out);

// Where a sequence is drawn: `renderer` draws width x height pictures (its viewport the whole
// picture, its look already set) and `readPicture` gives the one last drawn, width x height
// pixels of red, green, blue, top row first (as TEGLHost::ReadPixels does).
struct TPictureTarget {
    T3DORenderer* renderer = nullptr;
    std::function<std::vector<std::uint8_t>()> readPicture;
    int width = 0;
    int height = 0;
};

// Draws `shots` of `scene`, posed by `key` (may be null: placed as read), on `target` and
// writes them to `out`:
// - a name ending in .gif (any case): an animated GIF at the animation's frame rate (10 a
//   second without an animation);
// - else the folder `out` (made with its parents when missing) of frameNNNN.png pictures,
//   NNNN the shot's number.
// Every picture is framed from `view` (its yaw replaced by each shot's) on the box that holds
// the model in every shot's pose. Makes the model's textures on the renderer first; leaves
// the scene posed at the last shot. A hierarchy that cannot be placed is drawn as far as it
// was placed, with a warning (PoseOrWarn). Throws Exception "No model to draw" without a
// model, "Cannot write <out>: <reason>" (the folder, the GIF, a PNG) and what the renderer
// throws; pictures written before a failure stay.
void WritePictureSequence(TScene& scene, const TKeyFile* key, const std::vector<TShot>& shots,
                          const TViewAngle& view, const TPictureTarget& target,
                          const std::string& out);

} // namespace spindrel
