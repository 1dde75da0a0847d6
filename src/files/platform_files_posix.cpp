/*
 * POSIX implementation of the platform file layer. It opens regular files as integer descriptors,
 * and reads, writes, seeks, sizes and syncs them. It also provides the name operations that the
 * safe-replace code builds on: create-exclusive, rename, hard link, no-replace move and unlink.
 * Failures come back as errno values, or as -1 or false from the size, position and seek calls. A
 * descriptor from OpenRegularFile is later passed to CloseFileHandle.
 */
#ifndef _WIN32

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/platform_files.h"
#include "files/safe_replace.h"

namespace spindrel {

TOpenResult OpenRegularFile(const std::string& path, TOpenFor mode) {
    // Writing truncates: an existing file is emptied, and a missing one is created with 0644 minus
    // the creation mask.
    const int flags = mode == TOpenFor::Read ? O_RDONLY : O_RDWR | O_CREAT | O_TRUNC;
    // O_NONBLOCK keeps the open itself from waiting on a FIFO; it is taken off again below.
    const int handle = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
    TOpenResult result;
    if (handle < 0) {
        result.error = errno;
        // EISDIR lets the caller tell a directory apart from other failures; notAFile stays false
        // for every other errno.
        result.notAFile = errno == EISDIR;
        return result;
    }
    struct stat info {};
    // Anything but a regular file, such as a FIFO, device or directory opened for reading, is
    // closed and reported as not a file.
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        result.notAFile = true;
        return result;
    }
    // Blocking mode is restored for later reads and writes; if F_GETFL fails, the flag is left as
    // it was.
    const int fileFlags = ::fcntl(handle, F_GETFL);
    if (fileFlags >= 0) {
        ::fcntl(handle, F_SETFL, fileFlags & ~O_NONBLOCK);
    }
    result.handle = handle;
    return result;
}

void CloseFileHandle(int handle) {
    ::close(handle);
}

std::int64_t ReadFileHandle(int handle, void* buffer, std::int32_t count) {
    // Returns read()'s result unchanged: the bytes read, 0 at end of file, or -1 with errno set.
    return ::read(handle, buffer, static_cast<std::size_t>(count));
}

std::int64_t WriteFileHandle(int handle, const void* buffer, std::int32_t count) {
    return ::write(handle, buffer, static_cast<std::size_t>(count));
}

std::int64_t FileHandleSize(int handle) {
    struct stat info {};
    if (::fstat(handle, &info) != 0) {
        return -1;
    }
    return static_cast<std::int64_t>(info.st_size);
}

std::int64_t FileHandlePosition(int handle) {
    return static_cast<std::int64_t>(::lseek(handle, 0, SEEK_CUR));
}

bool SeekFileHandle(int handle, std::int64_t position) {
    return ::lseek(handle, static_cast<off_t>(position), SEEK_SET) >= 0;
}

int SyncFileHandle(int handle) {
    // An fsync interrupted by a signal is retried; any other failure returns its errno, and
    // success returns 0.
    while (::fsync(handle) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

int SyncDirectory(const std::string& dir) {
    // Syncing the directory is what makes a rename or link made in it durable; if the open fails,
    // errno is returned and nothing is synced.
    const int handle = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        return errno;
    }
    const int error = SyncFileHandle(handle);
    ::close(handle);
    return error;
}

int CreateNewFile(const std::string& path, const std::string& permissionsFrom) {
    // A new file gets the usual bits (the creation mask applies); a replacement keeps the
    // old file's.
    struct stat info {};
    // Bits are copied only from an existing regular file at permissionsFrom; an empty name or a
    // failed stat leaves the new file at 0666 minus the creation mask.
    const bool copyBits = !permissionsFrom.empty() && ::stat(permissionsFrom.c_str(), &info) == 0 &&
                          S_ISREG(info.st_mode);
    // O_EXCL makes this fail with EEXIST rather than open an existing file; CreateTempBeside
    // relies on that to move on to its next name.
    const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle < 0) {
        return errno;
    }
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type; e.g. 0100640 gives 0640.
    const int chmodResult = copyBits ? ::fchmod(handle, info.st_mode & 07777) : 0;
    // errno is saved before close, which could overwrite it.
    const int chmodError = errno;
    ::close(handle);
    // A file whose bits could not be set is removed, so no half-prepared temporary file remains.
    if (chmodResult != 0) {
        ::unlink(path.c_str());
        return chmodError;
    }
    return 0;
}

int ReplaceWith(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int MakeHardLink(const std::string& existing, const std::string& link) {
    return ::link(existing.c_str(), link.c_str()) == 0 ? 0 : errno;
}

int MoveNoReplace(const std::string& from, const std::string& to) {
    // link() refuses an existing name, so a file that appeared meanwhile is never replaced.
    const int error = MakeHardLink(from, to);
    if (error == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    // Errors that LinkNotOffered does not list, EEXIST included, go straight back to the caller.
    if (!LinkNotOffered(error)) {
        return error;
    }
    // A file system without hard links: check, then rename.
    struct stat info {};
    // lstat is used so that a dangling symbolic link also counts as a taken name.
    if (::lstat(to.c_str(), &info) == 0) {
        return EEXIST;
    }
    return ReplaceWith(from, to);
}

int RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

std::string FollowLink(const std::string& path) {
    struct stat info {};
    // Only a path that is itself a symbolic link is resolved; anything else, including a missing
    // path, comes back unchanged.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    // realpath resolves the whole chain into an allocated absolute path, which is freed below; if
    // it fails, e.g. for a dangling link, the path comes back as given.
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        return path;
    }
    std::string result(real);
    std::free(real);
    return result;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    // Matching device and inode means the same file, even under two names or hard links; a path
    // that cannot be stat'ed gives false.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int MakeUniqueDirectory(std::string& pattern) {
    // mkdtemp fills the trailing XXXXXX in place, so on success pattern holds the created
    // directory's name.
    return ::mkdtemp(pattern.data()) == nullptr ? errno : 0;
}

} // namespace spindrel

#endif
