#pragma once
// TSubFile: the window onto the bytes of one file stored inside an archive, read through
// its own handle on the archive file (so it outlives the archive's directory object, and
// several may be open on one archive at once).
//
// Safe on hostile directory entries: the window is cut to the bytes that exist in the
// archive, so an entry whose offset or size lies (partly) outside the file gives the bytes
// that are there (none for a negative offset or one past the end), and reads never run
// past the window into the next stored file.

#include <cstdint>
#include <memory>
#include <string>

#include "files/file.h"

namespace spindrel {

class TSubFile : public TFile {
public:
    // Opens the archive at `archivePath` (a plain disk path) for reading and shows the
    // `size` bytes from `offset` as a file at position 0 named archivePath + ">" + innerName.
    // Throws EInOutError when the archive cannot be opened.
    TSubFile(const std::string& archivePath, const std::string& innerName, std::int32_t offset,
             std::int32_t size);

    std::string GetFullName() const override { return FullName; }
    // The last component of the full name, the first `>` counting as a separator.
    std::string GetShortName() const override;
    // Reads within the window only: at most Fsize() - Fpos() bytes.
    std::int32_t Fread(void* buffer, std::int32_t count) override;
    // Stored files are never written: throws EInOutError
    // "Cannot write file inside container: <full name>".
    std::int32_t Fwrite(const void* buffer, std::int32_t count) override;
    // The length of the window: the stored size, cut to the bytes the archive holds.
    std::int32_t Fsize() const override { return Size; }
    std::int32_t Fpos() const override { return position_; }
    // Throws EInOutError for a negative position.
    void Fseek(std::int32_t position) override;

    // The stored file's first byte in the archive, as its directory entry gives it.
    std::int32_t GetOffset() const { return Offset; }
    // The stored size as the directory entry gives it; differs from Fsize() when the entry
    // reaches outside the archive.
    std::int32_t GetStoredSize() const { return StoredSize; }

private:
    std::int32_t Offset;
    std::int32_t StoredSize;
    std::int32_t Size;
    std::unique_ptr<TFile> f;
    std::string FullName;
    std::int32_t position_ = 0;
};

} // namespace spindrel
