// Fuzz target: a glTF document (binary when it starts with the .glb magic, else JSON) read by
// tinygltf and converted to a model, animations and textures, which are then written to a
// scratch folder and the model read back.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/exceptions.h"
#include "fuzz_support.h"
#include "import/gltf_import.h"
#include "model/model3do.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spindrel;
    using namespace spindrel::fuzz;
    const TQuietLog quiet;
    const std::string bytes(AsText(data, size));
    TImported imported;
    try {
        imported = ImportGltfBytes(bytes, "input.gltf", {});
    } catch (const Exception&) {
        return 0;
    }
    Require(imported.model != nullptr, "a model on success");
    Require(imported.model->hnodes().Count() <= kMostNodes, "nodes within the limit");
    // The writers sync every file; in memory (/dev/shm) that costs nothing, on a disk it
    // would be most of each run.
    static const TScratchDir scratch(std::filesystem::is_directory("/dev/shm")
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path().string());
    const std::filesystem::path dir = std::filesystem::path(scratch.Path()) / "imported";
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    try {
        WriteImported(imported, dir.string());
    } catch (const Exception&) {
        // Names and lines the writers refuse: the import stops there, as the tool does.
        return 0;
    }
    const auto model = T3DO::CreateFromFile((dir / "3do" / (imported.name + ".3do")).string(), 0);
    Require(model->Meshes().Count() == imported.model->Meshes().Count(), "meshes read back");
    Require(model->hnodes().Count() == imported.model->hnodes().Count(), "nodes read back");
    return 0;
}
