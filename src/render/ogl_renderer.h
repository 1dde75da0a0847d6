#pragma once
// TOGLRenderer: the OpenGL 1.1 renderer. Immediate mode, one polygon per face, flat
// shading, depth test, back faces (clockwise as seen) culled; faces textured from their
// material's MAT coloured by CurrentPalette, white where a material has no texture.
// Look_ adds a background colour, a ground grid (drawn in BeginScene, under the model),
// edges (with each mesh), a light at the camera (each face's colour), and the world axes
// (drawn in EndScene, over everything).
//
// Every OpenGL call goes through the entry points that LoadOpenGL binds; the host gives the
// context, the buffer swap and extension look-ups.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/ogl_texture.h"
#include "render/render_host.h"
#include "render/renderer.h"

namespace spindrel {

// One entry of TOGLRenderer::TXList: a material's name and its texture.
struct TTextureEntry {
    std::string name;
    std::unique_ptr<TOGLTexture> texture;
};

class TOGLRenderer : public T3DORenderer {
public:
    // Binds OpenGL (LoadOpenGL), makes `host`'s context current, shows one frame, sets the
    // fixed state (back-face culling of clockwise faces, depth test, flat shading) and reads
    // the viewport into FOV. Fetches glColorTableEXT where the context lists
    // GL_EXT_paletted_texture; otherwise logs the warning "Your OpenGL implemetation doesn't
    // support palettized textures!" and textures take the RGB path. Throws Exception
    // "Couldn't initialize OpenGL" when the entry points cannot be bound. `host` must
    // outlive the renderer.
    explicit TOGLRenderer(TRenderHost& host);
    // Makes the host's context current and deletes the textures.
    ~TOGLRenderer() override;

    // LoadTextures and SetViewPort make the host's context current first, so a caller
    // outside the paint event needs nothing else.
    void LoadTextures(const std::vector<std::string>& Mats) override;
    void BeginScene() override;
    void EndScene() override;
    void HandleActivate() override {}
    void HandlePaint() override {}
    void Draw3DOMesh(const T3DOMesh& mesh) override;
    void SetViewPort(std::int32_t X, std::int32_t Y, std::int32_t Width,
                     std::int32_t Height) override;

    // Makes every texture of TXList again from its MAT (found afresh) and CurrentPalette,
    // as when the files changed on disk. A texture whose MAT cannot be read whole any more
    // keeps the picture it had, if it had one; returns the names of those kept, in order.
    std::vector<std::string> RefreshTextures();
    // FOV := 85 x viewport width / viewport height; kept as it was when the height is 0.
    void UpdateFOV();
    // Deletes every texture and empties TXList.
    void ClearTextures();
    // Binds the texture of material `index` and sets UScale and VScale to 1 / its size;
    // unbinds (white faces) and scales by 1.0 for an index outside TXList.
    void SelectTexture(int index);

    // Entry i: material i of the last LoadTextures, with its texture.
    const std::vector<TTextureEntry>& TXList() const { return txList_; }
    // Whether textures go up as 8-bit indices with a colour table.
    static bool HasPalettedTextures();

    // Factors for the texture vertices of the face being drawn.
    double UScale = 1.0;
    double VScale = 1.0;

private:
    // Back-face culling of clockwise faces, depth test, flat shading: set at creation and
    // again at every BeginScene.
    void SetFixedState();
    // The overlays and parts of a frame that Look_ asks for.
    void DrawGrid();
    void DrawAxes();
    void DrawFaces(const T3DOMesh& mesh);
    void DrawEdges(const T3DOMesh& mesh);
    // Sets the colour that modulates `face`: its brightness under the light at the camera.
    void LightFace(const T3DOFace& face);

    TRenderHost& host_;
    // Whether this frame's faces are pushed back behind their edges.
    bool polygonOffset_ = false;
    std::vector<TTextureEntry> txList_;
};

} // namespace spindrel
