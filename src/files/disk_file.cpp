#include "files/disk_file.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/exceptions.h"
#include "files/disk_path.h"
#include "files/path_names.h"

namespace spindrel {

namespace {

std::string OpenFailure(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
        return "Access denied";
    default:
        return std::string("Cannot open file (") + std::strerror(error) + ")";
    }
}

[[noreturn]] void ThrowOpenFailure(const std::string& path, int error) {
    throw EInOutError(OpenFailure(error) + ": " + path);
}

// Opens `path` with `flags` and makes sure it is a regular file, so that no later read
// waits on a device or pipe. O_NONBLOCK keeps the open itself from waiting on a FIFO.
int OpenRegularFile(const std::string& path, int flags, mode_t mode) {
    const std::string resolved = ResolveDiskPath(path);
    const int handle = ::open(resolved.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (handle < 0) {
        if (errno == EISDIR) {
            throw EInOutError("Not a file: " + path);
        }
        ThrowOpenFailure(path, errno);
    }
    struct stat info {};
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        throw EInOutError("Not a file: " + path);
    }
    const int fileFlags = ::fcntl(handle, F_GETFL);
    if (fileFlags >= 0) {
        ::fcntl(handle, F_SETFL, fileFlags & ~O_NONBLOCK);
    }
    return handle;
}

} // namespace

std::unique_ptr<TDiskFile> TDiskFile::CreateRead(const std::string& path) {
    const int handle = OpenRegularFile(path, O_RDONLY, 0);
    return std::unique_ptr<TDiskFile>(new TDiskFile(handle, path));
}

std::unique_ptr<TDiskFile> TDiskFile::CreateWrite(const std::string& path) {
    const int handle = OpenRegularFile(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
    return std::unique_ptr<TDiskFile>(new TDiskFile(handle, path));
}

TDiskFile::~TDiskFile() {
    ::close(handle_);
}

void TDiskFile::Fail(const std::string& failure, int error) const {
    throw EInOutError(failure + ": " + path_ + " (" + std::strerror(error) + ")");
}

std::string TDiskFile::GetFullName() const {
    return path_;
}

std::string TDiskFile::GetShortName() const {
    return ExtractFileName(path_);
}

std::int32_t TDiskFile::Fread(void* buffer, std::int32_t count) {
    std::int32_t total = 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (total < count) {
        const ssize_t got = ::read(handle_, bytes + total, static_cast<size_t>(count - total));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("Read error", errno);
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::int32_t>(got);
    }
    return total;
}

std::int32_t TDiskFile::Fwrite(const void* buffer, std::int32_t count) {
    std::int32_t total = 0;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    while (total < count) {
        const ssize_t put = ::write(handle_, bytes + total, static_cast<size_t>(count - total));
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("Write error", errno);
        }
        total += static_cast<std::int32_t>(put);
    }
    return total;
}

std::int32_t TDiskFile::Fsize() const {
    struct stat info {};
    if (::fstat(handle_, &info) != 0) {
        Fail("Cannot get the size of file", errno);
    }
    if (info.st_size > std::numeric_limits<std::int32_t>::max()) {
        throw EInOutError("File too large: " + path_);
    }
    return static_cast<std::int32_t>(info.st_size);
}

std::int32_t TDiskFile::Fpos() const {
    const off_t position = ::lseek(handle_, 0, SEEK_CUR);
    if (position < 0) {
        Fail("Seek error", errno);
    }
    if (position > std::numeric_limits<std::int32_t>::max()) {
        throw EInOutError("File too large: " + path_);
    }
    return static_cast<std::int32_t>(position);
}

void TDiskFile::Fseek(std::int32_t position) {
    if (position < 0) {
        throw EInOutError("Seek error: " + path_ + " (negative position " +
                          std::to_string(position) + ")");
    }
    if (::lseek(handle_, static_cast<off_t>(position), SEEK_SET) < 0) {
        Fail("Seek error", errno);
    }
}

void TDiskFile::Fsync() {
    while (::fsync(handle_) != 0) {
        if (errno != EINTR) {
            Fail("Write error", errno);
        }
    }
}

} // namespace spindrel
