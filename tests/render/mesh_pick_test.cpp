// Picking a mesh under the pointer: the ray through a pixel, its meeting with a face, the
// nearest of the meshes; and the tint that shows the mesh picked.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "base/log.h"
#include "model/model3do.h"
#include "render/egl/egl_host.h"
#include "render/mesh_pick.h"
#include "render/ogl_renderer.h"
#include "render/ogl_tint.h"
#include "support/camera_only.h"

namespace spindrel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RayMeetsTriangle, Cases) {
    // A triangle in the plane z = 0, counter-clockwise seen from +Z.
    const TVector3 a{0, 0, 0};
    const TVector3 b{2, 0, 0};
    const TVector3 c{0, 2, 0};
    const TVector3 down{0, 0, -1};
    struct Case {
        const char* what;
        TRay ray;
        TVector3 a, b, c;
        std::optional<double> distance;
    };
    const Case cases[] = {
        {"hit from the front", {{0.5, 0.5, 3}, down}, a, b, c, 3.0},
        {"on an edge", {{1, 0, 3}, down}, a, b, c, 3.0},
        {"at a corner", {{0, 2, 1}, down}, a, b, c, 1.0},
        {"beside it", {{1.5, 1.5, 3}, down}, a, b, c, std::nullopt},
        {"behind the origin", {{0.5, 0.5, -3}, down}, a, b, c, std::nullopt},
        {"its back face", {{0.5, 0.5, -3}, {0, 0, 1}}, a, b, c, std::nullopt},
        {"the same, corners the other way", {{0.5, 0.5, -3}, {0, 0, 1}}, a, c, b, 3.0},
        {"along its plane", {{-1, 0.5, 0}, {1, 0, 0}}, a, b, c, std::nullopt},
        {"no area: corners on a line", {{1, 0, 3}, down}, a, b, {4, 0, 0}, std::nullopt},
        {"no area: two corners equal", {{0, 0, 3}, down}, a, a, c, std::nullopt},
        {"no ray", {{0.5, 0.5, 3}, {0, 0, 0}}, a, b, c, std::nullopt},
        {"NaN in the ray", {{kNaN, 0.5, 3}, down}, a, b, c, std::nullopt},
        {"NaN direction", {{0.5, 0.5, 3}, {0, 0, kNaN}}, a, b, c, std::nullopt},
        {"NaN corner", {{0.5, 0.5, 3}, down}, a, {kNaN, 0, 0}, c, std::nullopt},
        {"infinite corner", {{0.5, 0.5, 3}, down}, a, {kInf, 0, 0}, c, std::nullopt},
        {"origin at infinity", {{0.5, 0.5, kInf}, down}, a, b, c, std::nullopt},
        {"tiny triangle far away", {{1e-6, 1e-6, 1e3}, down}, a, {4e-6, 0, 0}, {0, 4e-6, 0},
         1e3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::optional<double> t = RayMeetsTriangle(k.ray, k.a, k.b, k.c);
        ASSERT_EQ(t.has_value(), k.distance.has_value());
        if (t) {
            EXPECT_NEAR(*t, *k.distance, 1e-9);
        }
    }
}

// A mesh of one square face in the plane y = `y`, x and z from -size to size, facing +Y.
T3DOMesh* AddSquare(T3DO& model, double y, double size, const char* name) {
    T3DOMesh* mesh = model.AddMesh(T3DO::NewMesh());
    mesh->name = name;
    auto face = std::make_unique<T3DOFace>();
    face->Material = -1;
    for (const auto& [x, z] : {std::pair{size, -size}, {-size, -size}, {-size, size},
                               {size, size}}) {
        TVertex* v = mesh->AddVertex(x, y, z);
        v->px = x;
        v->py = y;
        v->pz = z;
        face->AddVertex(v);
    }
    mesh->AddFace(std::move(face));
    return mesh;
}

TEST(PickMesh, TheNearestFaceWins) {
    T3DO model;
    AddSquare(model, -1.0, 2.0, "FAR");  // bigger, behind
    AddSquare(model, 1.0, 1.0, "NEAR");  // in front of it
    T3DOMesh* flat = model.AddMesh(T3DO::NewMesh()); // a face of no area, nearest of all
    auto face = std::make_unique<T3DOFace>();
    for (int i = 0; i < 3; ++i) {
        TVertex* v = flat->AddVertex(0, 0, 0);
        v->py = 5.0;
        face->AddVertex(v);
    }
    flat->AddFace(std::move(face));
    const TVector3 down{0, -1, 0};
    struct Case {
        const char* what;
        TRay ray;
        int mesh;
        double distance;
    };
    const Case cases[] = {
        {"both under it: the nearer", {{0, 10, 0}, down}, 1, 9.0},
        {"only the far one", {{1.5, 10, 1.5}, down}, 0, 11.0},
        {"neither", {{3, 10, 0}, down}, -1, 0.0},
        {"from between them, the far one", {{0, 0, 0}, down}, 0, 1.0},
        {"from behind, back faces only", {{0, -10, 0}, {0, 1, 0}}, -1, 0.0},
        {"NaN", {{kNaN, 10, 0}, down}, -1, 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const TMeshHit hit = PickMesh(model, k.ray);
        EXPECT_EQ(hit.mesh, k.mesh);
        if (k.mesh >= 0) {
            EXPECT_NEAR(hit.distance, k.distance, 1e-9);
        }
    }
}


TEST(PickRay, ThroughTheCentreToWhatTheCameraLooksAt) {
    test::TCameraOnly camera;
    camera.FOV = 85.0 * 2.0; // twice as wide as high
    const TBox box{0, 2, 0, 4, 0, 6};
    for (const auto& [pitch, yaw] : {std::pair{0.0, 0.0}, {30.0, 60.0}, {-80.0, 200.0}}) {
        camera.LookAtThing(box, pitch, yaw, 1.5);
        const TRay ray = PickRay(camera, 200.0, 50.0, 400.0, 100.0);
        // From the camera straight at the box's centre.
        const TVector3 to{1.0 - camera.CamX, 2.0 - camera.CamY, 3.0 - camera.CamZ};
        const double length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        EXPECT_NEAR(ray.direction.x, to.x / length, 1e-9);
        EXPECT_NEAR(ray.direction.y, to.y / length, 1e-9);
        EXPECT_NEAR(ray.direction.z, to.z / length, 1e-9);
    }
    // The top left corner, at pitch and yaw 0: 42.5 degrees up, and across by the width.
    camera.LookAtThing(box, 0.0, 0.0, 1.0);
    const TRay corner = PickRay(camera, 0.0, 0.0, 400.0, 100.0);
    const double up = std::tan(42.5 * std::numbers::pi / 180.0);
    const double length = std::sqrt(1.0 + up * up + 4.0 * up * up);
    EXPECT_NEAR(corner.direction.x, 2.0 * up / length, 1e-9); // screen left is +X
    EXPECT_NEAR(corner.direction.y, -1.0 / length, 1e-9);
    EXPECT_NEAR(corner.direction.z, up / length, 1e-9);
    // No picture, no ray; a camera of NaN, none either.
    EXPECT_EQ(PickRay(camera, 0.0, 0.0, 0.0, 100.0).direction.x, 0.0);
    camera.CamPitch = kNaN;
    const TRay none = PickRay(camera, 1.0, 1.0, 400.0, 100.0);
    EXPECT_EQ(none.direction.x, 0.0);
    EXPECT_EQ(none.direction.y, 0.0);
    EXPECT_EQ(none.direction.z, 0.0);
}

// The drawn picture and the picking agree, and the tint shows only on the highlighted mesh.
class DrawnPickTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;

    DrawnPickTest() : scope_(log_), host_(kWidth, kHeight) {
        renderer_ = std::make_unique<TOGLRenderer>(host_);
        renderer_->SetViewPort(0, 0, kWidth, kHeight);
        back_ = AddSquare(model_, -0.5, 1.0, "BACK");
        front_ = AddSquare(model_, 0.5, 0.4, "FRONT");
        renderer_->LookAtThing(TBox{-1, 1, -0.5, 0.5, -1, 1}, 25.0, 20.0, 0.8);
    }

    std::vector<std::uint8_t> Draw() {
        renderer_->BeginScene();
        for (const T3DOMesh* mesh : model_.Meshes()) {
            renderer_->Draw3DOMesh(*mesh);
        }
        renderer_->EndScene();
        return host_.ReadPixels();
    }

    TRecordingSink log_;
    TScopedMessageSink scope_;
    TEGLHost host_;
    std::unique_ptr<TOGLRenderer> renderer_;
    T3DO model_;
    T3DOMesh* back_ = nullptr;
    T3DOMesh* front_ = nullptr;
};

TEST_F(DrawnPickTest, ARayThroughAPixelPicksWhatItShows) {
    const std::vector<std::uint8_t> plain = Draw();
    int picked = 0;
    int disagree = 0;
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            const bool drawn = plain[(static_cast<std::size_t>(row) * kWidth + column) * 3] != 0;
            const TRay ray = PickRay(*renderer_, column + 0.5, row + 0.5, kWidth, kHeight);
            const bool hit = PickMesh(model_, ray).mesh >= 0;
            picked += hit ? 1 : 0;
            disagree += drawn != hit ? 1 : 0;
        }
    }
    EXPECT_GT(picked, kWidth * kHeight / 8);
    // Only pixels on an outline may go either way.
    EXPECT_LE(disagree, kWidth + kHeight) << picked;
}

TEST_F(DrawnPickTest, TheHighlightedMeshIsTintedAndNothingElse) {
    EXPECT_EQ(renderer_->HighlightedMesh_, nullptr);
    const std::vector<std::uint8_t> plain = Draw();
    renderer_->HighlightedMesh_ = back_;
    const std::vector<std::uint8_t> tinted = Draw();
    int changed = 0;
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            const auto at = (static_cast<std::size_t>(row) * kWidth + column) * 3;
            const TRay ray = PickRay(*renderer_, column + 0.5, row + 0.5, kWidth, kHeight);
            const int mesh = PickMesh(model_, ray).mesh;
            const bool differs = plain[at] != tinted[at] || plain[at + 1] != tinted[at + 1] ||
                                 plain[at + 2] != tinted[at + 2];
            if (!differs) {
                continue;
            }
            ++changed;
            // White under the tint: full red, less green, much less blue.
            if (mesh == 0) {
                EXPECT_EQ(tinted[at], 255);
                EXPECT_LT(tinted[at + 2], 200);
            }
        }
    }
    EXPECT_GT(changed, kWidth * kHeight / 16);
    // The front square, nearer, keeps its white over the tinted one.
    const TRay centre = PickRay(*renderer_, kWidth / 2.0, kHeight / 2.0, kWidth, kHeight);
    ASSERT_EQ(PickMesh(model_, centre).mesh, 1);
    const auto middle = (static_cast<std::size_t>(kHeight / 2) * kWidth + kWidth / 2) * 3;
    EXPECT_EQ(tinted[middle + 2], 255);
    // Back to none: the plain picture again.
    renderer_->HighlightedMesh_ = nullptr;
    EXPECT_EQ(Draw(), plain);
}

} // namespace
} // namespace spindrel
