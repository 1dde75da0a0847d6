/*
 * Shows one stored file inside an archive as a read-only TFile. The constructor opens its own read
 * handle on the archive and clamps the window to the archive's bytes. Fread seeks that handle to
 * Offset plus the position before each read, and Fseek only moves the position.
 */
#include "files/sub_file.h"

#include <algorithm>

#include "base/exceptions.h"
#include "files/container_names.h"
#include "files/disk_file.h"

namespace spindrel {

TSubFile::TSubFile(const std::string& archivePath, const std::string& innerName,
                   std::int32_t offset, std::int32_t size)
    : Offset(offset), StoredSize(size), Size(0), f(TDiskFile::CreateRead(archivePath)),
      FullName(archivePath + kContainerSeparator + innerName) {
    const std::int32_t archiveSize = f->Fsize();
    // E.g. in a 1000-byte archive, offset 900 with size 300 gives Size 100, while offset 1000 or a
    // negative offset leaves it 0.
    if (offset >= 0 && offset <= archiveSize && size > 0) {
        Size = std::min(size, archiveSize - offset);
    }
}

std::string TSubFile::GetShortName() const {
    return ExtractContainerFileName(FullName);
}

std::int32_t TSubFile::Fread(void* buffer, std::int32_t count) {
    if (count <= 0 || position_ >= Size) {
        return 0;
    }
    const std::int32_t wanted = std::min(count, Size - position_);
    f->Fseek(Offset + position_);
    const std::int32_t got = f->Fread(buffer, wanted);
    // The position advances by what was actually read, which may be less than wanted.
    position_ += got;
    return got;
}

std::int32_t TSubFile::Fwrite(const void* /*buffer*/, std::int32_t /*count*/) {
    throw EInOutError("Cannot write file inside container: " + FullName);
}

void TSubFile::Fseek(std::int32_t position) {
    if (position < 0) {
        throw EInOutError("Seek error: " + FullName + " (negative position " +
                          std::to_string(position) + ")");
    }
    position_ = position;
}

} // namespace spindrel
