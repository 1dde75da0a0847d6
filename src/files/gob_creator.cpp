// The writer of the older GOB layout.

#include <array>

#include "base/exceptions.h"
#include "files/container_creator.h"
#include "files/container_names.h"
#include "files/copy_file_data.h"
#include "files/little_endian.h"

namespace spindrel {

namespace {

// Writes an archive in the older GOB layout. PrepareHeader records the names and moves the output
// past the 8-byte header. AddFile copies each file's remaining bytes there, in the announced
// order. Finish places the directory right after the last file's data and then fills in the header
// that points to it. The pes table and the NextEntry counter carry the state between the calls,
// which must come in that order, with one AddFile per name.
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kNameSize = 13;
constexpr std::size_t kEntrySize = 21;

} // namespace

void TGOBCreator::PrepareHeader(const std::vector<std::string>& names) {
    pes.clear();
    for (const std::string& name : names) {
        if (name.size() > kNameSize) {
            throw Exception("Name too long for the older GOB layout: " + name);
        }
        pes.push_back({0, 0, name});
    }
    // The header is written last, when the directory's place is known.
    cf->Fseek(static_cast<std::int32_t>(kHeaderSize));
    NextEntry = 0;
}

void TGOBCreator::AddFile(TFile& file) {
    if (static_cast<std::size_t>(NextEntry) >= pes.size()) {
        throw Exception("More files added than announced for " + cf->GetFullName());
    }
    TGOBEntry& entry = pes[static_cast<std::size_t>(NextEntry)];
    entry.Offset = cf->Fpos();
    entry.Size = file.Fsize() - file.Fpos();
    CopyFileData(file, *cf, entry.Size);
    ++NextEntry;
}

// The stored name is what OldGobName makes of the inner file name, not the name as given; an empty
// result is refused.
std::string TGOBCreator::ValidateName(const std::string& name) const {
    std::string cut = OldGobName(ExtractContainerFileName(name));
    if (cut.empty()) {
        throw Exception("Not a valid name for a stored file: '" + name + "'");
    }
    return cut;
}

void TGOBCreator::Finish() {
    if (static_cast<std::size_t>(NextEntry) != pes.size()) {
        throw Exception("Only " + std::to_string(NextEntry) + " of " + std::to_string(pes.size()) +
                        " files added to " + cf->GetFullName());
    }
    // The directory starts where the last copy ended. With two files of 100 and 50 bytes, the data
    // sits at 8 and 108, so the directory goes at 158.
    const std::int32_t directory = cf->Fpos();
    std::array<unsigned char, kHeaderSize> header{'G', 'O', 'B', '\n'};
    WriteInt32LE(header.data() + 4, directory);
    cf->Fseek(0);
    cf->Fwrite(header.data(), static_cast<std::int32_t>(header.size()));

    // Count and entries in one write.
    std::vector<unsigned char> table(4 + pes.size() * kEntrySize, 0);
    WriteInt32LE(table.data(), static_cast<std::int32_t>(pes.size()));
    for (std::size_t i = 0; i < pes.size(); ++i) {
        unsigned char* entry = table.data() + 4 + i * kEntrySize;
        WriteInt32LE(entry, pes[i].Offset);
        WriteInt32LE(entry + 4, pes[i].Size);
        pes[i].Name.copy(reinterpret_cast<char*>(entry + 8), kNameSize);
    }
    cf->Fseek(directory);
    cf->Fwrite(table.data(), static_cast<std::int32_t>(table.size()));
    cf->Fsync();
}

} // namespace spindrel
