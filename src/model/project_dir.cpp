#include "model/project_dir.h"

namespace spindrel {

namespace {

bool IsDirectorySeparator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/' || c == ':';
#else
    return c == '\\' || c == '/';
#endif
}

// The directory part of `path`, up to and including its last separator; empty when it
// has none.
std::string DirectoryPart(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsDirectorySeparator(path[i - 1])) {
            return path.substr(0, i);
        }
    }
    return {};
}

bool IsNamed3do(const std::string& component) {
    static constexpr char kName[] = "3do";
    if (component.size() != 3) {
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const char c = component[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kName[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string ProjectDirForModel(const std::string& modelPath) {
    if (modelPath.find('>') != std::string::npos) {
        return {};
    }
    const std::string directory = DirectoryPart(modelPath);
    if (directory.empty()) {
        return {};
    }
    // The game keeps models in a "3do" directory beside "mat", "misc" and the others, so
    // a model found there has its resources one level up.
    const std::string withoutSeparator = directory.substr(0, directory.size() - 1);
    const std::string parent = DirectoryPart(withoutSeparator);
    if (IsNamed3do(withoutSeparator.substr(parent.size()))) {
        return parent;
    }
    return directory;
}

} // namespace spindrel
