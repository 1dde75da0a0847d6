// spindrel-tool export: a model and its animations as a glTF 2.0 file for other tools.

#include <memory>
#include <string>
#include <vector>

#include "anim/key_file.h"
#include "files/game_files.h"
#include "model/model3do.h"
#include "model/project_dir.h"
#include "tool/command.h"
#include "files/command_line_path.h"
#include "export/gltf_export.h"
#include "tool/input_files.h"
#include "tool/palette_option.h"

namespace spindrel::tool {

namespace {

// Filled by CLI11 through the shared pointer in the registration below and read once by RunExport;
// geoset 0 is the default level of detail.
struct TExportOptions {
    std::string model;
    TKeyArguments keys;
    std::string out;
    std::string cmp;
    int geoset = 0;
};

// The palette is set before BuildGltf so that the textures it colours use the CMP, and the model
// location is set before the animations are read so that bare animation names are looked for
// beside the model.
int RunExport(const TExportOptions& options) {
    const std::string modelPath = CommandLineResource(options.model);
    const std::unique_ptr<T3DO> model = ReadModelArgument(options.model, options.geoset);
    SetModelLocation(modelPath);
    // keys owns the animations while named holds raw pointers into them, so keys must stay alive
    // until BuildGltf is done.
    std::vector<std::unique_ptr<TKeyFile>> keys;
    std::vector<TNamedKey> named;
    for (const std::string& key : options.keys.All()) {
        keys.push_back(ReadKeyArgument(key));
        // The file name without folders or archive, as other tools list animations.
        std::string name = key.substr(key.find_last_of("/\\>") + 1);
        named.push_back({name, keys.back().get()});
    }
    if (!options.cmp.empty()) {
        SetPaletteFromCMP(options.cmp);
    }
    WriteGltf(BuildGltf(*model, named), options.out);
    return 0;
}

const bool registered = RegisterCommand(
    "export", "Write a model and its animations as a glTF 2.0 file (.glb or .gltf)",
    [](CLI::App& command) -> CommandRun {
        // Shared so that the run lambda returned below keeps the options alive after this
        // registration lambda returns, while CLI11 writes into their fields.
        auto options = std::make_shared<TExportOptions>();
        command.add_option("MODEL", options->model, "The model: a path, archive>name or bare name")
            ->required();
        AddKeyArguments(command, options->keys, "Animations to include, one glTF animation each");
        // OutputExtension rejects any name not ending in .glb or .gltf at parse time, before the
        // model is read.
        command
            .add_option("-o,--output", options->out,
                        "The file to write: binary glTF for .glb, JSON glTF for .gltf")
            ->required()
            ->check(OutputExtension({".glb", ".gltf"}, "glTF"))
            ->option_text("OUT.glb|OUT.gltf");
        AddCmpOption(command, options->cmp,
                     "Colour textures by this CMP palette instead of the built-in one");
        command.add_option("--geoset", options->geoset, "The geoset (level of detail) to export")
            ->capture_default_str();
        return [options]() { return RunExport(*options); };
    });

} // namespace

} // namespace spindrel::tool
