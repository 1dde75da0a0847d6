// A sequence of pictures: which shots it plans, and how it frames and names them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "anim/key_file.h"
#include "base/exceptions.h"
#include "render/renderer.h"
#include "scene/picture_sequence.h"

namespace spindrel {
namespace {

// The demo samples folder; the 3do files are under its "3do/" subfolder.
const std::string kDemo = std::string(SPINDREL_SAMPLES_DIR) + "demo/";

// A bare animation with only its frame count set, which is all that planning reads in these cases.
std::unique_ptr<TKeyFile> KeyOf(std::int32_t frames) {
    auto key = std::make_unique<TKeyFile>();
    key->nframes = frames;
    return key;
}

// A request is frame, angle, turns and range, and a shot is frame, angle and picture number. Four
// turns from 10 degrees step by 360 / 4 = 90, giving 10, 100, 190 and 280, numbered 0 to 3. With
// no turns, shots are numbered by their frame.
TEST(PictureSequence, PlansTurnsFramesOrOnePicture) {
    struct TCase {
        const char* what;
        TSequenceRequest request;
        std::int32_t keyFrames; // no animation when below 0
        std::vector<TShot> shots;
    };
    // An empty range stands for every frame of the animation.
    const std::optional<TFrameRange> all;
    const TCase cases[] = {
        {"turns at the frame, numbered by turn", {2, 10.0, 4, all}, 5,
         {{2, 10.0, 0}, {2, 100.0, 1}, {2, 190.0, 2}, {2, 280.0, 3}}},
        {"turns without an animation", {0, 0.0, 2, all}, -1, {{0, 0.0, 0}, {0, 180.0, 1}}},
        {"one picture without an animation", {3, 5.0, 0, all}, -1, {{3, 5.0, 3}}},
        {"every frame, numbered by frame", {0, 5.0, 0, all}, 3,
         {{0, 5.0, 0}, {1, 5.0, 1}, {2, 5.0, 2}}},
        {"a range", {0, 0.0, 0, TFrameRange{1, 3}}, 5, {{1, 0.0, 1}, {2, 0.0, 2}, {3, 0.0, 3}}},
        {"the last frame alone", {0, 0.0, 0, TFrameRange{4, 4}}, 5, {{4, 0.0, 4}}},
        {"the most frames at once", {0, 0.0, 0, TFrameRange{1, kMostPictures}}, 20000, {}},
    };
    for (const TCase& c : cases) {
        // A negative frame count in a case means planning gets no animation.
        const std::unique_ptr<TKeyFile> key = c.keyFrames < 0 ? nullptr : KeyOf(c.keyFrames);
        const std::vector<TShot> shots = PlanShots(c.request, key.get());
        // An empty expected list marks the case too large to spell out: frames 1 to 10000 of
        // 20000, checked only by their count.
        if (c.shots.empty()) {
            EXPECT_EQ(shots.size(), static_cast<std::size_t>(kMostPictures)) << c.what;
        } else {
            EXPECT_EQ(shots, c.shots) << c.what;
        }
    }
}

// A range must satisfy first <= last and lie within 0 to frames - 1, and a sequence is 1 to
// kMostPictures pictures. The 2147483647-frame case counts 0 to 2147483646 inclusive, which is
// exactly the largest int32 value.
TEST(PictureSequence, RefusesRangesOutsideTheAnimationAndTooManyPictures) {
    struct TCase {
        TSequenceRequest request;
        std::int32_t keyFrames;
        std::string message;
    };
    const std::optional<TFrameRange> all;
    const TCase cases[] = {
        {{0, 0.0, 0, all}, 0, "The animation has no frames"},
        {{0, 0.0, 0, TFrameRange{-1, 2}}, 5, "Frames -1 to 2 are not within the animation's frames 0 to 4"},
        {{0, 0.0, 0, TFrameRange{2, 5}}, 5, "Frames 2 to 5 are not within the animation's frames 0 to 4"},
        {{0, 0.0, 0, TFrameRange{3, 1}}, 5, "Frames 3 to 1 are not within the animation's frames 0 to 4"},
        {{0, 0.0, 0, all}, kMostPictures + 1, "A sequence is 1 to 10000 pictures, not 10001"},
        {{0, 0.0, 0, TFrameRange{0, 2147483646}}, 2147483647,
         "A sequence is 1 to 10000 pictures, not 2147483647"},
        {{0, 0.0, kMostPictures + 1, all}, 5, "A sequence is 1 to 10000 pictures, not 10001"},
        {{0, 0.0, -3, all}, 5, "A sequence is 1 to 10000 pictures, not -3"},
    };
    for (const TCase& c : cases) {
        const std::unique_ptr<TKeyFile> key = KeyOf(c.keyFrames);
        try {
            PlanShots(c.request, key.get());
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining cases.
            ADD_FAILURE() << "no refusal: " << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// A name ending in ".gif" in any case, or in either slash, names a sequence; "gif" without its dot
// and an empty name do not.
TEST(PictureSequence, NamesOfSequences) {
    EXPECT_TRUE(NamesPictureSequence("walk.gif"));
    EXPECT_TRUE(NamesPictureSequence("WALK.GIF"));
    EXPECT_TRUE(NamesPictureSequence("frames/"));
    EXPECT_TRUE(NamesPictureSequence("frames\\"));
    EXPECT_FALSE(NamesPictureSequence("walk.png"));
    EXPECT_FALSE(NamesPictureSequence("gif"));
    EXPECT_FALSE(NamesPictureSequence(""));
}

// Keeps the box every frame is framed on, and draws nothing.
class TFramingRenderer : public T3DORenderer {
public:
    // Counted so the test can see textures loaded once for the whole sequence rather than once per
    // picture.
    void LoadTextures(const std::vector<std::string>&) override { ++textureLoads; }
    // Copies the base renderer's FramedBox_ as each picture begins, one box per picture.
    void BeginScene() override { boxes.push_back(FramedBox_); }
    void EndScene() override {}
    void HandleActivate() override {}
    void HandlePaint() override {}
    void Draw3DOMesh(const T3DOMesh&) override {}
    void SetViewPort(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}

    int textureLoads = 0;
    std::vector<TBox> boxes;
};

// Inclusive on all six faces, so a box holds an equal box.
bool Holds(const TBox& outer, const TBox& inner) {
    return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && outer.z1 <= inner.z1 &&
           outer.x2 >= inner.x2 && outer.y2 >= inner.y2 && outer.z2 >= inner.z2;
}

TEST(PictureSequence, FramesEveryPoseOnOneBoxAndNumbersThePictures) {
    TScene scene;
    scene.LoadModel(kDemo + "3do/robot.3do");
    const std::unique_ptr<TKeyFile> walk = TKeyFile::CreateFromFile(kDemo + "3do/key/walk.key");
    // The range 1 to 3 has to lie within the walk's frames.
    ASSERT_GT(walk->nframes, 3);
    const std::vector<TShot> shots = PlanShots({0, 0.0, 0, TFrameRange{1, 3}}, walk.get());

    const std::filesystem::path out =
        std::filesystem::path(::testing::TempDir()) / "picture_sequence" / "walk";
    // Clears a previous run's output, so the existence checks below only see files written now.
    std::filesystem::remove_all(out.parent_path());
    TFramingRenderer renderer;
    // The callback returns 4 × 3 × 3 = 36 bytes, matching the 4 by 3 size given after it.
    const TPictureTarget target{
        &renderer, [] { return std::vector<std::uint8_t>(4 * 3 * 3, 0x80); }, 4, 3};
    WritePictureSequence(scene, walk.get(), shots, {-20.0, 0.0, 1.0}, target,
                         out.string() + "/");

    // One texture load serves all three pictures.
    EXPECT_EQ(renderer.textureLoads, 1);
    ASSERT_EQ(renderer.boxes.size(), 3U);
    // Every posed frame must fit inside the first picture's box, and every picture's box shares
    // its x1 and z2 with that box, so one box frames the whole sequence.
    for (std::int32_t frame = 1; frame <= 3; ++frame) {
        scene.Pose(walk.get(), frame);
        EXPECT_TRUE(Holds(renderer.boxes[0], scene.Model()->GetBBox())) << frame;
        // Pictures are named "frame" and the frame number padded to four digits; this spelling
        // only holds for frames 1 to 9.
        EXPECT_TRUE(std::filesystem::exists(out / ("frame000" + std::to_string(frame) + ".png")));
        const TBox& drawn = renderer.boxes[static_cast<std::size_t>(frame - 1)];
        EXPECT_EQ(drawn.x1, renderer.boxes[0].x1);
        EXPECT_EQ(drawn.z2, renderer.boxes[0].z2);
    }
    // Frame 0 lies outside the range, so no picture is numbered 0.
    EXPECT_FALSE(std::filesystem::exists(out / "frame0000.png"));

    // A scene with no model is refused with an Exception.
    TScene empty;
    EXPECT_THROW(WritePictureSequence(empty, nullptr, shots, {}, target, out.string() + "/"),
                 Exception);
}

} // namespace
} // namespace spindrel
