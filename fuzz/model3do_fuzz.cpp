// Fuzz target: the 3DO reader on a scratch file, then placement and measuring of what it
// built.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/exceptions.h"
#include "fuzz_support.h"
#include "model/model3do.h"

namespace spindrel::fuzz {

namespace {

// Every vertex, texture vertex, face, node and material needs a line of its own, and
// every corner a character of its face's line, so none of them can outnumber the bytes.
void CheckSizes(const T3DO& model, std::size_t size) {
    const std::size_t bound = size + 1;
    std::size_t vertices = 0;
    std::size_t faces = 0;
    std::size_t corners = 0;
    for (const T3DOMesh* mesh : model.Meshes()) {
        vertices += static_cast<std::size_t>(mesh->GetVXs().Count());
        faces += static_cast<std::size_t>(mesh->faces().Count());
        for (const T3DOFace* face : mesh->faces()) {
            corners += static_cast<std::size_t>(face->Vertices().Count());
        }
    }
    Require(static_cast<std::size_t>(model.Meshes().Count()) <= bound, "meshes bounded by size");
    Require(vertices <= bound, "vertices bounded by the file's size");
    Require(faces <= bound, "faces bounded by the file's size");
    Require(corners <= bound, "corners bounded by the file's size");
    Require(static_cast<std::size_t>(model.hnodes().Count()) <= bound, "nodes bounded by size");
    Require(model.Mats.size() <= bound, "materials bounded by the file's size");
}

void Use(T3DO& model) {
    (void)model.GetBBox();
    (void)model.FindRadius();
    for (const T3DOHNode* node : model.hnodes()) {
        Require(model.IndexOfNode(node->hnodename) >= 0, "a node is found by its name");
    }
    try {
        model.SetDefaultOffsets();
        model.OffsetMeshes();
    } catch (const EListError&) {
        // A broken hierarchy: the reader has warned about it already.
    }
    (void)model.GetBBox();
    (void)model.GetMat(-1);
    (void)model.GetMat(0);
}

} // namespace

} // namespace spindrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spindrel;
    using namespace spindrel::fuzz;
    const TQuietLog quiet;
    const std::string path = WriteScratchFile(AsText(data, size), ".3do");
    // Geoset 0 is what the viewer asks for; 1 takes the other branch of the geoset search.
    for (const int geoset : {0, 1}) {
        const std::unique_ptr<T3DO> model = T3DO::CreateFromFile(path, geoset);
        CheckSizes(*model, size);
        Use(*model);
    }
    return 0;
}
