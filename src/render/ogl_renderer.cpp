#include "render/ogl_renderer.h"

#include <cstring>
#include <string_view>

#include "base/exceptions.h"
#include "base/log.h"
#include "render/extension_list.h"
#include "render/gl_entry_points.h"
#include "texture/palette.h"

namespace spindrel {

namespace {

// Whether the current context's extension string lists `name` as a whole word.
bool ContextListsExtension(std::string_view name) {
    const auto getString =
        reinterpret_cast<const GLubyte* (*)(GLenum)>(OpenGLLibrarySymbol("glGetString"));
    if (getString == nullptr) {
        return false;
    }
    return ExtensionListed(reinterpret_cast<const char*>(getString(GL_EXTENSIONS)), name);
}

} // namespace

TOGLRenderer::TOGLRenderer(TRenderHost& host) : host_(host) {
    UScale = 1.0;
    VScale = 1.0;
    FOV = 85.0;
    if (!LoadOpenGL()) {
        throw Exception("Couldn't initialize OpenGL");
    }
    host_.MakeCurrent();
    host_.SwapBuffers();
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_FLAT);
    // GLX and EGL give an address for any name, so the extension string decides.
    glColorTableEXT = nullptr;
    if (ContextListsExtension("GL_EXT_paletted_texture")) {
        glColorTableEXT =
            reinterpret_cast<PFNGLCOLORTABLEEXTPROC>(host_.GetProcAddress("glColorTableEXT"));
    }
    if (glColorTableEXT == nullptr) {
        LogMessage(mkWarning, "Your OpenGL implemetation doesn't support palettized textures!");
    }
    UpdateFOV();
}

TOGLRenderer::~TOGLRenderer() {
    host_.MakeCurrent();
    ClearTextures();
}

bool TOGLRenderer::HasPalettedTextures() {
    return glColorTableEXT != nullptr;
}

void TOGLRenderer::UpdateFOV() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[3] == 0) {
        return;
    }
    // The product is a 32-bit integer, as it always was; it wraps only for absurd widths.
    const auto product = static_cast<std::int32_t>(std::int64_t{viewport[2]} * 85);
    FOV = static_cast<double>(product) / viewport[3];
}

void TOGLRenderer::SetViewPort(std::int32_t X, std::int32_t Y, std::int32_t Width,
                               std::int32_t Height) {
    host_.MakeCurrent();
    glViewport(X, Y, Width, Height);
    UpdateFOV();
}

void TOGLRenderer::BeginScene() {
    MaskFPUExceptions();
    host_.MakeCurrent();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(85.0, FOV * (1.0 / 85.0), 0.01, 1000.0);
    // Model +Z up on the screen, then the camera's angles and position.
    glRotated(-90.0, 1.0, 0.0, 0.0);
    glRotated(-CamPitch, 1.0, 0.0, 0.0);
    glRotated(-CamYaw, 0.0, 0.0, 1.0);
    glTranslated(-CamX, -CamY, -CamZ);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3ub(255, 255, 255);
    UpdateFOV();
}

void TOGLRenderer::EndScene() {
    glFlush();
    host_.SwapBuffers();
}

void TOGLRenderer::Draw3DOMesh(const T3DOMesh& mesh) {
    for (const T3DOFace* face : mesh.faces()) {
        SelectTexture(face->Material);
        glBegin(GL_POLYGON);
        const TVertices& vertices = face->Vertices();
        const TTXVertices& txVertices = face->TXVertices();
        const int corners = vertices.Count();
        for (int j = 0; j < corners; ++j) {
            const TTXVertex& tx = *txVertices.GetItem(j);
            const TVertex& v = *vertices.GetItem(j);
            glTexCoord2f(static_cast<GLfloat>(tx.u * UScale), static_cast<GLfloat>(tx.v * VScale));
            glVertex3f(static_cast<GLfloat>(v.px), static_cast<GLfloat>(v.py),
                       static_cast<GLfloat>(v.pz));
        }
        glEnd();
    }
}

void TOGLRenderer::SelectTexture(int index) {
    UScale = 1.0;
    VScale = 1.0;
    if (index >= 0 && static_cast<std::size_t>(index) < txList_.size()) {
        const TOGLTexture& texture = *txList_[static_cast<std::size_t>(index)].texture;
        texture.SetCurrent();
        if (texture.Width != 0) {
            UScale = 1.0 / texture.Width;
        }
        if (texture.Height != 0) {
            VScale = 1.0 / texture.Height;
        }
    } else {
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void TOGLRenderer::ClearTextures() {
    txList_.clear();
}

void TOGLRenderer::LoadTextures(const std::vector<std::string>& Mats) {
    host_.MakeCurrent();
    ClearTextures();
    txList_.reserve(Mats.size());
    for (const std::string& name : Mats) {
        txList_.push_back({name, TOGLTexture::CreateFromMAT(name, CurrentPalette)});
    }
}

std::vector<std::string> TOGLRenderer::RefreshTextures() {
    host_.MakeCurrent();
    std::vector<std::string> kept;
    for (TTextureEntry& entry : txList_) {
        auto fresh = TOGLTexture::CreateFromMAT(entry.name, CurrentPalette);
        const bool hadPicture = entry.texture && entry.texture->TexID != 0;
        if (hadPicture && (fresh->TexID == 0 || !fresh->Complete)) {
            kept.push_back(entry.name);
            continue;
        }
        entry.texture = std::move(fresh);
    }
    return kept;
}

} // namespace spindrel
