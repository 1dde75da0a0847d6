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
