#pragma once
// A renderer that only keeps a camera: nothing is drawn. For the camera's arithmetic, picking
// and projection, without OpenGL.

#include <cstdint>
#include <string>
#include <vector>

#include "render/renderer.h"

namespace spindrel::test {

class TCameraOnly : public T3DORenderer {
public:
    void LoadTextures(const std::vector<std::string>&) override {}
    void BeginScene() override {}
    void EndScene() override {}
    void HandleActivate() override {}
    void HandlePaint() override {}
    void Draw3DOMesh(const T3DOMesh&) override {}
    void SetViewPort(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
};

} // namespace spindrel::test
