// spindrel-tool add: adds files to an archive or replaces stored ones, creating the
// archive when it does not exist yet.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/log.h"
#include "files/backup_file.h"
#include "files/container_paths.h"
#include "files/create_container.h"
#include "files/disk_path.h"
#include "files/safe_replace.h"
#include "tool/archive_names.h"
#include "tool/command.h"
#include "files/command_line_path.h"
#include "files/fs_path.h"

namespace spindrel::tool {

namespace {

struct TAddOptions {
    std::string archive;
    std::vector<std::string> files;
    std::string dir;
    bool json = false;
    bool oldLayout = false;
};

void Report(const TAddOptions& options, bool created, const std::vector<TAddedFile>& added) {
    if (options.json) {
        nlohmann::ordered_json out = {{"archive", options.archive},
                                      {"created", created},
                                      {"added", nlohmann::ordered_json::array()},
                                      {"replaced", nlohmann::ordered_json::array()}};
        for (const TAddedFile& file : added) {
            out[file.Replaced ? "replaced" : "added"].push_back(file.Name);
        }
        std::cout << out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                  << "\n";
        return;
    }
    if (created) {
        std::cout << "created " << options.archive << "\n";
    }
    for (const TAddedFile& file : added) {
        std::cout << (file.Replaced ? "replaced " : "added ") << file.Name << "\n";
    }
}

// Two files can end up under one stored name (the older layout cuts names to 8.3, and
// files from different folders may share a name); the later one is kept, and the user
// must hear that the earlier one is not in the archive.
void WarnOfFilesNotKept(const std::vector<std::string>& paths,
                        const std::vector<TAddedFile>& added) {
    for (const std::string& path : paths) {
        bool kept = false;
        for (const TAddedFile& file : added) {
            kept = kept || file.Source == path;
        }
        if (!kept) {
            LogMessage(mkWarning, path + " was not added: a later file takes the same stored name");
        }
    }
}

int RunAdd(const TAddOptions& options) {
    std::vector<std::string> paths;
    for (const std::string& file : options.files) {
        paths.push_back(CommandLinePath(file));
    }
    RefuseFolderAsArchive(options.archive);
    const bool create = GetContainerKind(options.archive) == ckMissing;
    std::unique_ptr<TContainerFile> container =
        create ? CreateContainer(options.archive, options.oldLayout ? ckGOB : ckGOB2)
               : OpenContainer(options.archive);
    std::vector<TAddedFile> added;
    try {
        added = container->AddFiles(paths, ArchiveName(options.dir));
    } catch (...) {
        if (create) {
            // Nothing was added: the empty archive made a moment ago goes again.
            container.reset();
            std::error_code ignored;
            std::filesystem::remove(FsPath(ResolveDiskPath(options.archive)), ignored);
        }
        throw;
    }
    FreeUnlessHeld(container);
    if (create) {
        // The backup the rebuild kept is the empty archive made a moment ago.
        std::error_code ignored;
        std::filesystem::remove(FsPath(BackupName(ReplacementTarget(options.archive))), ignored);
    }
    Report(options, create, added);
    WarnOfFilesNotKept(paths, added);
    return 0;
}

const bool registered = RegisterCommand(
    "add", "Add files to a GOB/GOO archive or replace stored ones (creates a missing archive)",
    [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TAddOptions>();
        command.add_option("ARCHIVE", options->archive, "The archive (.gob or .goo)")->required();
        command
            .add_option("FILE", options->files,
                        "Files to add: disk paths or archive>name; each is stored under its "
                        "file name")
            ->required();
        command.add_option("--dir", options->dir,
                           "Store the files under this directory inside the archive, such as "
                           "3do\\mat or 3do/mat (GOB 2.0 only)");
        command.add_flag("--json", options->json,
                         "Print {\"archive\", \"created\", \"added\": [...], \"replaced\": [...]}");
        command.add_flag(
            "--old-layout", options->oldLayout,
            "Create a missing .gob archive in the older GOB layout (default: GOB 2.0)");
        return [options]() { return RunAdd(*options); };
    });

} // namespace

} // namespace spindrel::tool
