/*
 * Implements the directory logic shared by the archive layouts. Derived readers fill Files and
 * Dirs through ReplaceFiles and AddDir, which build upper-cased indexes for lookups. Listing
 * filters the tables by a current-directory prefix into reused member lists. Opening a stored file
 * yields a TSubFile over the archive's byte range. ListFiles, ListDirs and OpenFile re-read first
 * when the change control reports the archive changed, while OpenFilebyFI refuses instead, since a
 * re-read would replace the TFileInfo it is given.
 */
#include "files/container_file.h"

#include "base/ascii.h"
#include "base/exceptions.h"
#include "files/container_creator.h"
#include "files/path_names.h"
#include "files/sub_file.h"

namespace spindrel {

namespace {

// True when `entry` starts with `prefix` (ASCII letters without regard to case) and the rest
// holds no `\`; the rest is stored in `rest`.
bool DirectlyBelow(const std::string& entry, const std::string& prefix, std::string& rest) {
    // The length check comes first so substr never cuts more than the entry holds; with an empty
    // prefix every entry matches and its whole name is tested for a backslash.
    if (entry.size() < prefix.size() || !SameTextAscii(entry.substr(0, prefix.size()), prefix)) {
        return false;
    }
    rest = entry.substr(prefix.size());
    return rest.find('\\') == std::string::npos;
}

const std::string& NameOf(const TStoredFile& file) {
    return file.Name;
}

const std::string& NameOf(const std::string& dir) {
    return dir;
}

// Calls `take(entry, name relative to dir)` for each of `entries` (files or directory
// names) directly in the directory `dir` ("" for the root), in their order.
template <typename Entry, typename Take>
void ForEachDirectlyIn(const std::string& dir, const std::vector<Entry>& entries, Take take) {
    // The root takes an empty prefix, so only names without any backslash pass; other directories
    // get a trailing backslash so that 3do does not also match 3dofoo\x.
    const std::string prefix = dir.empty() ? std::string() : dir + "\\";
    std::string rest;
    for (const Entry& entry : entries) {
        if (DirectlyBelow(NameOf(entry), prefix, rest)) {
            take(entry, rest);
        }
    }
}

} // namespace

std::string TFileInfo::GetString(int column) const {
    return column == 1 ? std::to_string(Size) : std::string();
}

TContainerFile::TContainerFile(std::string path) : Name(std::move(path)) {
    // Name is declared before fc and so is already set here; the recorded time stamp and size are
    // what later change checks compare against.
    fc.SetFile(Name);
}

std::string TContainerFile::GetColName(int column) const {
    switch (column) {
    case 0:
        return "Name";
    case 1:
        return "Size";
    default:
        return {};
    }
}

std::string TContainerFile::GetShortName() const {
    return ExtractFileName(Name);
}

void TContainerFile::RefreshIfChanged() {
    if (fc.Changed()) {
        Refresh();
    }
}

const TStoredFile* TContainerFile::FindStored(const std::string& name) const {
    // The map holds one index per upper-cased name, the earliest entry's, and the pointer returned
    // stays valid only until ReplaceFiles or ClearFiles replaces Files.
    const auto it = fileIndex_.find(UpperCaseAscii(name));
    return it == fileIndex_.end() ? nullptr : &Files[it->second];
}

bool TContainerFile::FileExists(const std::string& name) const {
    return FindStored(name) != nullptr;
}

TFileInfo* TContainerFile::GetFileInfo(const std::string& name) const {
    const TStoredFile* stored = FindStored(name);
    return stored == nullptr ? nullptr : stored->Info.get();
}

void TContainerFile::ClearFiles() {
    // tmpflist is emptied too because its Info pointers refer to the TFileInfo objects destroyed
    // with Files.
    tmpflist.clear();
    fileIndex_.clear();
    Files.clear();
}

void TContainerFile::ReplaceFiles(std::vector<TStoredFile> files) {
    ClearFiles();
    Files = std::move(files);
    // emplace leaves an existing key alone: with A.MAT at index 0 and a.mat at 3, the index keeps
    // 0.
    for (std::size_t i = 0; i < Files.size(); ++i) {
        fileIndex_.emplace(UpperCaseAscii(Files[i].Name), i); // keeps the first of equal names
    }
}

void TContainerFile::AddDir(const std::string& dir) {
    // insert reports false for a name already present in any case, so Dirs keeps the first
    // spelling once and never repeats a directory.
    if (dirIndex_.insert(UpperCaseAscii(dir)).second) {
        Dirs.push_back(dir);
    }
}

bool TContainerFile::ChDir(const std::string& dir) {
    // The empty string is accepted as the root without lookup; any other name must match a whole
    // directory name once upper-cased.
    if (!dir.empty() && dirIndex_.count(UpperCaseAscii(dir)) == 0) {
        return false;
    }
    CurDir = dir;
    return true;
}

const std::vector<TListedFile>& TContainerFile::ListFiles() {
    // Re-reads first so the Info pointers collected below belong to the current Files table.
    RefreshIfChanged();
    // Cleared on every call, so a reference returned by an earlier call now sees this new list.
    tmpflist.clear();
    ForEachDirectlyIn(CurDir, Files, [this](const TStoredFile& stored, const std::string& name) {
        tmpflist.push_back({name, stored.Info.get()});
    });
    return tmpflist;
}

const std::vector<std::string>& TContainerFile::ListDirs() {
    RefreshIfChanged();
    tmpdlist.clear();
    ForEachDirectlyIn(CurDir, Dirs, [this](const std::string&, const std::string& name) {
        tmpdlist.push_back(name);
    });
    return tmpdlist;
}

std::unique_ptr<TFile> TContainerFile::OpenFile(const std::string& name, bool write) {
    RefreshIfChanged();
    // The re-read runs before this check, so a failing re-read is what is thrown even for a write
    // request.
    if (write) {
        throw Exception("Cannot write file inside container: " + name);
    }
    const TStoredFile* stored = FindStored(name);
    if (stored == nullptr) {
        throw Exception("File not found: " + name);
    }
    // The sub-file gets the archive's path and the name as the caller spelled it, with offset and
    // size taken from the directory unchecked.
    return std::make_unique<TSubFile>(Name, name, stored->Info->Offset, stored->Info->Size);
}

std::unique_ptr<TFile> TContainerFile::OpenFilebyFI(const TFileInfo* info) {
    // A re-read here would destroy the TFileInfo that info points to, so a changed archive is
    // refused rather than refreshed.
    if (fc.Changed()) {
        throw Exception("File has be changed! reload.");
    }
    // Matching is by pointer identity in a linear scan; an info from another container, or from
    // before a re-read, finds no entry.
    for (const auto& stored : Files) {
        if (stored.Info.get() == info) {
            return std::make_unique<TSubFile>(Name, stored.Name, info->Offset, info->Size);
        }
    }
    throw Exception("OpenFileByFI: Cannot find file");
}

std::unique_ptr<TContainerCreator> TContainerFile::GetContainerCreator(const std::string&) const {
    throw Exception("Not yet implemented");
}

void FreeUnlessHeld(std::unique_ptr<TContainerFile>& container) {
    // An empty pointer is left as it is.
    if (container && !container->Held) {
        container.reset();
    }
}

} // namespace spindrel
