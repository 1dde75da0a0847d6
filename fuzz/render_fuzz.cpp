// Fuzz target: what `spindrel-tool render` and the viewer do with a model read from a file:
// the 3DO reader on a scratch file, placement, LookAtThing on its box and one frame of
// TOGLRenderer on the headless EGL host (its material names looked up and not found, so
// faces take the untextured path). The host and renderer are made once per process: Mesa's
// set-up costs far more than a frame of a small picture.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/exceptions.h"
#include "files/game_files.h"
#include "fuzz_support.h"
#include "model/model3do.h"
#include "model/project_dir.h"
#include "render/egl/egl_host.h"
#include "render/ogl_renderer.h"

namespace spindrel::fuzz {

namespace {

constexpr int kSize = 32;

struct TDrawing {
    TDrawing() : host(kSize, kSize), renderer(host) { renderer.SetViewPort(0, 0, kSize, kSize); }
    TEGLHost host;
    TOGLRenderer renderer;
};

TDrawing& Drawing() {
    // The same picture on every machine, and no GPU driver in the sanitizers' way.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    static TDrawing drawing;
    return drawing;
}

} // namespace

} // namespace spindrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spindrel;
    using namespace spindrel::fuzz;
    const TQuietLog quiet;
    TDrawing& drawing = Drawing();
    const std::string path = WriteScratchFile(AsText(data, size), ".3do");
    // Materials are looked up beside the model only: the scratch directory holds no MAT.
    SetModelLocation(path);
    JKGOB.clear();
    MOTSGOB.clear();
    const std::unique_ptr<T3DO> model = T3DO::CreateFromFile(path, 0);
    drawing.renderer.LoadTextures(model->Mats);
    try {
        model->OffsetMeshes();
    } catch (const Exception&) {
        // A hierarchy that cannot be placed: warned about, drawn as far as it was placed.
    }
    drawing.renderer.LookAtThing(model->GetBBox(), 0.0, 0.0, 1.0);
    drawing.renderer.BeginScene();
    for (const T3DOMesh* mesh : model->Meshes()) {
        drawing.renderer.Draw3DOMesh(*mesh);
    }
    drawing.renderer.EndScene();
    (void)drawing.host.ReadPixels();
    return 0;
}
