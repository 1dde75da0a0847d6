// Writing the imported files into a folder as a whole.

#include <cstring>
#include <filesystem>

#include "base/exceptions.h"
#include "files/fs_path.h"
#include "files/platform_files.h"
#include "files/safe_replace.h"
#include "import/gltf_import.h"

namespace spindrel {

namespace fs = std::filesystem;

// Builds "<parent>/.spindrel-import-XXXXXX" and hands it to MakeUniqueDirectory; `path_` takes the
// pattern only after that call returns 0. A nonzero return is an errno value, which strerror turns
// into the message. The folder sits inside the destination itself, so the later renames in
// MoveInto move entries within that folder tree.
TScratchDir::TScratchDir(const std::string& parent) {
    std::string pattern = PathText(FsPath(parent) / ".spindrel-import-XXXXXX");
    // The reason tells a folder that is missing from one that refuses writing.
    if (const int error = MakeUniqueDirectory(pattern); error != 0) {
        throw EInOutError("Cannot create a scratch folder in " + parent + " (" +
                          std::strerror(error) + ")");
    }
    path_ = pattern;
}

// Removes the scratch folder with everything still in it, including the ".replaced" files MoveInto
// set aside after a successful install. Errors are swallowed so the destructor never throws, and
// this also runs while an exception is unwinding.
TScratchDir::~TScratchDir() {
    std::error_code ignored;
    fs::remove_all(FsPath(path_), ignored);
}

namespace {


// Moves the written files into `out`: the files they replace are first set aside in the
// scratch folder, so a failure half-way puts everything back as it was.
void MoveInto(const TScratchDir& scratch, const std::vector<std::string>& files, const fs::path& out,
              bool force) {
    // Every target is checked before anything is touched, so a single clash without `force` throws
    // while `out` is still unchanged.
    for (const std::string& file : files) {
        if (fs::exists(out / FsPath(file)) && !force) {
            throw Exception(GenericPathText(out / FsPath(file)) + " exists (--force replaces it)");
        }
    }
    // Replaced files are kept under the scratch folder rather than deleted, so the catch below can
    // rename them back.
    const fs::path aside = FsPath(scratch.Path()) / ".replaced";
    std::vector<std::string> setAside;
    std::vector<std::string> moved;
    try {
        for (const std::string& file : files) {
            // First pass: each existing target is renamed aside and recorded. The second pass
            // therefore never renames onto an existing file.
            if (fs::exists(out / FsPath(file))) {
                fs::create_directories((aside / FsPath(file)).parent_path());
                fs::rename(out / FsPath(file), aside / FsPath(file));
                setAside.push_back(file);
            }
        }
        for (const std::string& file : files) {
            fs::create_directories((out / FsPath(file)).parent_path());
            fs::rename(FsPath(scratch.Path()) / FsPath(file), out / FsPath(file));
            moved.push_back(file);
        }
    } catch (...) {
        std::error_code ignored;
        for (const std::string& file : moved) {
            fs::remove(out / FsPath(file), ignored);
        }
        for (const std::string& file : setAside) {
            fs::rename(aside / FsPath(file), out / FsPath(file), ignored);
        }
        throw;
    }
    // Flushes the folder of the first file once all renames have succeeded.
    SyncDirectoryOf(PathText(out / FsPath(files.front())));
}

} // namespace

// `made` records whether this call created `dir`, so a failure removes only a folder it made
// itself and leaves a folder that was already there in place.
void InstallImported(const TImported& imported, const std::string& dir, bool force) {
    const fs::path out = FsPath(dir);
    const bool made = !fs::exists(out);
    if (made) {
        fs::create_directories(out);
    } else if (!fs::is_directory(out)) {
        throw Exception(dir + " is not a folder");
    }
    try {
        // `scratch` lives inside the try, so its destructor has already removed the scratch folder
        // by the time the catch deletes `out`.
        const TScratchDir scratch(dir);
        WriteImported(imported, scratch.Path());
        MoveInto(scratch, ImportedFiles(imported), out, force);
    } catch (...) {
        if (made) {
            std::error_code ignored;
            fs::remove_all(out, ignored);
        }
        throw;
    }
}

} // namespace spindrel
