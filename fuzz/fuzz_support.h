#pragma once
// What every fuzz target shares: a quiet message log, an in-memory file, a scratch disk
// file for the readers that only take paths, and the check that turns a broken promise of
// the library into a crash the fuzzer reports.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/log.h"
#include "files/file.h"

namespace spindrel::fuzz {

// The fuzzer's input as text (any bytes, zero bytes included).
std::string_view AsText(const std::uint8_t* data, std::size_t size);

// Stops the run with `what` on standard error when `condition` is false. Used for the
// promises the headers make about hostile input (counts bounded by the file size, reading
// ends), so that the fuzzer reports a broken one like a crash.
void Require(bool condition, const char* what);

// A recording sink for one input, so warnings about bad input neither reach standard error
// nor pile up across runs.
using TQuietLog = TScopedRecordingSink;

// A read-only TFile over bytes the caller keeps alive, positioned like a disk file.
class TMemoryFile : public TFile {
public:
    TMemoryFile(std::string_view bytes, std::string name) : bytes_(bytes), name_(std::move(name)) {}

    std::string GetFullName() const override { return name_; }
    std::string GetShortName() const override { return name_; }
    std::int32_t Fread(void* buffer, std::int32_t count) override;
    std::int32_t Fwrite(const void* buffer, std::int32_t count) override;
    std::int32_t Fsize() const override { return static_cast<std::int32_t>(bytes_.size()); }
    std::int32_t Fpos() const override { return position_; }
    void Fseek(std::int32_t position) override;

private:
    std::string_view bytes_;
    std::string name_;
    std::int32_t position_ = 0;
};

// Writes `bytes` to "input" + `extension` in a scratch directory of this process (made on
// first use, removed at exit) and returns the file's path. Each call replaces the file.
std::string WriteScratchFile(std::string_view bytes, const std::string& extension);

} // namespace spindrel::fuzz
