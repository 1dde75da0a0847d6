#include "files/safe_replace.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/exceptions.h"
#include "base/log.h"
#include "files/disk_path.h"
#include "files/path_names.h"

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
    std::string resolved = ResolveDiskPath(path); // returned as it is, moved
    struct stat info {};
    if (::lstat(resolved.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return resolved;
    }
    char* real = ::realpath(resolved.c_str(), nullptr);
    if (real == nullptr) {
        return resolved;
    }
    std::string result(real);
    std::free(real);
    return result;
}

std::string CreateTempBeside(const std::string& target) {
    // A new file gets the usual bits (the creation mask applies); a replacement keeps the
    // old file's.
    struct stat info {};
    const bool replacing = ::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    const std::string stem = Stem(target);
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
        std::string name = // returned as it is, moved
            attempt == 0 ? stem + ".tmp" : stem + "~" + std::to_string(attempt) + ".tmp";
        const int handle = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle < 0) {
            if (errno == EEXIST) {
                continue;
            }
            throw EInOutError("Cannot create file: " + target + Reason(errno));
        }
        const int chmodResult = replacing ? ::fchmod(handle, info.st_mode & 07777) : 0;
        const int chmodError = errno;
        ::close(handle);
        if (chmodResult != 0) {
            ::unlink(name.c_str());
            throw EInOutError("Cannot create file: " + target + Reason(chmodError));
        }
        return name;
    }
    throw EInOutError("Cannot create file: " + target + " (no free temporary name)");
}

void CommitTemp(const std::string& temp, const std::string& target) {
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        throw EInOutError("Cannot replace " + target + Reason(errno));
    }
    SyncDirectoryAfterRename(target);
}

void CommitTempAsNew(const std::string& temp, const std::string& target) {
    // link() refuses an existing name, so a file that appeared meanwhile is never replaced.
    if (::link(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        if (error == EEXIST) {
            throw EInOutError("File exists: " + target);
        }
        if (!LinkNotOffered(error)) {
            throw EInOutError("Cannot create file: " + target + Reason(error));
        }
        // A file system without hard links: check, then rename.
        struct stat info {};
        if (::lstat(target.c_str(), &info) == 0) {
            throw EInOutError("File exists: " + target);
        }
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            throw EInOutError("Cannot create file: " + target + Reason(errno));
        }
    } else {
        ::unlink(temp.c_str());
    }
    SyncDirectoryAfterRename(target);
}

void SyncDirectoryOf(const std::string& path) {
    const std::string dir = DirectoryOf(path);
    const int handle = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        throw EInOutError("Cannot sync directory " + dir + Reason(errno));
    }
    int result = 0;
    while ((result = ::fsync(handle)) != 0 && errno == EINTR) {
    }
    const int error = errno;
    ::close(handle);
    if (result != 0 && error != EINVAL && error != EROFS && error != ENOTSUP) {
        throw EInOutError("Cannot sync directory " + dir + Reason(error));
    }
}

TTempFile::~TTempFile() {
    if (!path_.empty()) {
        ::unlink(path_.c_str());
    }
}

} // namespace spindrel
