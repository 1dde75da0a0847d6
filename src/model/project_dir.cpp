#include "model/project_dir.h"

#include <cstddef>
#include <filesystem>
#include <system_error>

#include "files/container_names.h"
#include "files/fs_path.h"
#include "files/game_files.h"
#include "files/path_names.h"

namespace spindrel {

namespace {

std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && IsPathSeparator(path.back())) {
        path.pop_back();
    }
    return path;
}

// The name of the folder that `relative` (a directory spelled with ".", ".." and names)
// reaches from the absolute `currentDir`, by the names alone.
std::string FolderName(const std::string& currentDir, const std::string& relative) {
    std::string folder = WithoutTrailingSeparators(currentDir);
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = start;
        while (end < relative.size() && !IsPathSeparator(relative[end])) {
            ++end;
        }
        const std::string part = relative.substr(start, end - start);
        if (part == "..") {
            folder = WithoutTrailingSeparators(ExtractFilePath(folder));
        } else if (!part.empty() && part != ".") {
            folder += '/';
            folder += part;
        }
        start = end + 1;
    }
    return ExtractFileName(folder);
}

} // namespace

std::string ProjectDirForModel(const std::string& modelPath, const std::string& currentDir) {
    if (IsInContainer(modelPath)) {
        return {};
    }
    std::string directory = ExtractFilePath(modelPath); // returned as it is, moved
    if (directory.empty()) {
        return {};
    }
    // The game keeps models in a "3do" directory beside "mat", "misc" and the others, so a
    // model found there has its resources one level up.
    const std::string withoutSeparator = directory.substr(0, directory.size() - 1);
    const std::string last = ExtractFileName(withoutSeparator);
    if (SameTextAscii(last, "3do")) {
        return ExtractFilePath(withoutSeparator);
    }
    // "./ky.3do" typed inside the 3do directory is kept there just the same; the name of
    // the folder comes from the current directory, and the result stays relative.
    if ((last == "." || last == "..") && !currentDir.empty() &&
        SameTextAscii(FolderName(currentDir, withoutSeparator), "3do")) {
        return directory + ".." + directory.back();
    }
    return directory;
}

std::string ProjectDirForModel(const std::string& modelPath) {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return ProjectDirForModel(modelPath, error ? std::string() : PathText(current));
}

std::string ModelArchiveDirForModel(const std::string& modelPath) {
    if (!IsInContainer(modelPath)) {
        return {};
    }
    // An archive keeps the game's layout too: a model in its 3do directory has its
    // materials in mat\ beside that directory.
    const TContainerPath split = SplitContainerPath(modelPath);
    std::string dir = split.archive;
    dir += kContainerSeparator;
    dir += ProjectDirForModel(split.inner, std::string());
    return dir;
}

void SetModelLocation(const std::string& modelPath) {
    ProjectDir = ProjectDirForModel(modelPath);
    ModelArchiveDir = ModelArchiveDirForModel(modelPath);
}

} // namespace spindrel
