// spindrel-tool import: a glTF file as a 3DO model, KEY animations and MAT textures, in the
// game's layout in a folder or straight into an archive.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "files/backup_file.h"
#include "files/container_paths.h"
#include "files/create_container.h"
#include "files/disk_path.h"
#include "files/fs_path.h"
#include "files/safe_replace.h"
#include "import/gltf_import.h"
#include "texture/palette.h"
#include "tool/command.h"
#include "tool/palette_option.h"
#include "tool/positive_number.h"

namespace spindrel::tool {

namespace {

namespace fs = std::filesystem;

// The values the command line fills in. The registration lambda holds them by shared pointer, so
// the run closure it returns reads the same object once parsing is done. An empty out or archive
// means that output was not asked for. fps stays 0 unless --fps is given, because the option only
// accepts 1 to 1000; it is passed on unchanged to the import options.
struct TImportCommand {
    std::string input;
    std::string out;
    std::string archive;
    std::string name;
    std::string cmp;
    double scale = 1.0;
    int fps = 0;
    bool force = false;
    bool dither = false;
    bool rigidSkin = false;
};

// Adds the written files to the archive: the model under 3do, the animations under 3do\key,
// the textures under mat (all at the top in the older layout, which has no folders). Each
// group is one rebuild; when a later one fails, the archive as it was comes back.
void AddToArchive(const TScratchDir& scratch, const std::vector<std::string>& files,
                  const std::string& archivePath) {
    // Decided before the container is made. A missing archive is created as GOB 2.0, and in that
    // case there is no earlier archive to restore on failure or to keep as a backup.
    const bool create = GetContainerKind(archivePath) == ckMissing;
    // The file on disk that the rebuilds replace. The saved copy, the restore and the backup all
    // work on this path rather than on archivePath as given.
    const std::string target = ReplacementTarget(archivePath);
    std::unique_ptr<TContainerFile> container =
        create ? CreateContainer(archivePath, ckGOB2) : OpenContainer(archivePath);
    // A copy of the archive before any group is added, kept in the scratch folder. A failure puts
    // it back, and with several groups it becomes the backup.
    const fs::path before = FsPath(scratch.Path()) / ".archive-before";
    if (!create) {
        fs::copy_file(FsPath(target), before);
    }
    // Asked after opening, so a newly created archive counts as GOB 2.0 and gets folders. Only the
    // older ckGOB layout puts every file at the top.
    const bool folders = GetContainerKind(archivePath) != ckGOB;
    // Runs of neighbouring files with the same folder form one group. For example, 3do/a.3do,
    // 3do/key/a_run.key and mat/a.mat give the groups "3do", "3do\key" and "mat". In the older
    // layout every folder is "", so all the files form one group and there is one rebuild.
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const std::string& file : files) {
        std::string dir = folders ? PathText(FsPath(file).parent_path()) : "";
        for (char& c : dir) {
            c = c == '/' ? '\\' : c;
        }
        // Only the last group is compared, so files of one folder that are not next to each other
        // in the list make separate groups.
        if (groups.empty() || groups.back().first != dir) {
            groups.push_back({dir, {}});
        }
        // AddFiles is given the full path in the scratch folder; the folder part of the name comes
        // from dir.
        groups.back().second.push_back(PathText(FsPath(scratch.Path()) / FsPath(file)));
    }
    try {
        for (const auto& [dir, paths] : groups) {
            for (const TAddedFile& added : container->AddFiles(paths, dir)) {
                std::cout << (added.Replaced ? "replaced " : "added ") << archivePath << ">"
                          << added.Name << "\n";
            }
        }
    } catch (...) {
        // The container is closed before the archive file is removed or overwritten.
        container.reset();
        std::error_code ignored;
        if (create) {
            fs::remove(FsPath(target), ignored);
        } else {
            // The saved copy is written to a temporary file beside the target and committed over
            // it only when the copy succeeded. Otherwise the archive stays as the failed rebuild
            // left it. The temporary is released after the commit because its path is now the
            // archive.
            TTempFile temp(CreateTempBeside(target));
            fs::copy_file(before, FsPath(temp.Path()), fs::copy_options::overwrite_existing,
                          ignored);
            if (!ignored) {
                CommitTemp(temp.Path(), target);
                temp.Release();
            }
        }
        // The original failure goes on to the caller once the archive is back.
        throw;
    }
    FreeUnlessHeld(container);
    // Each rebuild kept the archive as it was before it under the backup name; the backup
    // is the archive before the import, as after one `add`, or none for a new archive.
    std::error_code ignored;
    if (create) {
        fs::remove(FsPath(BackupName(target)), ignored);
    } else if (groups.size() > 1) {
        fs::copy_file(before, FsPath(BackupName(target)), fs::copy_options::overwrite_existing,
                      ignored);
    }
}

int RunImport(const TImportCommand& command) {
    // Both outputs may be given; at least one is needed.
    if (command.out.empty() && command.archive.empty()) {
        throw Exception("import needs an output: -o OUT_DIR or --add ARCHIVE");
    }
    TImportOptions options;
    options.name = command.name;
    options.scale = command.scale;
    options.fps = command.fps;
    options.dither = command.dither;
    options.rigidSkin = command.rigidSkin;
    // The CMP becomes the current palette, and the import options take a copy of it. Without --cmp
    // the options keep their own palette.
    if (!command.cmp.empty()) {
        SetPaletteFromCMP(command.cmp);
        options.palette = CurrentPalette;
    }
    // Checked here, before the import is attempted, so a missing input gets this plain message.
    if (!fs::is_regular_file(FsPath(command.input))) {
        throw Exception(command.input + ": no such file");
    }
    const TImported imported = ImportGltfFile(command.input, options);
    for (const std::string& warning : imported.warnings) {
        std::cerr << "Warning: " << command.input << ": " << warning << "\n";
    }
    // Paths relative to the output root (3do/..., mat/...). They serve for the folder messages and
    // for placing the files in the archive.
    const std::vector<std::string> files = ImportedFiles(imported);

    if (!command.out.empty()) {
        // force only decides whether files that already exist in OUT_DIR may be replaced.
        InstallImported(imported, ResolveDiskPath(command.out), command.force);
        for (const std::string& file : files) {
            std::cout << "wrote " << GenericPathText(FsPath(command.out) / FsPath(file)) << "\n";
        }
    }
    if (!command.archive.empty()) {
        // The scratch folder is made in the archive's folder. A bare archive name has an empty
        // parent, so the current folder is used.
        const fs::path archive = FsPath(ResolveDiskPath(command.archive));
        fs::path parent = archive.parent_path();
        if (parent.empty()) {
            parent = ".";
        }
        const TScratchDir scratch(PathText(parent));
        // The files are written again into the scratch folder, laid out as in files, and added
        // from there.
        WriteImported(imported, scratch.Path());
        AddToArchive(scratch, files, command.archive);
    }
    return 0;
}

const bool registered = RegisterCommand(
    "import",
    "Turn a glTF 2.0 file (.glb or .gltf) into a 3DO model, KEY animations and MAT textures",
    [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TImportCommand>();
        command.add_option("IN", options->input, "The glTF file: binary .glb or JSON .gltf")
            ->required();
        command
            .add_option("-o,--output", options->out,
                        "The folder to write 3do/NAME.3do, 3do/key/NAME_ANIM.key and mat/*.mat into")
            ->option_text("OUT_DIR");
        command.add_option("--add", options->archive,
                           "Put the files into this GOB/GOO archive (created when missing): the "
                           "model under 3do, animations under 3do\\key, textures under mat")
            ->option_text("ARCHIVE");
        command.add_option("--name", options->name,
                           "The model's name (default: the input's file name)");
        AddCmpOption(command, options->cmp,
                     "Reduce textures to this CMP palette (default: the built-in palette)");
        // 0 would fold the model into a point; a negative scale mirrors it, turning every
        // face inside out.
        command.add_option("--scale", options->scale, "Multiply every position by S (above 0)")
            ->option_text("S")
            ->check(PositiveNumber())
            ->capture_default_str();
        // When --fps is absent, fps stays 0.
        command
            .add_option("--fps", options->fps,
                        "Sample animations at N frames per second (default: the animation's own "
                        "rate when its keys lie on one, else 30)")
            ->option_text("N")
            ->check(CLI::Range(1, 1000));
        command.add_flag("--dither", options->dither,
                         "Dither textures (Floyd-Steinberg) when reducing them to the palette");
        command.add_flag("--rigid-skin", options->rigidSkin,
                         "Import a skinned mesh by giving each vertex to its strongest joint's "
                         "node (3DO meshes move whole with their node)");
        command.add_flag("--force", options->force, "Replace files that exist in OUT_DIR");
        return [options]() { return RunImport(*options); };
    });

} // namespace

} // namespace spindrel::tool
