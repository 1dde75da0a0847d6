// The scene: what it sets when a model is loaded, how it poses and what a frame draws.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/key_file.h"
#include "base/exceptions.h"
#include "base/log_collector.h"
#include "files/game_files.h"
#include "render/renderer.h"
#include "scene/scene.h"
#include "texture/palette.h"

namespace spindrel {
namespace {

const std::string kDemo = std::string(SPINDREL_SAMPLES_DIR) + "demo/";

// Records what a frame asks of the renderer.
class TRecordingRenderer : public T3DORenderer {
public:
    void LoadTextures(const std::vector<std::string>& Mats) override { textures = Mats; }
    void BeginScene() override { calls.emplace_back("begin"); }
    void EndScene() override { calls.emplace_back("end"); }
    void HandleActivate() override {}
    void HandlePaint() override {}
    void Draw3DOMesh(const T3DOMesh& mesh) override { calls.push_back("mesh " + mesh.name); }
    void SetViewPort(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}

    std::vector<std::string> calls;
    std::vector<std::string> textures;
};

TEST(Scene, LoadingAModelSetsItsResourceFolder) {
    ProjectDir.clear();
    TScene scene;
    scene.LoadModel(kDemo + "3do/robot.3do");
    ASSERT_NE(scene.Model(), nullptr);
    EXPECT_EQ(scene.ModelPath(), kDemo + "3do/robot.3do");
    // A model in a 3do folder finds its resources beside that folder.
    EXPECT_EQ(ProjectDir, kDemo);

    TRecordingRenderer renderer;
    scene.LoadTextures(renderer);
    EXPECT_EQ(renderer.textures, scene.Model()->Mats);
}

TEST(Scene, AFailedLoadLeavesNoModel) {
    TScene scene;
    scene.LoadModel(kDemo + "3do/robot.3do");
    EXPECT_THROW(scene.LoadModel(kDemo + "3do/nothere.3do"), Exception);
    EXPECT_EQ(scene.Model(), nullptr);
    EXPECT_EQ(scene.ModelPath(), "");

    // Without a model a frame is an empty picture, and nothing else is asked for.
    TRecordingRenderer renderer;
    scene.Pose(nullptr, 0);
    scene.LoadTextures(renderer);
    scene.LookAt(renderer, kThumbnailView);
    scene.Draw(renderer);
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"begin", "end"}));
}

TEST(Scene, AFrameDrawsEveryMeshInOrder) {
    TScene scene;
    scene.LoadModel(kDemo + "3do/robot.3do");
    TRecordingRenderer renderer;
    scene.Draw(renderer);
    std::vector<std::string> expected{"begin"};
    for (const T3DOMesh* mesh : scene.Model()->Meshes()) {
        expected.push_back("mesh " + mesh->name);
    }
    expected.emplace_back("end");
    EXPECT_EQ(renderer.calls, expected);
}

TEST(Scene, PosingMovesTheModelAndNoKeyKeepsThePose) {
    TScene scene;
    scene.LoadModel(kDemo + "3do/robot.3do");
    const TBox asRead = scene.Model()->GetBBox();
    const std::unique_ptr<TKeyFile> walk = TKeyFile::CreateFromFile(kDemo + "3do/key/walk.key");
    ASSERT_GT(walk->nframes, 1);

    scene.Pose(walk.get(), walk->nframes / 2);
    const TBox posed = scene.Model()->GetBBox();
    EXPECT_FALSE(posed.x1 == asRead.x1 && posed.y1 == asRead.y1 && posed.z1 == asRead.z1 &&
                 posed.x2 == asRead.x2 && posed.y2 == asRead.y2 && posed.z2 == asRead.z2);

    // Placed again from the nodes' current pose, as the viewer does when the camera moves.
    scene.Pose(nullptr, 0);
    const TBox again = scene.Model()->GetBBox();
    EXPECT_FLOAT_EQ(again.x1, posed.x1);
    EXPECT_FLOAT_EQ(again.y2, posed.y2);
    EXPECT_FLOAT_EQ(again.z2, posed.z2);
}

TEST(Scene, AHierarchyThatCannotBePlacedIsAWarningWhenAsked) {
    auto model = std::make_unique<T3DO>();
    model->AddMesh(T3DO::NewMesh());
    T3DOHNode node;
    node.mesh = 5; // the model has one mesh
    node.parent = -1;
    model->AddNode(node);
    TScene scene;
    scene.SetModel(std::move(model), "broken.3do");

    EXPECT_THROW(scene.Pose(nullptr, 0), EListError);
    TLogCollector log;
    EXPECT_NO_THROW(scene.PoseOrWarn(nullptr, 0));
    ASSERT_EQ(log.lines.size(), 1U);
    EXPECT_EQ(log.lines[0], "3DO Mesh Index is out of bounds: 5");
}

TEST(ScenePalette, AFileThatCannotBeReadLeavesTheBuiltInPalette) {
    CurrentPalette[0] = 7;
    EXPECT_FALSE(SetPaletteFromCMPFile(kDemo + "nothere.cmp"));
    EXPECT_EQ(CurrentPalette, DefaultPalette);
}

} // namespace
} // namespace spindrel
