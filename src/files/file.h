#pragma once
// TFile: an open byte file, on disk (TDiskFile) or inside an archive (TSubFile).
//
// Positions, sizes and counts are signed 32-bit byte counts from the start of the file.
// Whoever obtains a TFile owns it; destroying it closes the underlying handle.

#include <cstdint>
#include <string>

namespace spindrel {

class TFile {
public:
    TFile() = default;
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;
    // Closes the file.
    virtual ~TFile() = default;

    // The file's path: a disk path as given when opening, or a container path
    // ("archive>inner\name") for a stored file.
    virtual std::string GetFullName() const = 0;
    // The last component of the full name (see each kind for its separators).
    virtual std::string GetShortName() const = 0;
    // Reads up to `count` bytes at the current position into `buffer` and returns the number
    // read; fewer near the end of the file, 0 at or past it or for count <= 0.
    // Throws EInOutError on an operating-system failure.
    virtual std::int32_t Fread(void* buffer, std::int32_t count) = 0;
    // Writes `count` bytes at the current position; returns the number written.
    // Throws EInOutError on failure or where writing is not supported.
    virtual std::int32_t Fwrite(const void* buffer, std::int32_t count) = 0;
    // The file's length in bytes.
    virtual std::int32_t Fsize() const = 0;
    // The current position.
    virtual std::int32_t Fpos() const = 0;
    // Moves to the absolute `position` (past the end is allowed; reads there return 0).
    // Throws EInOutError for a negative position.
    virtual void Fseek(std::int32_t position) = 0;
    // Makes every byte written so far durable on the storage device. Nothing to do for the
    // kinds that are never written. Throws EInOutError on failure.
    virtual void Fsync() {}
};

} // namespace spindrel
