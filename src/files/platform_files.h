#pragma once
// The operating system's file calls that the files layer needs, each a small function with
// a POSIX body (platform_files_posix.cpp) and a Windows body (platform_files_windows.cpp).
//
// Paths are plain disk paths as the system takes them (already through ResolveDiskPath),
// UTF-8 on both systems. A handle is a C runtime descriptor on both: files are opened in
// binary mode, not inherited by child processes, and on Windows shared for reading, writing
// and deleting, so that an archive another handle has open can still be replaced, as on
// POSIX. Failures come back as errno values (Windows errors are mapped to the nearest one),
// never as exceptions: the callers word the messages.

#include <cstdint>
#include <string>

namespace spindrel {

enum class TOpenFor {
    Read,      // an existing file, read only
    ReadWrite, // created, or truncated if it exists
};

struct TOpenResult {
    int handle = -1;       // the descriptor; -1 when the open failed
    int error = 0;         // errno of the failure
    bool notAFile = false; // the path names a directory, device or pipe: refused
};

// Opens a regular file, never waiting on a device or pipe.
TOpenResult OpenRegularFile(const std::string& path, TOpenFor mode);
void CloseFileHandle(int handle);
// The bytes moved (0 at the end of the file), or -1 with errno set (EINTR included).
std::int64_t ReadFileHandle(int handle, void* buffer, std::int32_t count);
std::int64_t WriteFileHandle(int handle, const void* buffer, std::int32_t count);
// -1 with errno set on failure.
std::int64_t FileHandleSize(int handle);
std::int64_t FileHandlePosition(int handle);
bool SeekFileHandle(int handle, std::int64_t position);
// Makes the file's data and size durable. 0, or an errno value.
int SyncFileHandle(int handle);

// Syncs a directory so that renames and links made in it survive a crash. 0, or an errno
// value; EINVAL, EROFS and ENOTSUP mean the file system syncs no directories. Windows has no
// such call (a rename is written through by the rename itself): always 0 there.
int SyncDirectory(const std::string& dir);

// Creates `path` as a new, empty file, failing with EEXIST when any file has that name; a
// regular file at `permissionsFrom` (may be empty) lends its permission bits where the
// system has them. 0, or an errno value.
int CreateNewFile(const std::string& path, const std::string& permissionsFrom);

// Gives `from` the name `to`, replacing a file there in one atomic step. 0, or an errno value.
int ReplaceWith(const std::string& from, const std::string& to);
// Gives `from` the name `to` only if no file has that name (EEXIST otherwise), atomically
// where the system offers it (a hard link on POSIX, MoveFileEx without replacing on
// Windows), else after a check. 0, or an errno value; `from` is gone on success.
int MoveNoReplace(const std::string& from, const std::string& to);
// A second name for an existing file. 0, or an errno value (EEXIST, EXDEV, and what
// LinkNotOffered takes as "no links here").
int MakeHardLink(const std::string& existing, const std::string& link);
// 0, ENOENT when there was no such file, or another errno value.
int RemoveFile(const std::string& path);

// Creates a new directory named `pattern` with its last six characters ("XXXXXX") replaced
// by ones that make the name unique, private to this user where the system has permission
// bits. 0 with `pattern` now naming the directory made, or an errno value.
int MakeUniqueDirectory(std::string& pattern);

// `path` with a symbolic link at its end followed to the file it names; `path` itself when
// it is no link or cannot be followed. Windows: `path` itself.
std::string FollowLink(const std::string& path);
// Whether both paths name one existing file (the same file through two names included).
bool SameFile(const std::string& a, const std::string& b);

} // namespace spindrel
