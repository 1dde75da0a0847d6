/*
 * Draws models through OpenGL 1.1 immediate mode. A frame runs BeginScene (fixed state, camera
 * projection, clear, optional grid), then Draw3DOMesh for each mesh (faces, edges and tint as
 * Look_ asks), then EndScene (axes, polygon offset undone, buffer swap). Textures live in txList_,
 * indexed by material number, and SelectTexture sets the UScale and VScale that DrawFaces applies
 * to each face's texture vertices. FOV holds 85 times the viewport's width over its height and
 * gives the projection its aspect ratio; an entry point missing from the library makes its overlay
 * do without rather than fail.
 */
#include "render/ogl_renderer.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "base/exceptions.h"
#include "base/log.h"
#include "render/extension_list.h"
#include "render/gl_entry_points.h"
#include "render/look.h"
#include "render/ogl_tint.h"
#include "texture/palette.h"

namespace spindrel {

namespace {

// Whether the current context's extension string lists `name` as a whole word.
bool ContextListsExtension(std::string_view name) {
    const auto getString =
        reinterpret_cast<const GLubyte* (*)(GLenum)>(OpenGLLibrarySymbol("glGetString"));
    // Without glGetString the list cannot be read, so every extension counts as absent.
    if (getString == nullptr) {
        return false;
    }
    return ExtensionListed(reinterpret_cast<const char*>(getString(GL_EXTENSIONS)), name);
}

// Entry points of OpenGL 1.1 that only the overlays use, looked up in the bound library
// rather than made part of the binding every renderer needs; null where absent, and then
// the overlays do without (edges may then be half hidden by their faces).
using PFNPolygonOffset = void (*)(GLfloat factor, GLfloat units);
using PFNLineWidth = void (*)(GLfloat width);

void SetPolygonOffset(bool on) {
    const auto polygonOffset =
        reinterpret_cast<PFNPolygonOffset>(OpenGLLibrarySymbol("glPolygonOffset"));
    // Looked up on every call rather than kept.
    if (polygonOffset == nullptr) {
        return;
    }
    if (on) {
        // Faces a little farther than their own edges, so the edges win the depth test.
        glEnable(GL_POLYGON_OFFSET_FILL);
        polygonOffset(1.0F, 1.0F);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

void SetLineWidth(GLfloat width) {
    const auto lineWidth = reinterpret_cast<PFNLineWidth>(OpenGLLibrarySymbol("glLineWidth"));
    if (lineWidth != nullptr) {
        lineWidth(width);
    }
}

void SetColour(const TColour& colour) {
    glColor3ub(colour.r, colour.g, colour.b);
}

void Line(double x1, double y1, double z1, double x2, double y2, double z2) {
    glVertex3d(x1, y1, z1);
    glVertex3d(x2, y2, z2);
}

} // namespace

TOGLRenderer::TOGLRenderer(TRenderHost& host) : host_(host) {
    UScale = 1.0;
    VScale = 1.0;
    FOV = 85.0;
    if (!LoadOpenGL()) {
        throw Exception("Couldn't initialize OpenGL");
    }
    // The state set below belongs to whichever context is current, so the host's context is made
    // current before any of it.
    host_.MakeCurrent();
    host_.SwapBuffers();
    SetFixedState();
    // GLX and EGL give an address for any name, so the extension string decides.
    glColorTableEXT = nullptr;
    // The shared pointer is cleared first so a value fetched for an earlier context does not
    // survive; CreateFromMAT and HasPalettedTextures read it to choose the paletted or the RGB
    // upload.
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
    // Each TOGLTexture deletes its texture in the current context, so the host's context must be
    // current before the list is emptied.
    host_.MakeCurrent();
    ClearTextures();
}

void TOGLRenderer::SetFixedState() {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_FLAT);
}

bool TOGLRenderer::HasPalettedTextures() {
    return glColorTableEXT != nullptr;
}

void TOGLRenderer::UpdateFOV() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A zero height would divide by zero; FOV then keeps its last value.
    if (viewport[3] == 0) {
        return;
    }
    // The product is a 32-bit integer, as it always was; it wraps only for absurd widths.
    const auto product = static_cast<std::int32_t>(std::int64_t{viewport[2]} * 85);
    // Example: an 800 x 600 viewport gives 68000 / 600, about 113.33; BeginScene divides by 85
    // again for an aspect of about 1.333.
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
    // Whatever drew in the context since the last frame (a QPainter over the picture turns
    // the depth test off) has left the frame's own state to be made again.
    SetFixedState();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The vertical angle is fixed at 85 degrees, and FOV / 85 turns the stored value back into
    // width over height; the view transform below is multiplied into this projection matrix.
    gluPerspective(85.0, FOV * (1.0 / 85.0), 0.01, 1000.0);
    // Model +Z up on the screen, then the camera's angles and position.
    glRotated(-90.0, 1.0, 0.0, 0.0);
    // Each call post-multiplies, so a vertex meets these in reverse: the camera's position is
    // taken off first, then its yaw about Z, then its pitch about X, then the turn to screen up.
    glRotated(-CamPitch, 1.0, 0.0, 0.0);
    glRotated(-CamYaw, 0.0, 0.0, 1.0);
    glTranslated(-CamX, -CamY, -CamZ);
    const TColour& background = Look_.background;
    glClearColor(static_cast<GLclampf>(background.r / 255.0),
                 static_cast<GLclampf>(background.g / 255.0),
                 static_cast<GLclampf>(background.b / 255.0), 0.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Remembered so that EndScene turns off only what this frame turned on, even if Look_ changes
    // before then.
    polygonOffset_ = Look_.edges == TEdges::Over;
    if (polygonOffset_) {
        SetPolygonOffset(true);
    }
    // Drawn after the clear and before any mesh, so the model's faces cover it by depth.
    if (Look_.grid) {
        DrawGrid();
    }
    // Faces are modulated by the current colour; white leaves textures unchanged when lighting is
    // off.
    glColor3ub(255, 255, 255);
    UpdateFOV();
}

void TOGLRenderer::DrawGrid() {
    const TGroundGrid grid = GroundGrid(FramedBox_);
    // Unbound so the lines take their plain colour rather than a texture's.
    glBindTexture(GL_TEXTURE_2D, 0);
    SetLineWidth(1.0F);
    glBegin(GL_LINES);
    for (int i = 0; i < grid.linesX; ++i) {
        const double x = grid.xFrom + i * grid.spacing;
        // Only the middle line of an odd count gets the centre colour: with 5 lines, i = 2 gives
        // 2*2+1 = 5; an even count has no centre line.
        SetColour(2 * i + 1 == grid.linesX ? kGridCentreColour : kGridColour);
        Line(x, grid.yFrom, grid.z, x, grid.yTo, grid.z);
    }
    for (int i = 0; i < grid.linesY; ++i) {
        const double y = grid.yFrom + i * grid.spacing;
        SetColour(2 * i + 1 == grid.linesY ? kGridCentreColour : kGridColour);
        Line(grid.xFrom, y, grid.z, grid.xTo, y, grid.z);
    }
    glEnd();
}

void TOGLRenderer::DrawAxes() {
    // Over everything, so the origin shows through the model.
    const double length = AxisLength(FramedBox_);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_DEPTH_TEST);
    SetLineWidth(2.0F);
    glBegin(GL_LINES);
    SetColour(kAxisColours[0]);
    Line(0.0, 0.0, 0.0, length, 0.0, 0.0);
    SetColour(kAxisColours[1]);
    Line(0.0, 0.0, 0.0, 0.0, length, 0.0);
    SetColour(kAxisColours[2]);
    Line(0.0, 0.0, 0.0, 0.0, 0.0, length);
    glEnd();
    // Line width and depth test go back to what faces and edges expect.
    SetLineWidth(1.0F);
    glEnable(GL_DEPTH_TEST);
}

void TOGLRenderer::EndScene() {
    if (Look_.axes) {
        DrawAxes();
    }
    if (polygonOffset_) {
        SetPolygonOffset(false);
        polygonOffset_ = false;
    }
    glColor3ub(255, 255, 255);
    // Flushed before the swap so every queued command reaches the surface shown.
    glFlush();
    host_.SwapBuffers();
}

void TOGLRenderer::Draw3DOMesh(const T3DOMesh& mesh) {
    // Only skips faces and None skips edges; Over draws both, with the faces pushed back by
    // BeginScene's polygon offset.
    if (Look_.edges != TEdges::Only) {
        DrawFaces(mesh);
    }
    if (Look_.edges != TEdges::None) {
        DrawEdges(mesh);
    }
    // Matched by address, and drawn last so the tint covers what this mesh already drew.
    if (&mesh == HighlightedMesh_) {
        DrawTint(mesh);
    }
}

void TOGLRenderer::DrawEdges(const T3DOMesh& mesh) {
    glBindTexture(GL_TEXTURE_2D, 0);
    SetColour(kEdgeColour);
    for (const T3DOFace* face : mesh.faces()) {
        const TVertices& vertices = face->Vertices();
        // A line loop closes each face back to its first corner.
        glBegin(GL_LINE_LOOP);
        for (int j = 0; j < vertices.Count(); ++j) {
            const TVertex& v = *vertices.GetItem(j);
            glVertex3f(static_cast<GLfloat>(v.px), static_cast<GLfloat>(v.py),
                       static_cast<GLfloat>(v.pz));
        }
        glEnd();
    }
    // White is restored so later faces are not modulated by the edge colour.
    glColor3ub(255, 255, 255);
}

void TOGLRenderer::LightFace(const T3DOFace& face) {
    const TVertices& vertices = face.Vertices();
    std::vector<TVector3> corners;
    corners.reserve(static_cast<std::size_t>(vertices.Count()));
    TVector3 centre;
    for (int j = 0; j < vertices.Count(); ++j) {
        const TVertex& v = *vertices.GetItem(j);
        corners.push_back({v.px, v.py, v.pz});
        centre.x += v.px;
        centre.y += v.py;
        centre.z += v.pz;
    }
    // With no corners the sum is left undivided rather than divided by zero.
    if (!corners.empty()) {
        const auto count = static_cast<double>(corners.size());
        centre = {centre.x / count, centre.y / count, centre.z / count};
    }
    const auto brightness = static_cast<GLfloat>(
        FaceBrightness(FaceNormal(corners), centre, TVector3{CamX, CamY, CamZ}));
    glColor3f(brightness, brightness, brightness);
}

void TOGLRenderer::DrawFaces(const T3DOMesh& mesh) {
    for (const T3DOFace* face : mesh.faces()) {
        if (Look_.light) {
            // Without lighting the colour stays as last set, which the other drawing steps leave
            // white.
            LightFace(*face);
        }
        // Bound before glBegin, since a texture cannot be bound between glBegin and glEnd.
        SelectTexture(face->Material);
        glBegin(GL_POLYGON);
        const TVertices& vertices = face->Vertices();
        const TTXVertices& txVertices = face->TXVertices();
        const int corners = vertices.Count();
        for (int j = 0; j < corners; ++j) {
            // Needs the face to have at least as many texture vertices as corners.
            const TTXVertex& tx = *txVertices.GetItem(j);
            const TVertex& v = *vertices.GetItem(j);
            // Texture vertices are in texels: u = 32 on a 64-wide texture gives 32 x 1/64 = 0.5.
            glTexCoord2f(static_cast<GLfloat>(tx.u * UScale), static_cast<GLfloat>(tx.v * VScale));
            glVertex3f(static_cast<GLfloat>(v.px), static_cast<GLfloat>(v.py),
                       static_cast<GLfloat>(v.pz));
        }
        glEnd();
    }
    glColor3ub(255, 255, 255);
}

void TOGLRenderer::SelectTexture(int index) {
    UScale = 1.0;
    VScale = 1.0;
    // Negative or too large material numbers take the untextured path.
    if (index >= 0 && static_cast<std::size_t>(index) < txList_.size()) {
        const TOGLTexture& texture = *txList_[static_cast<std::size_t>(index)].texture;
        // A texture with TexID 0 binds 0, so its faces show untextured.
        texture.SetCurrent();
        // A width or height of 0 leaves that scale at 1 rather than dividing by zero.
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
    // Old textures are deleted and new ones made in the host's context, so it is made current
    // first.
    host_.MakeCurrent();
    ClearTextures();
    // Every name gets an entry, failed ones too, so entry i always matches material i.
    txList_.reserve(Mats.size());
    for (const std::string& name : Mats) {
        txList_.push_back({name, TOGLTexture::CreateFromMAT(name, CurrentPalette)});
    }
}

std::vector<std::string> TOGLRenderer::RefreshTextures() {
    host_.MakeCurrent();
    std::vector<std::string> kept;
    for (TTextureEntry& entry : txList_) {
        // Made before the choice; when it is discarded, its destructor deletes any OpenGL texture
        // it made, at the end of this iteration.
        auto fresh = TOGLTexture::CreateFromMAT(entry.name, CurrentPalette);
        const bool hadPicture = entry.texture && entry.texture->TexID != 0;
        // An entry with no picture always takes the fresh result; one with a picture keeps it
        // unless the fresh one has a texture and is complete.
        if (hadPicture && (fresh->TexID == 0 || !fresh->Complete)) {
            kept.push_back(entry.name);
            continue;
        }
        entry.texture = std::move(fresh);
    }
    return kept;
}

} // namespace spindrel
