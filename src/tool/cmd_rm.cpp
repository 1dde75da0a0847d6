// spindrel-tool rm: removes stored files from an archive.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "files/container_paths.h"
#include "tool/archive_names.h"
#include "tool/command.h"

namespace spindrel::tool {

namespace {

struct TRmOptions {
    std::string archive;
    std::vector<std::string> names;
};

int RunRm(const TRmOptions& options) {
    std::vector<std::string> names;
    for (const std::string& name : options.names) {
        names.push_back(ArchiveName(name));
    }
    RefuseFolderAsArchive(options.archive);
    std::unique_ptr<TContainerFile> container = OpenContainer(options.archive);
    // Names match without regard to case, so one name can remove several entries (names
    // that differ only in case, or one stored twice): each goes in the report, as stored.
    std::vector<std::string> removed;
    for (const TStoredFile& stored : container->GetFiles()) {
        for (const std::string& name : names) {
            if (SameTextAscii(stored.Name, name)) {
                removed.push_back(stored.Name);
                break;
            }
        }
    }
    container->DeleteFiles(names);
    FreeUnlessHeld(container);
    for (const std::string& name : removed) {
        std::cout << "removed " << name << "\n";
    }
    return 0;
}

const bool registered = RegisterCommand(
    "rm", "Remove stored files from a GOB/GOO archive", [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TRmOptions>();
        command.add_option("ARCHIVE", options->archive, "The archive (.gob or .goo)")->required();
        command
            .add_option("NAME", options->names,
                        "Stored names, such as 3do\\cube.3do or 3do/cube.3do (any case)")
            ->required();
        return [options]() { return RunRm(*options); };
    });

} // namespace

} // namespace spindrel::tool
