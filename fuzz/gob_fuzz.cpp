// Fuzz target: GOB archives of both layouts, read as containers. Every directory is
// listed and every stored file opened (by name and by its listed info) and read to its end.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "files/container_file.h"
#include "files/container_paths.h"
#include "files/gob_directory.h"
#include "files/open_file.h"
#include "fuzz_support.h"

namespace spindrel::fuzz {

namespace {

// Reads `file` from its position to its end; the window of a stored file gives exactly the
// bytes up to its (cut) size.
void ReadToEnd(TFile& file) {
    std::array<char, 4096> buffer{};
    const std::int64_t expected = std::max<std::int64_t>(file.Fsize() - file.Fpos(), 0);
    std::int64_t total = 0;
    for (;;) {
        const std::int32_t got =
            file.Fread(buffer.data(), static_cast<std::int32_t>(buffer.size()));
        Require(got >= 0 && got <= static_cast<std::int32_t>(buffer.size()),
                "Fread count in range");
        if (got == 0) {
            break;
        }
        total += got;
        Require(total <= expected, "a stored file reads no more than its size");
    }
    Require(total == expected, "a stored file reads exactly its (cut) size");
}

void OpenEveryFile(TContainerFile& container, std::int64_t archiveSize) {
    for (const TStoredFile& stored : container.GetFiles()) {
        try {
            const std::unique_ptr<TFile> file = container.OpenFile(stored.Name);
            Require(file->Fsize() >= 0 && file->Fsize() <= archiveSize,
                    "a stored file's window lies within the archive");
            ReadToEnd(*file);
            file->Fseek(file->Fsize() / 2);
            ReadToEnd(*file);
        } catch (const Exception&) {
        }
    }
}

// Lists the root and every directory of Dirs, opening each listed file through its info.
void ListEveryDirectory(TContainerFile& container) {
    std::vector<std::string> dirs = container.GetDirs();
    dirs.insert(dirs.begin(), "");
    for (const std::string& dir : dirs) {
        Require(container.ChDir(dir), "every directory of Dirs can be entered");
        const std::vector<std::string> subdirs = container.ListDirs();
        const std::vector<TListedFile> listed = container.ListFiles();
        Require(listed.size() <= container.GetFiles().size(), "a listing is part of Files");
        for (const TListedFile& entry : listed) {
            (void)entry.Info->GetString(1);
            try {
                ReadToEnd(*container.OpenFilebyFI(entry.Info));
            } catch (const Exception&) {
            }
        }
    }
    container.ChDir("");
}

void Walk(TContainerFile& container, std::int64_t archiveSize, std::int64_t entrySize) {
    Require(static_cast<std::int64_t>(container.GetFiles().size()) * entrySize <= archiveSize,
            "no more directory entries than the archive holds");
    ListEveryDirectory(container);
    OpenEveryFile(container, archiveSize);
    for (const TStoredFile& stored : container.GetFiles()) {
        Require(container.FileExists(stored.Name), "a stored name is found");
    }
}

template <typename Layout>
void ReadAs(const std::string& path, std::int64_t archiveSize, std::int64_t entrySize) {
    try {
        Layout container(path);
        Walk(container, archiveSize, entrySize);
        container.Refresh();
        Walk(container, archiveSize, entrySize);
    } catch (const Exception&) {
    }
}

// The path most readers take: OpenFileRead of "archive>name" through the archive cache.
void ReadThroughCache(const std::string& path) {
    try {
        std::unique_ptr<TContainerFile> container = OpenContainer(path);
        if (!container->GetFiles().empty()) {
            ReadToEnd(*OpenFileRead(path + ">" + container->GetFiles().front().Name));
        }
    } catch (const Exception&) {
    }
    // The next input reuses the path; a cached directory must not outlive this one.
    ContainerCache.Clear();
}

} // namespace

} // namespace spindrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spindrel;
    using namespace spindrel::fuzz;
    const TQuietLog quiet;
    const std::string path = WriteScratchFile(AsText(data, size), ".gob");
    const auto archiveSize = static_cast<std::int64_t>(size);
    ReadAs<TGOBDirectory>(path, archiveSize, 21);
    ReadAs<TGOB2Directory>(path, archiveSize, 136);
    ReadThroughCache(path);
    return 0;
}
