#include "render/ogl_texture.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "base/exceptions.h"
#include "base/log.h"
#include "files/game_files.h"
#include "render/gl_entry_points.h"
#include "texture/mat.h"

namespace spindrel {

namespace {

std::string SizeText(const TMAT& mat) {
    return std::to_string(mat.Info.Width) + "x" + std::to_string(mat.Info.Height);
}

// Whether a texture of this MAT's size can be made at all, with a warning when not: OpenGL
// refuses sizes beyond its largest texture, and a header that states far more pixels than
// its file holds must not make us allocate for them.
bool Usable(const std::string& name, const TMAT& mat) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (largest > 0 && (mat.Info.Width > largest || mat.Info.Height > largest)) {
        LogMessage(mkWarning, "Can't use texture " + name + ": " + SizeText(mat) +
                                  " is more than OpenGL's largest texture (" +
                                  std::to_string(largest) + ")");
        return false;
    }
    if (!mat.SizeWithinFile()) {
        LogMessage(mkWarning, "Can't use texture " + name + ": " + SizeText(mat) +
                                  " is more than the file holds");
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<TOGLTexture> TOGLTexture::CreateFromMAT(const std::string& name,
                                                        const TPalette& pal) {
    std::unique_ptr<TOGLTexture> texture(new TOGLTexture);
    std::vector<std::uint8_t> image;
    const bool paletted = glColorTableEXT != nullptr;
    try {
        TMAT mat(OpenGameFile(name));
        texture->Width = mat.Info.Width;
        texture->Height = mat.Info.Height;
        if (!Usable(name, mat)) {
            return texture;
        }
        texture->Complete = mat.PixelBytesInFile() >= mat.StatedPixelBytes();
        const std::size_t pixels = std::size_t{mat.Info.Width} * mat.Info.Height;
        image.assign(pixels * 3, 0);
        if (paletted) {
            mat.LoadBits(image);
        } else {
            // Where the file ends early, the rest of the image stays as allocated (black),
            // not a repeat of the last row read.
            const std::size_t inFile =
                mat.IsColor ? pixels
                            : std::min<std::size_t>(
                                  pixels, static_cast<std::size_t>(mat.PixelBytesInFile()));
            std::vector<std::uint8_t> row(mat.Info.Width);
            std::size_t pixel = 0;
            for (int y = 0; y < mat.Info.Height && pixel < inFile; ++y) {
                mat.GetLine(row);
                for (const std::uint8_t index : row) {
                    if (pixel == inFile) {
                        break;
                    }
                    const std::size_t entry = std::size_t{index} * 3;
                    image[pixel * 3] = pal[entry];
                    image[pixel * 3 + 1] = pal[entry + 1];
                    image[pixel * 3 + 2] = pal[entry + 2];
                    ++pixel;
                }
            }
        }
    } catch (const Exception&) {
        // Not found (the lookup has warned), not a MAT, or unreadable: faces go white.
        texture->Complete = false;
        return texture;
    }

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint id = 0;
    glGenTextures(1, &id);
    texture->TexID = id;
    glBindTexture(GL_TEXTURE_2D, id);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    std::vector<std::uint8_t> table(std::size_t{256} * 4, 0);
    for (std::size_t i = 0; i < 256; ++i) {
        table[i * 4] = pal[i * 3];
        table[i * 4 + 1] = pal[i * 3 + 1];
        table[i * 4 + 2] = pal[i * 3 + 2];
    }
    if (paletted) {
        glColorTableEXT(GL_TEXTURE_2D, GL_RGB8, 256, GL_RGBA, GL_UNSIGNED_BYTE, table.data());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_COLOR_INDEX8_EXT, texture->Width, texture->Height, 0,
                     GL_COLOR_INDEX, GL_UNSIGNED_BYTE, image.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, 3, texture->Width, texture->Height, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, image.data());
    }
    // A size OpenGL rejects leaves the texture without an image: its faces show white.
    glGetError();
    glEnable(GL_TEXTURE_2D);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

TOGLTexture::~TOGLTexture() {
    if (TexID != 0) {
        glBindTexture(GL_TEXTURE_2D, 0);
        const GLuint id = TexID;
        glDeleteTextures(1, &id);
    }
}

void TOGLTexture::SetCurrent() const {
    glBindTexture(GL_TEXTURE_2D, TexID);
}

} // namespace spindrel
