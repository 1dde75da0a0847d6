// The writer of the GOB 2.0 layout.

#include <array>
#include <limits>

#include "base/exceptions.h"
#include "files/container_creator.h"
#include "files/container_names.h"
#include "files/copy_file_data.h"
#include "files/little_endian.h"

namespace spindrel {

namespace {

// Writes a GOB 2.0 archive in three calls. PrepareHeader records the names and moves the output
// past the space the header and directory will take. AddFile copies each file's remaining bytes
// there, in the announced order, and notes where they landed. Finish goes back to the start and
// writes the header and the whole directory in one write. The entries_ table and the nextEntry_
// counter carry the state between the calls, so the calls must come in that order, with exactly
// one AddFile per name.
constexpr std::int32_t kVersion = 0x14;
constexpr std::int32_t kDirectoryOffset = 0x0C;
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kNameSize = 128;
constexpr std::size_t kEntrySize = 136;

// A name of exactly 128 characters passes and fills its field with no zero byte after it; the
// reader then takes the whole field as the name.
void CheckLength(const std::string& name) {
    if (name.size() > kNameSize) {
        throw Exception("Name too long for a GOB 2.0 archive (more than 128 characters): " + name);
    }
}

} // namespace

void TGOB2Creator::PrepareHeader(const std::vector<std::string>& names) {
    entries_.clear();
    for (const std::string& name : names) {
        CheckLength(name);
        entries_.push_back({0, 0, name});
    }
    // Header and directory come first; they are written once the data's places are known.
    const std::int64_t dataStart =
        static_cast<std::int64_t>(kHeaderSize) +
        static_cast<std::int64_t>(entries_.size()) * static_cast<std::int64_t>(kEntrySize);
    // Offsets are stored as signed 32-bit values, so the data must start within that range. For
    // example, three names put the data at 16 + 3 x 136 = 424.
    if (dataStart > std::numeric_limits<std::int32_t>::max()) {
        throw Exception("Too many files for one archive: " + std::to_string(entries_.size()));
    }
    cf->Fseek(static_cast<std::int32_t>(dataStart));
    nextEntry_ = 0;
}

void TGOB2Creator::AddFile(TFile& file) {
    if (static_cast<std::size_t>(nextEntry_) >= entries_.size()) {
        throw Exception("More files added than announced for " + cf->GetFullName());
    }
    TGOBEntry& entry = entries_[static_cast<std::size_t>(nextEntry_)];
    entry.Offset = cf->Fpos();
    // Only the bytes from the file's current position to its end are stored, and only they are
    // counted in Size.
    entry.Size = file.Fsize() - file.Fpos();
    CopyFileData(file, *cf, entry.Size);
    ++nextEntry_;
}

std::string TGOB2Creator::ValidateName(const std::string& name) const {
    if (ExtractContainerFileName(name).empty()) {
        throw Exception("Not a valid name for a stored file: '" + name + "'");
    }
    CheckLength(name);
    return name;
}

void TGOB2Creator::Finish() {
    if (static_cast<std::size_t>(nextEntry_) != entries_.size()) {
        throw Exception("Only " + std::to_string(nextEntry_) + " of " +
                        std::to_string(entries_.size()) + " files added to " + cf->GetFullName());
    }
    // The buffer starts zeroed, so every name shorter than 128 characters is followed by the zero
    // bytes that end it.
    std::vector<unsigned char> head(kHeaderSize + entries_.size() * kEntrySize, 0);
    head[0] = 'G';
    head[1] = 'O';
    head[2] = 'B';
    head[3] = ' ';
    WriteInt32LE(head.data() + 4, kVersion);
    WriteInt32LE(head.data() + 8, kDirectoryOffset);
    WriteInt32LE(head.data() + 12, static_cast<std::int32_t>(entries_.size()));
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        unsigned char* entry = head.data() + kHeaderSize + i * kEntrySize;
        WriteInt32LE(entry, entries_[i].Offset);
        WriteInt32LE(entry + 4, entries_[i].Size);
        entries_[i].Name.copy(reinterpret_cast<char*>(entry + 8), kNameSize);
    }
    cf->Fseek(0);
    cf->Fwrite(head.data(), static_cast<std::int32_t>(head.size()));
    cf->Fsync();
}

} // namespace spindrel
