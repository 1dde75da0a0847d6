#pragma once
// The two GOB archive layouts, as container directories.
//
// Older layout: "GOB\n", the directory offset (at 4), the files' data; at the directory
// offset the entry count and 21-byte entries (offset, size, 13-byte zero-terminated 8.3
// name). GOB 2.0 (also every .GOO file): "GOB ", 8 uninterpreted bytes, the entry count (at
// 12), then from 16 on 136-byte entries (offset, size, 128-byte zero-terminated path with
// `\` between directories). Every integer is 32-bit little-endian, read as signed.
//
// Safe on hostile archives: the directory is read one entry at a time and reading stops at
// the end of the file, so a count larger than the file could hold, a negative count or a
// directory offset outside the file never makes the reader loop or allocate beyond what
// the file's size justifies; the entries read stay usable and a warning is logged. Entries
// pointing outside the file are kept as stated; opening one gives the bytes that exist.

#include <array>
#include <cstdint>
#include <string>

#include "files/container_file.h"

namespace spindrel {

class TGOBDirectory : public TContainerFile {
public:
    // Reads the archive's directory. Throws Exception "<path> is not a GOB file" when the
    // file does not begin with "GOB\n", EInOutError when it cannot be opened.
    explicit TGOBDirectory(const std::string& path);
    // The names of this layout hold no directories: Dirs stays empty.
    void Refresh() override;
    // A TGOBCreator writing to `path`.
    std::unique_ptr<TContainerCreator> GetContainerCreator(const std::string& path) const override;

    // The archive's first 8 bytes as last read (magic and directory offset).
    std::array<unsigned char, 8> Header{};
};

class TGOB2Directory : public TContainerFile {
public:
    // Reads the archive's directory. Throws Exception "<path> is not a GOB 2.0 file" when the
    // file does not begin with "GOB ", EInOutError when it cannot be opened.
    explicit TGOB2Directory(const std::string& path);
    // Adds the directory that directly holds each stored file to Dirs.
    void Refresh() override;
    // A TGOB2Creator writing to `path`.
    std::unique_ptr<TContainerCreator> GetContainerCreator(const std::string& path) const override;
    // 31 for the name column (long path names), the base answer otherwise.
    int GetColWidth(int column) const override;

    // The archive's first 16 bytes as last read; the last four are the entry count.
    std::array<unsigned char, 16> Header{};
};

} // namespace spindrel
