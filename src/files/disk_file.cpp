/*
 * Wraps an operating-system file handle. Opening resolves the path, refuses anything that is not a
 * regular file, and turns errno into "File not found", "Access denied" or a strerror text. Reads
 * and writes loop until the count is done, retrying interrupted calls, and size and position are
 * checked against the 32-bit range. Each failure throws EInOutError naming the path.
 */
#include "files/disk_file.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include "base/exceptions.h"
#include "files/disk_path.h"
#include "files/path_names.h"
#include "files/platform_files.h"

namespace spindrel {

namespace {

// Maps an errno from opening to a message prefix; any code not listed gets its strerror text in
// parentheses.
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

// Opens `path` and makes sure it is a regular file, so that no later read waits on a
// device or pipe.
int OpenDiskFile(const std::string& path, TOpenFor mode) {
    // The resolved path is what gets opened, but every message names `path` as the caller wrote
    // it.
    const TOpenResult opened = OpenRegularFile(ResolveDiskPath(path), mode);
    // This is tested before the handle, so a directory or device gives "Not a file" whatever the
    // handle holds.
    if (opened.notAFile) {
        throw EInOutError("Not a file: " + path);
    }
    if (opened.handle < 0) {
        ThrowOpenFailure(path, opened.error);
    }
    return opened.handle;
}

} // namespace

std::unique_ptr<TDiskFile> TDiskFile::CreateRead(const std::string& path) {
    const int handle = OpenDiskFile(path, TOpenFor::Read);
    return std::unique_ptr<TDiskFile>(new TDiskFile(handle, path));
}

std::unique_ptr<TDiskFile> TDiskFile::CreateWrite(const std::string& path) {
    const int handle = OpenDiskFile(path, TOpenFor::ReadWrite);
    return std::unique_ptr<TDiskFile>(new TDiskFile(handle, path));
}

TDiskFile::~TDiskFile() {
    CloseFileHandle(handle_);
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
    // Loops because one read may return fewer bytes than asked. A return of 0 is the end of the
    // file and ends the loop with a short total: with 10 bytes left and a count of 100, it returns
    // 10.
    while (total < count) {
        const std::int64_t got = ReadFileHandle(handle_, bytes + total, count - total);
        if (got < 0) {
            // An interrupted read (EINTR) is retried; any other error throws.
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
        const std::int64_t put = WriteFileHandle(handle_, bytes + total, count - total);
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
    const std::int64_t size = FileHandleSize(handle_);
    if (size < 0) {
        Fail("Cannot get the size of file", errno);
    }
    // The 64-bit size is narrowed only after checking that it fits, so a size of 2147483648 bytes
    // throws "File too large".
    if (size > std::numeric_limits<std::int32_t>::max()) {
        throw EInOutError("File too large: " + path_);
    }
    return static_cast<std::int32_t>(size);
}

std::int32_t TDiskFile::Fpos() const {
    const std::int64_t position = FileHandlePosition(handle_);
    if (position < 0) {
        Fail("Seek error", errno);
    }
    if (position > std::numeric_limits<std::int32_t>::max()) {
        throw EInOutError("File too large: " + path_);
    }
    return static_cast<std::int32_t>(position);
}

void TDiskFile::Fseek(std::int32_t position) {
    // Negative positions are refused here rather than passed to the platform seek.
    if (position < 0) {
        throw EInOutError("Seek error: " + path_ + " (negative position " +
                          std::to_string(position) + ")");
    }
    if (!SeekFileHandle(handle_, position)) {
        Fail("Seek error", errno);
    }
}

void TDiskFile::Fsync() {
    // A nonzero return is taken as the error number itself and passed to Fail, instead of errno.
    const int error = SyncFileHandle(handle_);
    if (error != 0) {
        Fail("Write error", error);
    }
}

} // namespace spindrel
