#include "model/project_dir.h"

#include "files/container_names.h"
#include "files/game_files.h"
#include "files/path_names.h"

namespace spindrel {

std::string ProjectDirForModel(const std::string& modelPath) {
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
    if (SameTextAscii(ExtractFileName(withoutSeparator), "3do")) {
        return ExtractFilePath(withoutSeparator);
    }
    return directory;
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
    dir += ProjectDirForModel(split.inner);
    return dir;
}

void SetModelLocation(const std::string& modelPath) {
    ProjectDir = ProjectDirForModel(modelPath);
    ModelArchiveDir = ModelArchiveDirForModel(modelPath);
}

} // namespace spindrel
