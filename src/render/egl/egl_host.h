#pragma once
// The headless render host: an OpenGL compatibility-profile context on an EGL pbuffer of
// Mesa's surfaceless platform. Needs no X server or display; on a machine without a GPU
// Mesa draws in software. Used by spindrel-tool and the render tests. On Windows the same
// class is a hidden window's WGL context (render/wgl/wgl_host.cpp), with the same contract.

#include <cstdint>
#include <memory>
#include <vector>

#include "render/render_host.h"

namespace spindrel {

class TEGLHost : public TRenderHost {
public:
    // A width x height pbuffer (RGB 8 bits a channel, with a depth buffer) and a context,
    // made current. Throws Exception "Couldn't create a headless OpenGL context: <reason>"
    // when EGL, the surfaceless platform, a fitting configuration, the surface or the
    // context cannot be had.
    TEGLHost(int width, int height);
    ~TEGLHost() override;

    void MakeCurrent() override;
    // A pbuffer has no front buffer to show; the picture stays where ReadPixels finds it.
    void SwapBuffers() override;
    void* GetProcAddress(const char* name) override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The picture: Width() x Height() pixels of red, green, blue, top row first.
    std::vector<std::uint8_t> ReadPixels();

    // EGL's handles; opaque outside the host's own file.
    struct TState;

private:
    std::unique_ptr<TState> state_;
    int width_;
    int height_;
};

} // namespace spindrel
