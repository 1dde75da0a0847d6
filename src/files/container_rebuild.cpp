// Rebuilding an archive with files added, replaced, removed or renamed: a new archive is
// written beside the old one and takes its name in one atomic rename.

#include <functional>

#include "base/ascii.h"
#include "base/exceptions.h"
#include "files/backup_file.h"
#include "files/container_creator.h"
#include "files/container_file.h"
#include "files/container_names.h"
#include "files/container_paths.h"
#include "files/disk_file.h"
#include "files/disk_path.h"
#include "files/platform_files.h"
#include "files/safe_replace.h"
#include "files/sub_file.h"

namespace spindrel {

namespace {

// One file of the new archive: its stored name and where its bytes come from, either an
// entry of the old archive (copied, so a re-read of the tables cannot pull it away) or a
// path.
struct TRebuildEntry {
    std::string name;
    bool fromArchive = false;
    std::string storedName;
    TFileInfo info;
    std::string source;
};

TRebuildEntry FromPath(const std::string& name, const std::string& path) {
    TRebuildEntry entry;
    entry.name = name;
    entry.source = path;
    return entry;
}

std::vector<TRebuildEntry> CurrentEntries(const TContainerFile& container) {
    std::vector<TRebuildEntry> work;
    for (const TStoredFile& stored : container.GetFiles()) {
        work.push_back({stored.Name, true, stored.Name, *stored.Info, {}});
    }
    return work;
}

// The index of the first entry named `name` (without regard to case), or -1.
int FindEntry(const std::vector<TRebuildEntry>& work, const std::string& name) {
    for (std::size_t i = 0; i < work.size(); ++i) {
        if (SameTextAscii(work[i].name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// True when both plain paths name one existing file.
bool SameDiskFile(const std::string& a, const std::string& b) {
    return SameFile(ResolveDiskPath(a), ResolveDiskPath(b));
}

// Opens a file to add. Container paths are opened without the archive cache: opening one
// there may evict (and destroy) the very container being rebuilt.
std::unique_ptr<TFile> OpenSource(TContainerFile& container, const std::string& path) {
    if (!IsInContainer(path)) {
        return TDiskFile::CreateRead(path);
    }
    const TContainerPath parts = SplitContainerPath(path);
    if (SameDiskFile(parts.archive, container.GetFullName())) {
        return container.OpenFile(parts.inner);
    }
    std::unique_ptr<TContainerFile> other = OpenContainer(parts.archive);
    std::unique_ptr<TFile> file = other->OpenFile(parts.inner);
    FreeUnlessHeld(other);
    return file;
}

// Re-reads every cached container of the archive file at `archive` other than `self`. One
// that cannot be read now keeps noticing the change and reports it on its next use.
void RefreshCachedCopies(const std::string& archive, const TContainerFile& self) {
    for (int i = 0; i < ContainerCache.Count(); ++i) {
        TContainerFile* cached = ContainerCache.ContainerAt(i);
        if (cached == &self || !SameDiskFile(ContainerCache.PathAt(i), archive)) {
            continue;
        }
        try {
            cached->Refresh();
        } catch (const Exception&) {
        }
    }
}

// Writes `work` into a new archive of the container's kind and puts it in the archive's
// place; then re-reads the tables. `prepare` may check names against the creator first.
void Rebuild(TContainerFile& container, std::vector<TRebuildEntry> work,
             const std::function<void(TContainerCreator&, std::vector<TRebuildEntry>&)>& prepare) {
    const std::string target = ReplacementTarget(container.GetFullName());
    TTempFile temp(CreateTempBeside(target));
    {
        const std::unique_ptr<TContainerCreator> creator =
            container.GetContainerCreator(temp.Path());
        if (prepare) {
            prepare(*creator, work);
        }
        std::vector<std::string> names;
        names.reserve(work.size());
        for (const TRebuildEntry& entry : work) {
            names.push_back(entry.name);
        }
        creator->PrepareHeader(names);
        for (const TRebuildEntry& entry : work) {
            const std::unique_ptr<TFile> file =
                entry.fromArchive
                    ? std::make_unique<TSubFile>(container.GetFullName(), entry.storedName,
                                                 entry.info.Offset, entry.info.Size)
                    : OpenSource(container, entry.source);
            creator->AddFile(*file);
        }
        creator->Finish();
    }
    BackupFile(target);
    CommitTemp(temp.Path(), target);
    temp.Release();
    container.Refresh();
    RefreshCachedCopies(target, container);
}

std::string DirectoryPrefix(std::string dir) {
    while (!dir.empty() && dir.back() == '\\') {
        dir.pop_back();
    }
    return dir.empty() ? dir : dir + "\\";
}

} // namespace

std::vector<TAddedFile> TContainerFile::AddFiles(const std::vector<std::string>& paths,
                                                 const std::string& dir) {
    RefreshIfChanged();
    std::vector<TAddedFile> added;
    Rebuild(*this, CurrentEntries(*this),
            [&](TContainerCreator& creator, std::vector<TRebuildEntry>& work) {
                if (!dir.empty() && !creator.HoldsDirectories()) {
                    throw Exception(Name + " has the older GOB layout, which holds no directories");
                }
                const std::size_t stored = work.size();
                for (const std::string& path : paths) {
                    const std::string name =
                        creator.ValidateName(DirectoryPrefix(dir) + ExtractContainerFileName(path));
                    const int at = FindEntry(work, name);
                    if (at < 0) {
                        work.push_back(FromPath(name, path));
                        added.push_back({name, path, false});
                        continue;
                    }
                    // Replaced in its place in the order; an earlier path of this call
                    // under the same name gives way to the later one.
                    TRebuildEntry& entry = work[static_cast<std::size_t>(at)];
                    entry = FromPath(entry.name, path);
                    const std::string storedName = entry.name;
                    bool seen = false;
                    for (TAddedFile& earlier : added) {
                        if (SameTextAscii(earlier.Name, storedName)) {
                            earlier.Source = path;
                            seen = true;
                        }
                    }
                    if (!seen) {
                        added.push_back({storedName, path, static_cast<std::size_t>(at) < stored});
                    }
                }
            });
    fc.SetFile(Name);
    return added;
}

TAddedFile TContainerFile::AddFile(const std::string& path, const std::string& dir) {
    const std::vector<TAddedFile> added = AddFiles({path}, dir);
    return added.empty() ? TAddedFile{} : added.front();
}

void TContainerFile::DeleteFiles(const std::vector<std::string>& names) {
    RefreshIfChanged();
    for (const std::string& name : names) {
        if (!FileExists(name)) {
            throw Exception("File not found: " + name);
        }
    }
    std::vector<TRebuildEntry> work;
    for (TRebuildEntry& entry : CurrentEntries(*this)) {
        bool removed = false;
        for (const std::string& name : names) {
            removed = removed || SameTextAscii(entry.name, name);
        }
        if (!removed) {
            work.push_back(std::move(entry));
        }
    }
    Rebuild(*this, std::move(work), nullptr);
    fc.SetFile(Name);
}

void TContainerFile::DeleteFile(const std::string& name) {
    DeleteFiles({name});
}

std::string TContainerFile::RenameFile(const std::string& oldName, const std::string& newName) {
    RefreshIfChanged();
    if (!FileExists(oldName)) {
        throw Exception("File not found: " + oldName);
    }
    std::string stored;
    Rebuild(*this, CurrentEntries(*this),
            [&](TContainerCreator& creator, std::vector<TRebuildEntry>& work) {
                if (!creator.HoldsDirectories() && ExtractContainerFileName(newName) != newName) {
                    throw Exception(Name + " has the older GOB layout, which holds no "
                                           "directories");
                }
                stored = creator.ValidateName(newName);
                const int from = FindEntry(work, oldName);
                const int clash = FindEntry(work, stored);
                if (clash >= 0 && clash != from) {
                    throw Exception("File exists: " + stored);
                }
                work[static_cast<std::size_t>(from)].name = stored;
            });
    fc.SetFile(Name);
    return stored;
}

} // namespace spindrel
