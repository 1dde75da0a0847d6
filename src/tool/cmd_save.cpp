// spindrel-tool save: reads a model and writes it again with the 3DO writer.

#include <iostream>
#include <memory>
#include <string>

#include "model/model3do.h"
#include "tool/command.h"
#include "files/command_line_path.h"
#include "tool/input_files.h"

namespace spindrel::tool {

namespace {

struct TSaveOptions {
    std::string model;
    std::string out;
    int geoset = 0;
};

int RunSave(const TSaveOptions& options) {
    const std::unique_ptr<T3DO> model = ReadModelArgument(options.model, options.geoset);
    model->SaveToFile(options.out);
    std::cout << options.out << ": " << model->Mats.size() << " materials, "
              << model->Meshes().Count() << " meshes\n";
    return 0;
}

const bool registered = RegisterCommand(
    "save", "Read a model and write it as a 3DO file in the writer's own layout",
    [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TSaveOptions>();
        command.add_option("MODEL", options->model, "The model: a path, archive>name or bare name")
            ->required();
        command
            .add_option("OUT", options->out,
                        "The 3DO file to write (a disk path; an existing file is replaced whole)")
            ->required();
        command.add_option("--geoset", options->geoset, "The geoset (level of detail) to read")
            ->capture_default_str();
        return [options]() { return RunSave(*options); };
    });

} // namespace

} // namespace spindrel::tool
