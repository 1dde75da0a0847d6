#pragma once
// Recognising archives by path, opening their directories, and the cache of open archive
// directories that OpenFileRead (open_file.h) keeps so that the many files of one archive
// are opened without re-reading its directory each time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/container_file.h"

namespace spindrel {

// The kind of a path, as GetContainerKind classifies it.
enum TContainerKind : std::uint8_t {
    ckNone = 0,    // an existing file of no known container kind (or an unreadable .GOB)
    ckGOB = 1,     // an existing .GOB file that does not begin with "GOB "
    ckGOB2 = 2,    // an existing .GOB file that begins with "GOB "
    ckGOO = 3,     // an existing .GOO file (not examined further)
    ckWAD = 4,     // an existing .WAD file (not readable here)
    ckLAB = 5,     // an existing .LAB file (not readable here)
    ckLFD = 6,     // an existing .LFD file (not readable here)
    ckMissing = 7, // no file at the path (a directory counts as missing)
};

// Classifies the plain disk path `path` by existence, extension (letters a to z in any
// case) and, for .GOB, its first four bytes. Never throws.
TContainerKind GetContainerKind(const std::string& path);

// True when GetContainerKind(path) is not ckNone: also for a missing file and for .WAD, .LAB
// and .LFD files, which OpenContainer then refuses.
bool IsContainer(const std::string& path);

// A new directory object for the archive at the plain path `path`, owned by the caller and
// not put into the cache. Throws Exception "<path> not found" for a missing file,
// "<path> is not a container" for other kinds than GOB/GOB 2.0/GOO, and what the layout's
// reader throws ("<path> is not a GOB file", "<path> is not a GOB 2.0 file", EInOutError).
std::unique_ptr<TContainerFile> OpenContainer(const std::string& path);

// The open archive directories, in the order they were added. Archive paths are compared as
// whole strings without regard to the case of the letters a to z; two spellings of one
// file's path are two entries. Owns its containers.
class TContainerCache {
public:
    // An archive is evicted before adding when the cache holds more than this many entries.
    static constexpr int kEvictAbove = 10;

    TContainerCache() = default;
    TContainerCache(const TContainerCache&) = delete;
    TContainerCache& operator=(const TContainerCache&) = delete;

    // The container cached for `archivePath`, or nullptr.
    TContainerFile* Find(const std::string& archivePath) const;
    // Appends the pair and returns the container.
    TContainerFile* Add(std::string archivePath, std::unique_ptr<TContainerFile> container);
    // When more than kEvictAbove entries are cached, frees the oldest container that is not
    // Held and removes its entry; at most one, none if all are held.
    void EvictOne();
    // Destroys every container, held or not, and empties the cache (the program's end;
    // tests use it to start from a known state).
    void Clear();

    int Count() const { return static_cast<int>(entries_.size()); }
    const std::string& PathAt(int index) const;
    TContainerFile* ContainerAt(int index) const;

private:
    struct TEntry {
        std::string path;
        std::unique_ptr<TContainerFile> container;
    };
    std::vector<TEntry> entries_;
};

// The program's one cache, empty at start; its containers are destroyed at program end.
extern TContainerCache ContainerCache;

} // namespace spindrel
