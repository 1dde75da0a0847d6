#pragma once
// A picture drawn off screen, the way the tool and the gallery make theirs.

#include <cstdint>
#include <functional>
#include <vector>

namespace spindrel {

class T3DORenderer;

// Makes a width x height headless host and an OpenGL renderer on it whose viewport is the
// whole picture, lets `draw` draw with the renderer, and returns the picture as
// TEGLHost::ReadPixels gives it. Throws what the host's constructor throws and what `draw`
// throws.
std::vector<std::uint8_t> DrawHeadless(int width, int height,
                                       const std::function<void(T3DORenderer&)>& draw);

} // namespace spindrel
