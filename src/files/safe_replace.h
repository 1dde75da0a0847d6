#pragma once
// Replacing a file on disk so that its name never holds half a file.
//
// The new content is written under a temporary name beside the file (CreateTempBeside),
// made durable (TFile::Fsync) and closed; then it takes the file's name in one atomic
// rename (CommitTemp), and the directory is synced so the rename survives a crash. Killed
// at any moment, the name holds the old file or the new one, whole; at worst a temporary
// file is left beside it. Only plain disk paths are meant.

#include <functional>
#include <string>

namespace spindrel {

class TFile;

// The disk path a replacement of `path` works on: ResolveDiskPath(path) with symbolic
// links followed, so a link keeps pointing at the file it named. Never throws.
std::string ReplacementTarget(const std::string& path);

// Creates a new, empty file beside `target` and returns its path: `target` with its
// extension replaced by ".tmp" (res2.gob gives res2.tmp), or the first free name of
// res2~1.tmp, res2~2.tmp, ... when that one is taken. An existing file is never opened or
// overwritten. When `target` exists its permission bits are copied to the new file.
// Throws EInOutError "Cannot create file: <target> (<reason>)".
std::string CreateTempBeside(const std::string& target);

// Renames `temp` over `target` in one step and syncs their directory (a directory that
// cannot be synced is a warning: the rename has happened). Throws EInOutError
// "Cannot replace <target> (<reason>)"; both files are then as they were.
void CommitTemp(const std::string& temp, const std::string& target);

// Gives `temp` the name `target` only if no file has that name; `temp` goes away. Throws
// EInOutError "File exists: <target>" (or "Cannot create file: <target> (<reason>)"),
// leaving both as they were.
void CommitTempAsNew(const std::string& temp, const std::string& target);

// Replaces the file at the plain disk path `path` whole with what `write` writes into the
// file it is given (opened by OpenFileWrite): the steps above, from ReplacementTarget to
// CommitTemp. Throws EInOutError when the file cannot be created, written, synced or take
// the name, and whatever `write` throws; then the old file is as it was and the temporary
// file has been removed.
void ReplaceFile(const std::string& path, const std::function<void(TFile&)>& write);

// Whether `error`, an errno value of link(2), says that the file system makes no hard link
// there (rather than that something went wrong), so the caller takes another way.
bool LinkNotOffered(int error);

// Syncs the directory holding `path`, so that a rename or a link made in it survives a
// crash. File systems that cannot sync a directory are taken as having done it; any other
// failure throws EInOutError.
void SyncDirectoryOf(const std::string& path);

// Removes the temporary file at its end of scope unless Release was called: every failure
// between CreateTempBeside and CommitTemp leaves nothing behind.
class TTempFile {
public:
    explicit TTempFile(std::string path) : path_(std::move(path)) {}
    ~TTempFile();
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    const std::string& Path() const { return path_; }
    // The file has taken its final name; nothing to remove.
    void Release() { path_.clear(); }

private:
    std::string path_;
};

} // namespace spindrel
