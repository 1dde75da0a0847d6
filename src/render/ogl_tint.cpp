#include "render/ogl_tint.h"

#include "render/gl_entry_points.h"

namespace spindrel {

namespace {

// Entry points of OpenGL 1.1 that only the tint uses, looked up in the bound library as the
// overlays' are; null where absent.
using PFNBlendFunc = void (*)(GLenum source, GLenum destination);
using PFNDepthFunc = void (*)(GLenum function);
using PFNColor4f = void (*)(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);

} // namespace

void DrawTint(const T3DOMesh& mesh) {
    const auto blendFunc = reinterpret_cast<PFNBlendFunc>(OpenGLLibrarySymbol("glBlendFunc"));
    const auto depthFunc = reinterpret_cast<PFNDepthFunc>(OpenGLLibrarySymbol("glDepthFunc"));
    const auto color4f = reinterpret_cast<PFNColor4f>(OpenGLLibrarySymbol("glColor4f"));
    const bool blend = blendFunc != nullptr && color4f != nullptr;
    glBindTexture(GL_TEXTURE_2D, 0);
    if (depthFunc != nullptr) {
        // The same corners give the same depths: the tint lies exactly on its faces.
        depthFunc(GL_LEQUAL);
    }
    const GLfloat red = kHighlightColour.r / 255.0F;
    const GLfloat green = kHighlightColour.g / 255.0F;
    const GLfloat blue = kHighlightColour.b / 255.0F;
    if (blend) {
        glEnable(GL_BLEND);
        blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        color4f(red, green, blue, kHighlightOpacity);
    } else {
        glColor3f(red, green, blue);
    }
    for (const T3DOFace* face : mesh.faces()) {
        const TVertices& vertices = face->Vertices();
        glBegin(GL_POLYGON);
        for (int j = 0; j < vertices.Count(); ++j) {
            const TVertex& v = *vertices.GetItem(j);
            glVertex3f(static_cast<GLfloat>(v.px), static_cast<GLfloat>(v.py),
                       static_cast<GLfloat>(v.pz));
        }
        glEnd();
    }
    if (blend) {
        color4f(1.0F, 1.0F, 1.0F, 1.0F);
        glDisable(GL_BLEND);
    }
    if (depthFunc != nullptr) {
        depthFunc(GL_LESS);
    }
    glColor3ub(255, 255, 255);
}

} // namespace spindrel
