#pragma once
// TContainerFile: the in-memory directory of one archive.
//
// It holds the table of stored names (`Files`, each with its TFileInfo: position and size in
// the archive) in the archive's order, the table of directory names (`Dirs`), and a current
// directory for browsing. Names inside an archive have `\` between directories and are
// looked up without regard to the case of the letters a to z; of equal names the first one
// wins. The container watches the archive file on disk and re-reads its directory when the
// file has changed (in ListFiles, ListDirs and OpenFile; the other lookups use the tables as
// they stand). The concrete layouts (TGOBDirectory, TGOB2Directory) fill the tables.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "files/file.h"
#include "files/file_change_control.h"

namespace spindrel {

class TContainerCreator;

// One stored file: its length and the position of its first byte in the archive file, as
// the archive's directory gives them (not checked against the archive's size).
struct TFileInfo {
    std::int32_t Size = 0;
    std::int32_t Offset = 0;
    // Column 1: the decimal Size; any other column: "" (column 0, the name, is the list
    // entry itself).
    std::string GetString(int column) const;
};

// An entry of a container's Files table; the container owns the TFileInfo.
struct TStoredFile {
    std::string Name;
    std::unique_ptr<TFileInfo> Info;
};

// An entry of a ListFiles result: the name relative to the current directory and the
// TFileInfo of the container's entry (not owned; valid until the next re-read).
struct TListedFile {
    std::string Name;
    TFileInfo* Info = nullptr;
};

// What AddFiles did with one path: the name it is stored under, the path it was read from,
// and whether it replaced a file stored under that name before.
struct TAddedFile {
    std::string Name;
    std::string Source;
    bool Replaced = false;
};

class TContainerFile {
public:
    TContainerFile(const TContainerFile&) = delete;
    TContainerFile& operator=(const TContainerFile&) = delete;
    virtual ~TContainerFile() = default;

    // True when the container belongs to the resource lookup: the cache never evicts it and
    // FreeUnlessHeld leaves it alone. False at creation.
    bool Held = false;

    // The archive's path, as passed to the constructor.
    virtual std::string GetFullName() const { return Name; }
    // Opens the stored file `name` (a full name inside the archive) as a TSubFile that the
    // caller owns. Re-reads the directory first if the archive changed on disk. Throws
    // Exception "Cannot write file inside container: <name>" when `write` is true,
    // Exception "File not found: <name>" when the name is not stored, EInOutError when the
    // archive file cannot be opened, and what Refresh throws.
    virtual std::unique_ptr<TFile> OpenFile(const std::string& name, bool write = false);
    // Opens the stored file that `info` (from ListFiles or GetFileInfo) belongs to. Never
    // re-reads: throws Exception "File has be changed! reload." once the archive changed on
    // disk, and Exception "OpenFileByFI: Cannot find file" for an info not in Files.
    virtual std::unique_ptr<TFile> OpenFilebyFI(const TFileInfo* info);
    // Makes `dir` the current directory: "" selects the root; otherwise `dir` must be a full
    // directory name of Dirs (such as 3do\mat, any letter case) or false is returned and
    // nothing changes. There is no parent or relative step.
    virtual bool ChDir(const std::string& dir);
    // The stored files directly in the current directory, in the archive's order, named
    // relative to it. The container's own list: replaced by the next call.
    virtual const std::vector<TListedFile>& ListFiles();
    // The directories directly below the current directory (only those that are entries of
    // Dirs: a directory holding only subdirectories is not one). Replaced by the next call.
    virtual const std::vector<std::string>& ListDirs();
    // The TFileInfo of the first entry named `name`, or nullptr.
    virtual TFileInfo* GetFileInfo(const std::string& name) const;
    // Re-reads the archive's directory. Files is replaced only when the read succeeds; Dirs
    // is only ever added to; the current directory does not change. Throws Exception
    // "<Name> is not a GOB file" (or "... GOB 2.0 file") for a wrong magic and EInOutError
    // when the archive cannot be opened. A directory cut short or pointing outside the file
    // keeps the entries that could be read and logs a warning.
    virtual void Refresh() = 0;

    // Rebuilding (container_rebuild.cpp). The archive is never changed in place: a complete
    // new archive is written under a free temporary name beside it and synced, the old one
    // is kept under its backup name (BackupFile: a hard link or a copy, the old archive
    // keeping its own name meanwhile), and the new one takes the archive's name in one
    // atomic rename. Killed at any moment, the archive's name holds the old archive or the
    // new one, whole. Any failure before the rename (a file to add missing or unreadable, a
    // bad name, a write failing, a full disk) removes the temporary archive and reaches the
    // caller with the archive untouched. Every file to add is read before anything is
    // replaced, so files from inside this archive, or the archive itself, can be added.
    // Afterwards the tables are re-read and, the change being this container's own, the
    // archive's time stamp and size recorded anew (so OpenFilebyFI goes on working); every
    // other cached container of the same archive file (ContainerCache) is re-read too, so
    // later reads see the new archive. Stored files opened before keep reading the old
    // bytes.

    // Adds or replaces stored files from the paths (plain or container paths), in order.
    // Each is stored under its file name, below `dir` (a directory inside the archive, `\`
    // between its parts) when that is not empty, as the layout's ValidateName makes it.
    // A name already stored (without regard to case) is replaced in its place in the order;
    // new names are appended; of equal names in `paths` the last wins. Returns one entry
    // per stored name. Throws Exception "Not yet implemented" for a kind that cannot be
    // written, Exception "<archive> has the older GOB layout, which holds no directories"
    // for a `dir` there, what ValidateName and the opening of each path throw, and
    // EInOutError for failures of the disk.
    std::vector<TAddedFile> AddFiles(const std::vector<std::string>& paths,
                                     const std::string& dir = {});
    // AddFiles with one path.
    TAddedFile AddFile(const std::string& path, const std::string& dir = {});
    // Removes every entry stored under one of the names (without regard to case). Throws
    // Exception "File not found: <name>" for a name not stored, before anything is written.
    void DeleteFiles(const std::vector<std::string>& names);
    // DeleteFiles with one name.
    void DeleteFile(const std::string& name);
    // Stores the file named `oldName` under `newName` (ValidateName of the layout), in its
    // place in the order, and returns the name stored. Throws Exception "File not found:
    // <oldName>", Exception "File exists: <newName>" when another entry has that name, and
    // what ValidateName throws (for the older layout also for a name holding `\`).
    std::string RenameFile(const std::string& oldName, const std::string& newName);
    // A new creator that writes an archive of this container's own kind to `path`,
    // creating or truncating that file. Throws Exception "Not yet implemented" for a kind
    // that cannot be written.
    virtual std::unique_ptr<TContainerCreator> GetContainerCreator(const std::string& path) const;

    virtual int ColumnCount() const { return 2; }
    // "Name" for column 0, "Size" for column 1, "" otherwise.
    virtual std::string GetColName(int column) const;
    // Width of a listing column in characters: 13 for the name, 10 for the others.
    virtual int GetColWidth(int column) const { return column == 0 ? 13 : 10; }
    // The archive path's part after its last separator.
    virtual std::string GetShortName() const;

    // True when `name` is stored (tables as they stand).
    bool FileExists(const std::string& name) const;
    // Empties Files (Dirs stays).
    void ClearFiles();

    const std::string& GetCurDir() const { return CurDir; }
    const std::vector<TStoredFile>& GetFiles() const { return Files; }
    const std::vector<std::string>& GetDirs() const { return Dirs; }

protected:
    // Records the archive file's time stamp and size; the derived constructor then runs
    // Refresh (a constructor cannot call the derived Refresh itself).
    explicit TContainerFile(std::string path);

    // For Refresh: the new Files table, replacing the old one, and directory names to add.
    void ReplaceFiles(std::vector<TStoredFile> files);
    void AddDir(const std::string& dir);

private:
    void RefreshIfChanged();
    const TStoredFile* FindStored(const std::string& name) const;

    std::string Name;
    std::vector<TStoredFile> Files;
    std::vector<std::string> Dirs;
    std::vector<TListedFile> tmpflist;
    std::vector<std::string> tmpdlist;
    TFileChangeControl fc;
    std::string CurDir;
    // Upper-cased name -> index of its first entry in Files.
    std::unordered_map<std::string, std::size_t> fileIndex_;
    // The upper-cased names of Dirs: a directory of many entries is added and found in
    // constant time, however many directories a (hostile) archive names.
    std::unordered_set<std::string> dirIndex_;
};

// Destroys `container` (and empties the pointer) unless it is Held; a held container is
// left alone and stays usable. Every place done with a container calls this.
void FreeUnlessHeld(std::unique_ptr<TContainerFile>& container);

} // namespace spindrel
