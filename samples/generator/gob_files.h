#pragma once
// GOB archives in both layouts the program reads.
//
// Older layout: "GOB" and a line feed, the directory offset, the files' bytes, then the
// entry count and one 21-byte entry per file (offset, size, a 13-byte flat 8.3 name).
// GOB 2.0: "GOB ", 0x14, 0x0C, the entry count, one 136-byte entry per file (offset, size,
// a 128-byte path with `\` between directories), then the files' bytes.

#include <string>
#include <vector>

namespace spindrel::samples {

struct TStoredFile {
    std::string name; // as stored in the archive
    std::string bytes;
};

// Throw std::invalid_argument for a name that does not fit its field.
std::string MakeOldGOB(const std::vector<TStoredFile>& files);
std::string MakeGOB2(const std::vector<TStoredFile>& files);

} // namespace spindrel::samples
