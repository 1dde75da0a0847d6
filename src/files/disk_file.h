#pragma once
// TDiskFile: one open operating-system file, unbuffered, with the path it was opened by.
//
// The path may be written the Windows way (`\` between directories, any letter case); it
// is found on disk through ResolveDiskPath. Only regular files open: a directory, device
// or pipe is refused, so no open or read can block.

#include <memory>
#include <string>

#include "files/file.h"

namespace spindrel {

class TDiskFile : public TFile {
public:
    // Opens an existing regular file for reading only, position 0. Any number of readers may
    // have the same file open. Throws EInOutError naming the failure and `path`
    // ("File not found: <path>", "Access denied: <path>", "Not a file: <path>", ...).
    static std::unique_ptr<TDiskFile> CreateRead(const std::string& path);
    // Creates the file, or truncates it if it exists, for reading and writing, position 0.
    // Throws EInOutError as above.
    static std::unique_ptr<TDiskFile> CreateWrite(const std::string& path);

    ~TDiskFile() override;

    // The path passed when opening, unchanged.
    std::string GetFullName() const override;
    // The part of the path after its last `/`, `\` (or drive colon on Windows).
    std::string GetShortName() const override;
    std::int32_t Fread(void* buffer, std::int32_t count) override;
    std::int32_t Fwrite(const void* buffer, std::int32_t count) override;
    // Throws EInOutError "File too large: <path>" for a file of 2 GiB or more.
    std::int32_t Fsize() const override;
    std::int32_t Fpos() const override;
    void Fseek(std::int32_t position) override;
    // fsync: the file's data and size reach the disk before this returns.
    void Fsync() override;

private:
    TDiskFile(int handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    [[noreturn]] void Fail(const std::string& failure, int error) const;

    int handle_;
    std::string path_;
};

} // namespace spindrel
