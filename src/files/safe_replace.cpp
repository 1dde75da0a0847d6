#include "files/safe_replace.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include "base/exceptions.h"
#include "base/log.h"
#include "files/disk_path.h"
#include "files/open_file.h"
#include "files/path_names.h"
#include "files/platform_files.h"

namespace spindrel {

namespace {

// Enough for every stale temporary file that killed runs could plausibly leave.
constexpr int kTempNameTries = 10000;

std::string Reason(int error) {
    return std::string(" (") + std::strerror(error) + ")";
}

// `target` without its extension.
std::string Stem(const std::string& target) {
    return target.substr(0, target.size() - ExtractFileExt(target).size());
}

std::string DirectoryOf(const std::string& path) {
    const std::string dir = ExtractFilePath(path);
    return dir.empty() ? "." : dir;
}

// After the rename the work is done: a directory that cannot be synced only makes it less
// certain to survive a power cut, which is worth a warning, not a failure.
void SyncDirectoryAfterRename(const std::string& path) {
    try {
        SyncDirectoryOf(path);
    } catch (const EInOutError& e) {
        LogMessage(mkWarning, e.what());
    }
}

} // namespace

bool LinkNotOffered(int error) {
    if (error == EPERM || error == ENOTSUP || error == EMLINK) {
        return true;
    }
    // One value on Linux, two on other systems.
#if EOPNOTSUPP != ENOTSUP
    if (error == EOPNOTSUPP) {
        return true;
    }
#endif
    return false;
}

std::string ReplacementTarget(const std::string& path) {
    return FollowLink(ResolveDiskPath(path));
}

std::string CreateTempBeside(const std::string& target) {
    const std::string stem = Stem(target);
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
        std::string name = // returned as it is, moved
            attempt == 0 ? stem + ".tmp" : stem + "~" + std::to_string(attempt) + ".tmp";
        const int error = CreateNewFile(name, target);
        if (error == EEXIST) {
            continue;
        }
        if (error != 0) {
            throw EInOutError("Cannot create file: " + target + Reason(error));
        }
        return name;
    }
    throw EInOutError("Cannot create file: " + target + " (no free temporary name)");
}

void CommitTemp(const std::string& temp, const std::string& target) {
    const int error = ReplaceWith(temp, target);
    if (error != 0) {
        throw EInOutError("Cannot replace " + target + Reason(error));
    }
    SyncDirectoryAfterRename(target);
}

void CommitTempAsNew(const std::string& temp, const std::string& target) {
    // A file that appeared under the name meanwhile is never replaced.
    const int error = MoveNoReplace(temp, target);
    if (error == EEXIST) {
        throw EInOutError("File exists: " + target);
    }
    if (error != 0) {
        throw EInOutError("Cannot create file: " + target + Reason(error));
    }
    SyncDirectoryAfterRename(target);
}

void SyncDirectoryOf(const std::string& path) {
    const std::string dir = DirectoryOf(path);
    const int error = SyncDirectory(dir);
    if (error != 0 && error != EINVAL && error != EROFS && error != ENOTSUP) {
        throw EInOutError("Cannot sync directory " + dir + Reason(error));
    }
}

TTempFile::~TTempFile() {
    if (!path_.empty()) {
        RemoveFile(path_);
    }
}

void ReplaceFile(const std::string& path, const std::function<void(TFile&)>& write) {
    const std::string target = ReplacementTarget(path);
    TTempFile temp(CreateTempBeside(target));
    {
        const std::unique_ptr<TFile> file = OpenFileWrite(temp.Path());
        write(*file);
        file->Fsync();
    }
    CommitTemp(temp.Path(), target);
    temp.Release();
}

} // namespace spindrel
