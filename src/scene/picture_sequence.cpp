/*
 * Plans the pictures of a sequence and then draws and writes them. PlanShots turns a request into
 * a list of shots and checks the count before it builds anything. WritePictureSequence first poses
 * the scene at every shot to find one box that holds every pose, opens the GIF writer or makes the
 * folder, and then, for each shot, poses the scene, frames that box, draws, reads the picture back
 * and stores it. The box must be known before the first picture, so that every shot shares one
 * framing.
 */
#include "scene/picture_sequence.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "anim/key_file.h"
#include "base/ascii.h"
#include "base/exceptions.h"
#include "files/fs_path.h"
#include "render/renderer.h"
#include "texture/gif_file.h"
#include "texture/png_file.h"

namespace spindrel {

namespace {

// Refuses a count of pictures that one sequence does not draw.
void CheckCount(std::int64_t count) {
    if (count < 1 || count > kMostPictures) {
        throw Exception("A sequence is 1 to " + std::to_string(kMostPictures) +
                        " pictures, not " + std::to_string(count));
    }
}

TBox Union(const TBox& a, const TBox& b) {
    return {std::min(a.x1, b.x1), std::max(a.x2, b.x2), std::min(a.y1, b.y1),
            std::max(a.y2, b.y2), std::min(a.z1, b.z1), std::max(a.z2, b.z2)};
}

// The box that holds the model in every shot's pose; the scene is left at the last.
TBox PosesBox(TScene& scene, const TKeyFile* key, const std::vector<TShot>& shots) {
    bool first = true;
    TBox box;
    for (const TShot& shot : shots) {
        scene.PoseOrWarn(key, shot.frame);
        // The first shot's box is taken as it is, so the value of a default-made TBox never enters
        // the union.
        box = first ? scene.Model()->GetBBox() : Union(box, scene.Model()->GetBBox());
        first = false;
    }
    return box;
}

bool NamesGIF(const std::string& out) {
    return EndsWithIgnoringCase(out, ".gif");
}

} // namespace

std::vector<TShot> PlanShots(const TSequenceRequest& request, const TKeyFile* key) {
    std::vector<TShot> shots;
    // A nonzero turntable takes this branch even when it is negative, and CheckCount then refuses
    // it.
    if (request.turntable != 0) {
        CheckCount(request.turntable);
        for (int i = 0; i < request.turntable; ++i) {
            // Example: turntable 4 with yaw 30 gives yaws 30, 120, 210 and 300, numbered 0 to 3,
            // all at request.frame.
            shots.push_back({request.frame, request.yaw + 360.0 * i / request.turntable, i});
        }
        return shots;
    }
    if (key == nullptr) {
        shots.push_back({request.frame, request.yaw, request.frame});
        return shots;
    }
    // The arithmetic is done in 64 bits, so nframes 0 gives -1 without overflow; 24 frames give a
    // last frame of 23.
    const std::int64_t last = std::int64_t{key->nframes} - 1;
    if (last < 0) {
        throw Exception("The animation has no frames");
    }
    const TFrameRange range = request.frames.value_or(TFrameRange{0, last});
    if (range.first < 0 || range.last > last || range.first > range.last) {
        throw Exception("Frames " + std::to_string(range.first) + " to " +
                        std::to_string(range.last) +
                        " are not within the animation's frames 0 to " + std::to_string(last));
    }
    // The check above already holds the range within the animation, so frames 0 to 23 give a count
    // of 24.
    CheckCount(range.last - range.first + 1);
    for (std::int64_t f = range.first; f <= range.last; ++f) {
        const auto frame = static_cast<std::int32_t>(f); // within the animation's count
        shots.push_back({frame, request.yaw, frame});
    }
    return shots;
}

bool NamesPictureSequence(const std::string& out) {
    return NamesGIF(out) || (!out.empty() && (out.back() == '/' || out.back() == '\\'));
}

void WritePictureSequence(TScene& scene, const TKeyFile* key, const std::vector<TShot>& shots,
                          const TViewAngle& view, const TPictureTarget& target,
                          const std::string& out) {
    if (scene.Model() == nullptr) {
        throw Exception("No model to draw");
    }
    const TBox framed = PosesBox(scene, key, shots);
    std::unique_ptr<TGIFWriter> writer;
    if (NamesGIF(out)) {
        writer = std::make_unique<TGIFWriter>(out, target.width, target.height,
                                              GIFDelayForFPS(key != nullptr ? key->fps : 10));
    } else {
        std::error_code error;
        // The error_code form turns a failure into an Exception carrying the system's message
        // instead of letting a filesystem error escape.
        std::filesystem::create_directories(FsPath(out), error);
        if (error) {
            throw Exception("Cannot write " + out + ": " + error.message());
        }
    }
    T3DORenderer& renderer = *target.renderer;
    scene.LoadTextures(renderer);
    for (const TShot& shot : shots) {
        // The scene is posed again for each shot, because PosesBox left it at the last shot's
        // pose.
        scene.PoseOrWarn(key, shot.frame);
        renderer.LookAtThing(framed, view.pitch, shot.yaw, view.zoom);
        scene.Draw(renderer);
        const std::vector<std::uint8_t> picture = target.readPicture();
        if (writer) {
            writer->AddFrame(picture);
        } else {
            char name[32];
            // Number 7 gives "frame0007.png"; a number of 10000 or more prints all its digits.
            std::snprintf(name, sizeof name, "frame%04d.png", shot.number);
            WritePNG(PathText(FsPath(out) / name), target.width, target.height, picture);
        }
    }
    if (writer) {
        writer->Close();
    }
}

} // namespace spindrel
