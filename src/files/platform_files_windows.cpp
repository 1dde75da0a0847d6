/*
 * Windows implementation of the same platform file layer, built on the wide-character Win32 calls
 * and CRT descriptors. Paths arrive as UTF-8 and are converted by Wide. ErrnoOf maps Win32 error
 * codes to errno values, so callers test the same numbers as on POSIX. OpenRegularFile wraps a
 * Win32 handle in a CRT descriptor; the read, write and seek calls use that descriptor, and
 * OsHandle unwraps it for the size and flush calls. SyncDirectory does nothing, CreateNewFile
 * copies no permissions, and FollowLink returns the path unchanged.
 */
#ifdef _WIN32

#include <cerrno>
#include <climits>
#include <random>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "files/platform_files.h"

namespace spindrel {

namespace {

// UTF-8 to the UTF-16 the wide calls take; an invalid sequence gives an empty name, which
// every call refuses.
std::wstring Wide(const std::string& path) {
    // An empty path, or one too long for the int length the API takes, gives an empty result.
    if (path.empty() || path.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    const int size = static_cast<int>(path.size());
    // This first call, with no buffer, only asks for the length in UTF-16 units; because the input
    // length is given explicitly, no terminator is counted.
    const int length =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    // The second call fills a buffer of exactly that length.
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), length);
    return wide;
}

// Maps the Win32 errors that callers tell apart to errno values, and every other code to EIO. E.g.
// ERROR_ALREADY_EXISTS gives EEXIST, and ERROR_NOT_SUPPORTED gives ENOTSUP, which LinkNotOffered
// reads as no hard links.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    // Sharing and lock violations from a file held open elsewhere count as access denied.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_CALL_NOT_IMPLEMENTED:
        return ENOTSUP;
    case ERROR_TOO_MANY_LINKS:
        return EMLINK;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    default:
        return EIO;
    }
}

int LastErrno() {
    return ErrnoOf(::GetLastError());
}

bool IsDirectory(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES, returned for a missing path or an error, counts as not a directory.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

HANDLE OsHandle(int handle) {
    // Returns the Win32 handle behind a CRT descriptor; the descriptor still owns that handle.
    return reinterpret_cast<HANDLE>(::_get_osfhandle(handle));
}

} // namespace

TOpenResult OpenRegularFile(const std::string& path, TOpenFor mode) {
    TOpenResult result;
    const std::wstring name = Wide(path);
    if (name.empty()) {
        result.error = ENOENT;
        return result;
    }
    // Any mode other than ReadWrite opens the file read-only.
    const bool write = mode == TOpenFor::ReadWrite;
    // Shared for deleting too: POSIX lets a file that is open be renamed over or removed,
    // and replacing an archive the program has open depends on it.
    const HANDLE file =
        ::CreateFileW(name.c_str(), write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // The error is read first, because IsDirectory makes another call that may change it.
        const DWORD error = ::GetLastError();
        // Windows answers "access denied" for a directory.
        result.notAFile = IsDirectory(name);
        result.error = ErrnoOf(error);
        return result;
    }
    // FILE_TYPE_DISK rules out pipes, consoles and character devices, matching the regular-file
    // check on POSIX.
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        result.notAFile = true;
        return result;
    }
    // On success the descriptor takes ownership of the handle, so _close on it also closes the
    // handle.
    const int handle = ::_open_osfhandle(reinterpret_cast<intptr_t>(file),
                                         (write ? _O_RDWR : _O_RDONLY) | _O_BINARY | _O_NOINHERIT);
    // On failure the handle is still owned here and is closed; running out of CRT descriptors is
    // reported as EMFILE.
    if (handle < 0) {
        ::CloseHandle(file);
        result.error = EMFILE;
        return result;
    }
    result.handle = handle;
    return result;
}

void CloseFileHandle(int handle) {
    ::_close(handle);
}

std::int64_t ReadFileHandle(int handle, void* buffer, std::int32_t count) {
    return ::_read(handle, buffer, static_cast<unsigned>(count));
}

std::int64_t WriteFileHandle(int handle, const void* buffer, std::int32_t count) {
    return ::_write(handle, buffer, static_cast<unsigned>(count));
}

// GetFileSizeEx gives the 64-bit size; on failure, errno is set from the Win32 error and -1 is
// returned.
std::int64_t FileHandleSize(int handle) {
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(OsHandle(handle), &size) == 0) {
        errno = LastErrno();
        return -1;
    }
    return size.QuadPart;
}

std::int64_t FileHandlePosition(int handle) {
    return ::_lseeki64(handle, 0, SEEK_CUR);
}

bool SeekFileHandle(int handle, std::int64_t position) {
    return ::_lseeki64(handle, position, SEEK_SET) >= 0;
}

int SyncFileHandle(int handle) {
    // Returns 0 once the file's buffered data is flushed to disk, or the mapped errno otherwise.
    return ::FlushFileBuffers(OsHandle(handle)) != 0 ? 0 : LastErrno();
}

// Directories are not synced here; returning 0 tells SyncDirectoryOf the sync is done.
int SyncDirectory(const std::string&) {
    return 0;
}

// CREATE_NEW fails with EEXIST on an existing name, which makes CreateTempBeside try its next
// name; permissionsFrom is not used.
int CreateNewFile(const std::string& path, const std::string&) {
    const std::wstring name = Wide(path);
    if (name.empty()) {
        return ENOENT;
    }
    const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return LastErrno();
    }
    ::CloseHandle(file);
    return 0;
}

int ReplaceWith(const std::string& from, const std::string& to) {
    const std::wstring source = Wide(from);
    const std::wstring target = Wide(to);
    if (source.empty() || target.empty()) {
        return ENOENT;
    }
    // MOVEFILE_WRITE_THROUGH makes the call return only after the move has been flushed to disk.
    return ::MoveFileExW(source.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0
               ? 0
               : LastErrno();
}

int MoveNoReplace(const std::string& from, const std::string& to) {
    const std::wstring source = Wide(from);
    const std::wstring target = Wide(to);
    if (source.empty() || target.empty()) {
        return ENOENT;
    }
    // Without MOVEFILE_REPLACE_EXISTING the move refuses an existing name, atomically.
    return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0 ? 0
                                                                                      : LastErrno();
}

int MakeHardLink(const std::string& existing, const std::string& link) {
    const std::wstring source = Wide(existing);
    const std::wstring name = Wide(link);
    if (source.empty() || name.empty()) {
        return ENOENT;
    }
    // CreateHardLinkW takes the new name first and the existing file second, the reverse of
    // MakeHardLink's parameters.
    return ::CreateHardLinkW(name.c_str(), source.c_str(), nullptr) != 0 ? 0 : LastErrno();
}

int RemoveFile(const std::string& path) {
    const std::wstring name = Wide(path);
    if (name.empty()) {
        return ENOENT;
    }
    return ::DeleteFileW(name.c_str()) != 0 ? 0 : LastErrno();
}

std::string FollowLink(const std::string& path) {
    // Symbolic links are not followed, so a replacement works on the path as given.
    return path;
}

bool SameFile(const std::string& a, const std::string& b) {
    // Windows has no inode numbers in stat: the volume and the file index say it.
    const auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        const std::wstring name = Wide(path);
        if (name.empty()) {
            return false;
        }
        // Access 0 reads only metadata, and FILE_FLAG_BACKUP_SEMANTICS lets a directory be opened
        // too.
        const HANDLE file =
            ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return false;
        }
        const bool ok = ::GetFileInformationByHandle(file, &info) != 0;
        ::CloseHandle(file);
        return ok;
    };
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    // The same volume serial number and the same 64-bit file index, in its high and low halves,
    // mean the same file; a path that cannot be opened gives false.
    return identity(a, first) && identity(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

int MakeUniqueDirectory(std::string& pattern) {
    // 36 characters; sizeof also counts the terminator, which is why the distribution below runs
    // from 0 to sizeof minus 2, i.e. 35.
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // As with mkdtemp, the pattern must end in six X characters; e.g. "dir/tmpXXXXXX" may become
    // "dir/tmpk3z09a".
    if (pattern.size() < 6 || pattern.compare(pattern.size() - 6, 6, "XXXXXX") != 0) {
        return EINVAL;
    }
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    // No mkdtemp here: names are drawn until one is free.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Each attempt overwrites the last six characters, so on success pattern holds the created
        // name.
        for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i) {
            pattern[i] = kLetters[pick(random)];
        }
        const std::wstring name = Wide(pattern);
        if (name.empty()) {
            return ENOENT;
        }
        if (::CreateDirectoryW(name.c_str(), nullptr) != 0) {
            return 0;
        }
        const DWORD error = ::GetLastError();
        // Only a taken name leads to another attempt; any other error returns at once, and 100
        // taken names in a row give EEXIST.
        if (error != ERROR_ALREADY_EXISTS) {
            return ErrnoOf(error);
        }
    }
    return EEXIST;
}

} // namespace spindrel

#endif
