// TOGLRenderer drawing on the headless EGL host, checked by probing single pixels.
//
// The scene is a 2 x 2 quad in the plane y = 0 around the origin, framed by LookAtThing
// with pitch and yaw 0: the camera sits on +Y and looks towards -Y with +Z up, so model +X
// is screen left. These tests need an OpenGL context; where none can be had they fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "base/log.h"
#include "files/container_paths.h"
#include "files/game_files.h"
#include "model/model3do.h"
#include "render/egl/egl_host.h"
#include "render/ogl_renderer.h"
#include "support/mat_writer.h"
#include "support/temp_dir.h"
#include "texture/palette.h"

namespace spindrel {
namespace {

constexpr int kSize = 64;

struct TRGB {
    int r;
    int g;
    int b;
    bool operator==(const TRGB&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TRGB& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

TRGB PaletteEntry(const TPalette& pal, int i) {
    const auto at = static_cast<std::size_t>(i) * 3;
    return {pal[at], pal[at + 1], pal[at + 2]};
}

constexpr TRGB kBlack{0, 0, 0};
constexpr TRGB kWhite{255, 255, 255};

// One corner: placed position in the plane y = 0 and texture vertex.
struct TCorner {
    double x;
    double z;
    float u;
    float v;
};

// The quad's corners counter-clockwise as the camera sees them (screen left is +X), with
// the texture running left to right and bottom to top over `uSpan` x `vSpan` texels.
std::vector<TCorner> FrontQuad(float uSpan, float vSpan) {
    return {{1, -1, 0, 0}, {-1, -1, uSpan, 0}, {-1, 1, uSpan, vSpan}, {1, 1, 0, vSpan}};
}

class RendererTest : public ::testing::Test {
protected:
    RendererTest()
        : projectDir_(ProjectDir), jkgob_(JKGOB), palette_(CurrentPalette), scope_(log_),
          host_(kSize, kSize) {
        ProjectDir = dir_.Dir();
        JKGOB.clear();
        CurrentPalette = DefaultPalette;
        renderer_ = std::make_unique<TOGLRenderer>(host_);
        renderer_->SetViewPort(0, 0, kSize, kSize);
        mesh_ = model_.AddMesh(T3DO::NewMesh());
    }
    ~RendererTest() override {
        renderer_.reset();
        ContainerCache.Clear();
        ProjectDir = projectDir_;
        JKGOB = jkgob_;
        CurrentPalette = palette_;
    }

    void WriteMAT(const std::string& name, const std::string& bytes) {
        test::WriteBinaryFile(dir_.File(name), bytes);
    }

    // Adds a face of material `material` through `corners` at depth y.
    void AddFace(int material, const std::vector<TCorner>& corners, double y = 0.0) {
        auto face = std::make_unique<T3DOFace>();
        face->Material = material;
        for (const TCorner& c : corners) {
            TVertex* v = mesh_->AddVertex(c.x, y, c.z);
            v->px = c.x;
            v->py = y;
            v->pz = c.z;
            const int j = face->AddVertex(v);
            face->TXVertices().GetItem(j)->u = c.u;
            face->TXVertices().GetItem(j)->v = c.v;
        }
        mesh_->AddFace(std::move(face));
    }

    // Frames the 2 x 2 quad from +Y and draws one frame.
    void Draw(double yaw = 0.0) {
        renderer_->LookAtThing(TBox{-1, 1, 0, 0, -1, 1}, 0.0, yaw, 1.0);
        renderer_->BeginScene();
        renderer_->Draw3DOMesh(*mesh_);
        renderer_->EndScene();
        pixels_ = host_.ReadPixels();
    }

    // The colour drawn where the point (x, 0, z) of the quad's plane shows.
    TRGB At(double x, double z) const {
        const double half = renderer_->CamY * std::tan(42.5 * std::numbers::pi / 180.0);
        const int column = static_cast<int>(std::floor((0.5 - 0.5 * x / half) * kSize));
        const int row = static_cast<int>(std::floor((0.5 - 0.5 * z / half) * kSize));
        const auto at = (static_cast<std::size_t>(row) * kSize + column) * 3;
        return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
    }

    std::vector<std::string> Lines() const {
        const auto& lines = log_.lines.Lines();
        return {lines.rbegin(), lines.rend()};
    }

    test::TTempDir dir_;
    std::string projectDir_;
    std::string jkgob_;
    TPalette palette_;
    TRecordingSink log_;
    TScopedMessageSink scope_;
    TEGLHost host_;
    std::unique_ptr<TOGLRenderer> renderer_;
    T3DO model_;
    T3DOMesh* mesh_ = nullptr;
    std::vector<std::uint8_t> pixels_;
};

TEST_F(RendererTest, StartsWithItsStateAndOneWarningWithoutPalettedTextures) {
    EXPECT_DOUBLE_EQ(renderer_->FOV, 85.0);
    EXPECT_TRUE(renderer_->TXList().empty());
    if (TOGLRenderer::HasPalettedTextures()) {
        EXPECT_TRUE(Lines().empty());
    } else {
        EXPECT_EQ(Lines(), std::vector<std::string>{"Warning: Your OpenGL implemetation "
                                                    "doesn't support palettized textures!"});
    }
}

TEST_F(RendererTest, FOVFollowsTheViewport) {
    renderer_->SetViewPort(0, 0, 400, 200);
    EXPECT_DOUBLE_EQ(renderer_->FOV, 170.0);
    renderer_->SetViewPort(0, 0, 30, 60);
    EXPECT_DOUBLE_EQ(renderer_->FOV, 42.5);
    // A viewport without height keeps the last value.
    renderer_->SetViewPort(0, 0, 30, 0);
    EXPECT_DOUBLE_EQ(renderer_->FOV, 42.5);
}

TEST_F(RendererTest, ColourMaterialFillsItsFaceWithItsPaletteEntry) {
    WriteMAT("green.mat", test::MakeColorMAT(5));
    renderer_->LoadTextures({"green.mat"});
    ASSERT_EQ(renderer_->TXList().size(), 1U);
    EXPECT_EQ(renderer_->TXList()[0].name, "green.mat");
    EXPECT_EQ(renderer_->TXList()[0].texture->Width, 64);
    AddFace(0, FrontQuad(64, 64));
    Draw();
    const TRGB five = PaletteEntry(DefaultPalette, 5);
    ASSERT_EQ(five, (TRGB{0, 59, 0}));
    for (const double x : {-0.8, 0.0, 0.8}) {
        for (const double z : {-0.8, 0.0, 0.8}) {
            EXPECT_EQ(At(x, z), five) << "at " << x << ", " << z;
        }
    }
    // The background stays black.
    EXPECT_EQ(At(1.5, 1.5), kBlack);
}

TEST_F(RendererTest, FacesWithoutATextureAreWhite) {
    // A material found nowhere (one warning from the lookup), one that is not a MAT, an
    // index of -1 and one past the list.
    WriteMAT("bad.mat", "GOB \x14\0\0\0");
    WriteMAT("red.mat", test::MakeColorMAT(6));
    renderer_->LoadTextures({"nothere.mat", "bad.mat", "red.mat"});
    ASSERT_EQ(renderer_->TXList().size(), 3U);
    EXPECT_EQ(renderer_->TXList()[0].texture->TexID, 0U);
    EXPECT_EQ(renderer_->TXList()[1].texture->TexID, 0U);
    EXPECT_NE(renderer_->TXList()[2].texture->TexID, 0U);
    const auto lines = Lines();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "Warning: Can't find file anywhere: nothere.mat"),
        1);
    for (const int material : {0, 1, -1, 3}) {
        mesh_ = model_.AddMesh(T3DO::NewMesh());
        AddFace(material, FrontQuad(64, 64));
        Draw();
        EXPECT_EQ(At(0.0, 0.0), kWhite) << "material " << material;
    }
    // The textured material next to them still shows its colour.
    mesh_ = model_.AddMesh(T3DO::NewMesh());
    AddFace(2, FrontQuad(64, 64));
    Draw();
    EXPECT_EQ(At(0.0, 0.0), PaletteEntry(DefaultPalette, 6));
}

TEST_F(RendererTest, WithoutMaterialsEveryFaceIsWhite) {
    renderer_->LoadTextures({});
    AddFace(0, FrontQuad(64, 64));
    Draw();
    EXPECT_EQ(At(0.0, 0.0), kWhite);
}

TEST_F(RendererTest, TextureVerticesBeyondTheSizeRepeatTheTexture) {
    // Two texels, green then red; the quad spans four texels, so twice the texture.
    WriteMAT("stripes.mat", test::MakeTextureMAT(2, 1, {1, 6}));
    renderer_->LoadTextures({"stripes.mat"});
    AddFace(0, FrontQuad(4, 1));
    Draw();
    const TRGB green = PaletteEntry(DefaultPalette, 1);
    const TRGB red = PaletteEntry(DefaultPalette, 6);
    // Screen left to right is +X to -X.
    EXPECT_EQ(At(0.75, 0.0), green);
    EXPECT_EQ(At(0.25, 0.0), red);
    EXPECT_EQ(At(-0.25, 0.0), green);
    EXPECT_EQ(At(-0.75, 0.0), red);
}

TEST_F(RendererTest, FirstStoredRowIsTextureRowZero) {
    // One column of two rows: blue first, then white; v runs bottom to top.
    WriteMAT("rows.mat", test::MakeTextureMAT(1, 2, {31, 16}));
    renderer_->LoadTextures({"rows.mat"});
    AddFace(0, FrontQuad(1, 2));
    Draw();
    EXPECT_EQ(At(0.0, -0.5), PaletteEntry(DefaultPalette, 31));
    EXPECT_EQ(At(0.0, 0.5), PaletteEntry(DefaultPalette, 16));
}

TEST_F(RendererTest, ANewPaletteShowsOnlyAfterLoadTextures) {
    WriteMAT("green.mat", test::MakeColorMAT(5));
    renderer_->LoadTextures({"green.mat"});
    AddFace(0, FrontQuad(64, 64));
    CurrentPalette[15] = 10;
    CurrentPalette[16] = 20;
    CurrentPalette[17] = 30;
    Draw();
    EXPECT_EQ(At(0.0, 0.0), PaletteEntry(DefaultPalette, 5));
    renderer_->LoadTextures({"green.mat"});
    Draw();
    EXPECT_EQ(At(0.0, 0.0), (TRGB{10, 20, 30}));
}

TEST_F(RendererTest, BackFacesAreCulled) {
    // Wound clockwise as seen: not drawn.
    std::vector<TCorner> corners = FrontQuad(64, 64);
    std::reverse(corners.begin(), corners.end());
    AddFace(-1, corners);
    Draw();
    EXPECT_EQ(At(0.0, 0.0), kBlack);
    // The front quad seen from behind (yaw 180) is not drawn either.
    mesh_ = model_.AddMesh(T3DO::NewMesh());
    AddFace(-1, FrontQuad(64, 64));
    Draw(180.0);
    EXPECT_EQ(At(0.0, 0.0), kBlack);
    Draw(0.0);
    EXPECT_EQ(At(0.0, 0.0), kWhite);
}

TEST_F(RendererTest, NearerFacesHideFartherOnes) {
    WriteMAT("red.mat", test::MakeColorMAT(6));
    WriteMAT("blue.mat", test::MakeColorMAT(31));
    renderer_->LoadTextures({"red.mat", "blue.mat"});
    // The nearer face (y = 0.5, towards the camera) first, then the farther one.
    AddFace(0, {{0.5, -0.5, 0, 0}, {-0.5, -0.5, 64, 0}, {-0.5, 0.5, 64, 64}, {0.5, 0.5, 0, 64}},
            0.5);
    AddFace(1, FrontQuad(64, 64));
    Draw();
    EXPECT_EQ(At(0.0, 0.0), PaletteEntry(DefaultPalette, 6));
    EXPECT_EQ(At(0.8, 0.8), PaletteEntry(DefaultPalette, 31));
}

TEST_F(RendererTest, ImpossibleTextureSizesAreRefusedWithAWarning) {
    // 65535 x 65535 pixels stated by a file of a hundred-odd bytes.
    WriteMAT("huge.mat", test::MakeTextureMAT(0xFFFF, 0xFFFF, {1, 2, 3}));
    // Within OpenGL's limit but far beyond what the file holds.
    WriteMAT("hollow.mat", test::MakeTextureMAT(1024, 1024, {1, 2, 3}));
    // Cut short by a little: drawn, the missing pixels as index 0.
    WriteMAT("short.mat", test::MakeTextureMAT(2, 2, {6, 6}));
    renderer_->LoadTextures({"huge.mat", "hollow.mat", "short.mat"});
    EXPECT_EQ(renderer_->TXList()[0].texture->TexID, 0U);
    EXPECT_EQ(renderer_->TXList()[1].texture->TexID, 0U);
    EXPECT_NE(renderer_->TXList()[2].texture->TexID, 0U);
    const auto lines = Lines();
    ASSERT_GE(lines.size(), 2U);
    EXPECT_NE(lines[lines.size() - 2].find("Warning: Can't use texture huge.mat: 65535x65535"),
              std::string::npos);
    EXPECT_EQ(lines.back(), "Warning: Can't use texture hollow.mat: 1024x1024 is more than "
                            "the file holds");
    AddFace(2, FrontQuad(2, 2));
    Draw();
    EXPECT_EQ(At(0.0, -0.5), PaletteEntry(DefaultPalette, 6));
    EXPECT_EQ(At(0.0, 0.5), kBlack);
}

TEST(EGLHost, RefusesAnEmptyPicture) {
    try {
        TEGLHost host(0, 10);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Couldn't create a headless OpenGL context: a picture of 0x10 pixels is empty");
    }
}

} // namespace
} // namespace spindrel
