// spindrel-tool save: reads a model and writes it again as a 3DO file: whole (every geoset,
// the hierarchy as it was), or in the fixed layout of T3DO::SaveToFile.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "base/exceptions.h"
#include "files/container_names.h"
#include "files/disk_path.h"
#include "files/game_files.h"
#include "files/path_names.h"
#include "files/safe_replace.h"
#include "model/model3do.h"
#include "model/writer_3do_whole.h"
#include "tool/command.h"
#include "tool/search_option.h"
#include "files/command_line_path.h"
#include "files/fs_path.h"
#include "tool/input_files.h"

namespace spindrel::tool {

namespace {

struct TSaveOptions {
    std::string model;
    std::string out;
    int geoset = 0;
    bool fixedLayout = false;
    bool force = false;
};

// Where the model is read from: its path, or where the resource lookup finds a bare name;
// empty when nothing has it (reading then fails with its own message).
std::string SourcePath(const std::string& model) {
    if (HasDirectoryPart(model) || IsInContainer(model)) {
        return model;
    }
    return FindGameFile(model);
}

// Writing over the file a model comes from loses the original, and when the model lies in
// an archive, the whole archive: refused unless asked for. Links and other spellings of
// that file count as the file.
void RefuseOwnSource(const TSaveOptions& options, const std::string& model) {
    if (options.force) {
        return;
    }
    const std::string source = SourcePath(model);
    const bool inArchive = IsInContainer(source);
    const std::string disk = inArchive ? SplitContainerPath(source).archive : source;
    std::error_code error;
    if (disk.empty() ||
        !std::filesystem::equivalent(FsPath(ResolveDiskPath(disk)),
                                     FsPath(ReplacementTarget(options.out)), error)) {
        return;
    }
    if (inArchive) {
        throw Exception(options.out + " is the archive holding the model (" + source +
                        "); give --force to write over it");
    }
    throw Exception(options.out + " is the model's own file; give --force to write over it");
}

int RunSave(const TSaveOptions& options) {
    const std::string model = CommandLineResource(options.model);
    RefuseOwnSource(options, model);
    const std::unique_ptr<T3DO> read = ReadModelArgument(options.model, options.geoset);
    if (options.fixedLayout) {
        read->SaveToFile(options.out);
        std::cout << options.out << ": " << read->Mats.size() << " materials, "
                  << read->Meshes().Count() << " meshes\n";
        return 0;
    }
    SaveWhole3DO(*read, options.out);
    // A model whose file gave no geoset is written with its meshes, if any, as geoset 0.
    std::size_t geosets = read->geometryDefs_.empty() && read->Meshes().Count() > 0 ? 1 : 0;
    for (const auto& def : read->geometryDefs_) {
        geosets += def->blocks.size();
    }
    std::cout << options.out << ": " << read->Mats.size() << " materials, "
              << read->Meshes().Count() << " meshes, " << read->hnodes().Count() << " nodes, "
              << geosets << (geosets == 1 ? " geoset\n" : " geosets\n");
    return 0;
}

const bool registered = RegisterCommand(
    "save", "Read a model and write it as a 3DO file, keeping every geoset and node",
    [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TSaveOptions>();
        command.add_option("MODEL", options->model, "The model: a path, archive>name or bare name")
            ->required();
        command
            .add_option("OUT", options->out,
                        "The 3DO file to write (a disk path; an existing file is replaced whole)")
            ->required();
        command
            .add_option("--geoset", options->geoset,
                        "The geoset (level of detail) to read as the model's own; every "
                        "geoset is written")
            ->capture_default_str();
        command.add_flag("--fixed-layout", options->fixedLayout,
                         "Write the writer's fixed layout instead: the one geoset read, a "
                         "flat hierarchy of one node per mesh, the same modes in every mesh");
        command.add_flag("--force", options->force,
                         "Write over the model's own file (or the archive holding it)");
        AddSearchOption(command);
        return [options]() { return RunSave(*options); };
    });

} // namespace

} // namespace spindrel::tool
