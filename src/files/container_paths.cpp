/*
 * Classifies archive paths by existence, extension and, for GOB files, their first four bytes, and
 * maps each readable kind to its directory reader. The program's single cache defined here keeps
 * open directories in a vector in insertion order, found by a linear scan that ignores letter
 * case. Eviction removes at most one unheld entry per call, oldest first.
 */
#include "files/container_paths.h"

#include <exception>

#include "base/ascii.h"
#include "base/exceptions.h"
#include "files/disk_file.h"
#include "files/disk_path.h"
#include "files/gob_directory.h"
#include "files/path_names.h"

namespace spindrel {

TContainerCache ContainerCache;

namespace {

TContainerKind KindOfExtension(const std::string& path) {
    // Comparing the upper-cased extension makes .gob, .Gob and .GOB the same kind.
    const std::string ext = UpperCaseAscii(ExtractFileExt(path));
    if (ext == ".WAD") {
        return ckWAD;
    }
    if (ext == ".GOB") {
        return ckGOB;
    }
    if (ext == ".LAB") {
        return ckLAB;
    }
    if (ext == ".LFD") {
        return ckLFD;
    }
    if (ext == ".GOO") {
        return ckGOO;
    }
    return ckNone;
}

// True when the file at the plain path begins with "GOB ", the GOB 2.0 magic.
bool BeginsWithGob2Magic(const std::string& path) {
    const auto f = TDiskFile::CreateRead(path);
    char magic[4] = {};
    // A file shorter than four bytes reads fewer and so counts as the older layout.
    return f->Fread(magic, 4) == 4 && std::string(magic, 4) == "GOB ";
}

} // namespace

TContainerKind GetContainerKind(const std::string& path) {
    // Existence is tested first, so a missing file is ckMissing whatever its extension.
    if (!DiskFileExists(path)) {
        return ckMissing;
    }
    const TContainerKind kind = KindOfExtension(path);
    if (kind != ckGOB) {
        return kind;
    }
    try {
        return BeginsWithGob2Magic(path) ? ckGOB2 : ckGOB;
    } catch (const Exception&) {
        return ckNone;
    }
}

bool IsContainer(const std::string& path) {
    return GetContainerKind(path) != ckNone;
}

std::unique_ptr<TContainerFile> OpenContainer(const std::string& path) {
    switch (GetContainerKind(path)) {
    case ckGOB:
        return std::make_unique<TGOBDirectory>(path);
    case ckGOB2:
    // GOO files reach the GOB 2.0 reader without a magic check here; that reader's own check
    // rejects a wrong one.
    case ckGOO:
        return std::make_unique<TGOB2Directory>(path);
    case ckMissing:
        throw Exception(path + " not found");
    default:
        throw Exception(path + " is not a container");
    }
}

TContainerFile* TContainerCache::Find(const std::string& archivePath) const {
    for (const auto& entry : entries_) {
        // The first match wins; Add does not look for an existing entry, so a later entry with the
        // same path is never found.
        if (SameTextAscii(entry.path, archivePath)) {
            return entry.container.get();
        }
    }
    return nullptr;
}

TContainerFile* TContainerCache::Add(std::string archivePath,
                                     std::unique_ptr<TContainerFile> container) {
    entries_.push_back({std::move(archivePath), std::move(container)});
    // The container lives on the heap, so this pointer stays valid while the vector grows, until
    // the entry is evicted or cleared.
    return entries_.back().container.get();
}

void TContainerCache::EvictOne() {
    // With 11 entries one is removed, leaving 10; with 10 or fewer nothing is.
    if (Count() <= kEvictAbove) {
        return;
    }
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!it->container->Held) {
            // Erasing destroys the container, so raw pointers to it from Find, Add or ContainerAt
            // dangle afterwards.
            entries_.erase(it);
            return;
        }
    }
}

void TContainerCache::Clear() {
    entries_.clear();
}

const std::string& TContainerCache::PathAt(int index) const {
    // at throws std::out_of_range for an index past the end; a negative index converts to a huge
    // value and throws too.
    return entries_.at(static_cast<std::size_t>(index)).path;
}

TContainerFile* TContainerCache::ContainerAt(int index) const {
    return entries_.at(static_cast<std::size_t>(index)).container.get();
}

} // namespace spindrel
