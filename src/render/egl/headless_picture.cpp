/*
 * The renderer is declared after the host, so it is destroyed first, and the picture is read while
 * both still exist.
 */
#include "render/egl/headless_picture.h"

#include "render/egl/egl_host.h"
#include "render/ogl_renderer.h"

namespace spindrel {

std::vector<std::uint8_t> DrawHeadless(int width, int height,
                                       const std::function<void(T3DORenderer&)>& draw) {
    TEGLHost host(width, height);
    TOGLRenderer renderer(host);
    renderer.SetViewPort(0, 0, width, height);
    draw(renderer);
    return host.ReadPixels();
}

} // namespace spindrel
