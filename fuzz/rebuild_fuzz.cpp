// Fuzz target: rebuilding a hostile archive. The input's first byte picks the change, the
// rest is the archive (read as a .gob: the older layout or GOB 2.0 by its magic); the file
// to add holds the input's first bytes. Either the change succeeds and the new archive
// reads back with every old file's bytes, in order, under its name, or it fails and the
// archive is byte for byte as it was. Either way no temporary file is left behind.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "base/exceptions.h"
#include "files/container_file.h"
#include "files/container_paths.h"
#include "fuzz_support.h"
#include "support/temp_dir.h"

namespace spindrel::fuzz {

namespace {

struct TOldFile {
    std::string name;
    std::string bytes;
};

std::string ReadWhole(TFile& file) {
    std::string bytes(static_cast<std::size_t>(std::max(file.Fsize(), 0)), '\0');
    bytes.resize(static_cast<std::size_t>(
        std::max(file.Fread(bytes.data(), static_cast<std::int32_t>(bytes.size())), 0)));
    return bytes;
}

std::vector<TOldFile> StoredFiles(TContainerFile& container) {
    std::vector<TOldFile> files;
    for (const TStoredFile& stored : container.GetFiles()) {
        files.push_back({stored.Name, ReadWhole(*container.OpenFilebyFI(stored.Info.get()))});
    }
    return files;
}

// Every file of the directory other than the inputs and the backup.
int Leftovers(const std::filesystem::path& dir) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "input.gob" && name != "input.bin" && name != "input.~go") {
            ++count;
        }
    }
    return count;
}

enum TChange { kAdd, kAddUnderDir, kDeleteFirst, kRenameFirst };

void Change(TContainerFile& container, TChange change, const std::string& added) {
    const std::string first =
        container.GetFiles().empty() ? std::string("input.bin") : container.GetFiles()[0].Name;
    switch (change) {
    case kAdd:
        container.AddFile(added);
        break;
    case kAddUnderDir:
        container.AddFile(added, "3do\\mat");
        break;
    case kDeleteFirst:
        container.DeleteFile(first);
        break;
    case kRenameFirst:
        container.RenameFile(first, "renamed.bin");
        break;
    }
}

// What the archive must hold after a successful change: the old files with the change
// applied.
void CheckAfter(const std::vector<TOldFile>& before, TChange change, const std::string& archive,
                const std::string& addedBytes) {
    std::unique_ptr<TContainerFile> reread = OpenContainer(archive);
    const std::vector<TOldFile> after = StoredFiles(*reread);
    FreeUnlessHeld(reread);
    switch (change) {
    case kAdd:
    case kAddUnderDir: {
        // Every old file at its place with its bytes, but one replaced by the added file.
        Require(after.size() == before.size() || after.size() == before.size() + 1,
                "adding keeps every old entry");
        int replaced = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            Require(after[i].name == before[i].name, "old names stay at their places");
            if (after[i].bytes != before[i].bytes) {
                Require(after[i].bytes == addedBytes, "only the added file's bytes are new");
                ++replaced;
            }
        }
        Require(replaced <= 1, "at most one old file replaced");
        if (after.size() > before.size()) {
            Require(after.back().bytes == addedBytes, "the added file is appended");
        }
        break;
    }
    case kDeleteFirst: {
        // Every entry of the first name goes; the others stay in order with their bytes.
        std::size_t next = 0;
        for (const TOldFile& file : before) {
            if (SameTextAscii(file.name, before[0].name)) {
                continue;
            }
            Require(next < after.size() && after[next].name == file.name &&
                        after[next].bytes == file.bytes,
                    "deleting leaves the other files as they were");
            ++next;
        }
        Require(next == after.size(), "deleting adds nothing");
        break;
    }
    case kRenameFirst:
        Require(after.size() == before.size(), "renaming keeps every entry");
        for (std::size_t i = 1; i < before.size(); ++i) {
            Require(after[i].name == before[i].name && after[i].bytes == before[i].bytes,
                    "renaming leaves the other files as they were");
        }
        Require(after[0].bytes == before[0].bytes, "the renamed file keeps its bytes");
        break;
    }
}

} // namespace

} // namespace spindrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spindrel;
    using namespace spindrel::fuzz;
    if (size == 0) {
        return 0;
    }
    const TQuietLog quiet;
    const auto change = static_cast<TChange>(data[0] % 4);
    const std::string archiveBytes(AsText(data + 1, size - 1));
    const std::string addedBytes(AsText(data, std::min<std::size_t>(size, 64)));
    const std::string archive = WriteScratchFile(archiveBytes, ".gob");
    const std::string added = WriteScratchFile(addedBytes, ".bin");
    const std::filesystem::path dir = std::filesystem::path(archive).parent_path();

    std::unique_ptr<TContainerFile> container;
    std::vector<TOldFile> before;
    try {
        container = OpenContainer(archive);
        before = StoredFiles(*container);
    } catch (const Exception&) {
        return 0;
    }
    bool changed = false;
    try {
        Change(*container, change, added);
        changed = true;
    } catch (const Exception&) {
        Require(test::ReadBinaryFile(archive) == archiveBytes,
                "a failed change leaves the archive byte for byte");
    }
    container.reset();
    Require(Leftovers(dir) == 0, "no temporary archive is left behind");
    if (changed) {
        CheckAfter(before, change, archive, addedBytes);
    }
    ContainerCache.Clear();
    return 0;
}
