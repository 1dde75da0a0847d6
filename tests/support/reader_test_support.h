#pragma once
// Helpers of the reader and posing tests: a guard for the resource lookup's globals, and
// files written into a temporary directory.

#include <string>
#include <vector>

#include "files/container_paths.h"
#include "files/game_files.h"
#include "support/temp_dir.h"

namespace spindrel::test {

// Gives a test clean resource lookup settings and archive cache, and puts the previous
// settings back afterwards.
class TLookupGuard {
public:
    TLookupGuard()
        : projectDir_(ProjectDir), modelArchiveDir_(ModelArchiveDir), searchPaths_(SearchPaths),
          jkgob_(JKGOB), motsgob_(MOTSGOB) {
        ProjectDir.clear();
        ModelArchiveDir.clear();
        SearchPaths.clear();
        JKGOB.clear();
        MOTSGOB.clear();
        ContainerCache.Clear();
    }
    ~TLookupGuard() {
        ContainerCache.Clear();
        ProjectDir = projectDir_;
        ModelArchiveDir = modelArchiveDir_;
        SearchPaths = searchPaths_;
        JKGOB = jkgob_;
        MOTSGOB = motsgob_;
    }
    TLookupGuard(const TLookupGuard&) = delete;
    TLookupGuard& operator=(const TLookupGuard&) = delete;

private:
    std::string projectDir_;
    std::string modelArchiveDir_;
    std::vector<std::string> searchPaths_;
    std::string jkgob_;
    std::string motsgob_;
};

// Writes `text` as `name` into `dir` and returns its path.
inline std::string WriteText(const TTempDir& dir, const std::string& name,
                             const std::string& text) {
    const std::string path = dir.File(name);
    WriteBinaryFile(path, text);
    return path;
}

} // namespace spindrel::test
