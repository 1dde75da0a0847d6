#pragma once
// TOGLTexture: one material's MAT image as an OpenGL texture.

#include <cstdint>
#include <memory>
#include <string>

#include "texture/palette.h"

namespace spindrel {

class TOGLTexture {
public:
    // Finds the MAT `name` (a bare file name, as a model lists its materials) through the
    // game resource lookup, reads it and uploads its first image coloured by `pal`: nearest
    // filtering, repeat wrap, modulated by the current colour; 8-bit indices with `pal` as
    // colour table where glColorTableEXT is bound, RGB otherwise. Enables texturing.
    // Needs LoadOpenGL done and a current context. Never raises: a MAT that cannot be found
    // or read gives TexID 0 and no OpenGL texture (Width and Height keep what was read
    // before the failure). A MAT wider or higher than the context's largest texture, or
    // whose stated pixels are far beyond what its file holds, is unreadable too, with the
    // warning "Can't use texture <name>: <W>x<H> is more than OpenGL's largest texture (<n>)"
    // or "... is more than the file holds". Pixels of a MAT cut short by less stay black.
    static std::unique_ptr<TOGLTexture> CreateFromMAT(const std::string& name, const TPalette& pal);
    // Unbinds and deletes the OpenGL texture; the context it was made in must be current.
    ~TOGLTexture();
    TOGLTexture(const TOGLTexture&) = delete;
    TOGLTexture& operator=(const TOGLTexture&) = delete;

    // glBindTexture(GL_TEXTURE_2D, TexID).
    void SetCurrent() const;

    std::int32_t Width = 0;  // pixels; 0 when the MAT could not be read
    std::int32_t Height = 0; // pixels; 0 when the MAT could not be read
    std::uint32_t TexID = 0; // the OpenGL texture name; 0 when none was made
    // Whether the MAT held its whole image (a MAT cut short shows black where it ends).
    bool Complete = false;

private:
    TOGLTexture() = default;
};

} // namespace spindrel
