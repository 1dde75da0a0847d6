// spindrel-tool mv: renames a stored file inside an archive.

#include <iostream>
#include <memory>
#include <string>

#include "files/container_paths.h"
#include "tool/archive_names.h"
#include "tool/command.h"

namespace spindrel::tool {

namespace {

// The archive and the two names exactly as typed.
struct TMvOptions {
    std::string archive;
    std::string oldName;
    std::string newName;
};

int RunMv(const TMvOptions& options) {
    // Both names go through ArchiveName, and the message reports the old name in that form.
    const std::string oldName = ArchiveName(options.oldName);
    RefuseFolderAsArchive(options.archive);
    std::unique_ptr<TContainerFile> container = OpenContainer(options.archive);
    // RenameFile returns the name actually stored, which can differ from NEW; the help says the
    // older layout cuts names to 8.3.
    const std::string stored = container->RenameFile(oldName, ArchiveName(options.newName));
    // Released before the message, so "renamed" is printed only after the archive has been dealt
    // with.
    FreeUnlessHeld(container);
    std::cout << "renamed " << oldName << " to " << stored << "\n";
    return 0;
}

const bool registered = RegisterCommand(
    "mv", "Rename a stored file inside a GOB/GOO archive", [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TMvOptions>();
        command.add_option("ARCHIVE", options->archive, "The archive (.gob or .goo)")->required();
        command.add_option("OLD", options->oldName, "The stored name")->required();
        command
            .add_option("NEW", options->newName,
                        "The new name (GOB 2.0: may hold directories; older layout: cut to 8.3)")
            ->required();
        return [options]() { return RunMv(*options); };
    });

} // namespace

} // namespace spindrel::tool
