/*
 * Copies a byte count between two open files through one reused buffer, reading and then writing
 * one block at a time, so memory never exceeds one block whatever the count.
 */
#include "files/copy_file_data.h"

#include <algorithm>
#include <vector>

#include "base/exceptions.h"

namespace spindrel {

namespace {

constexpr std::int32_t kCopyBlock = 32768;

} // namespace

void CopyFileData(TFile& source, TFile& target, std::int32_t count) {
    if (count <= 0) {
        return;
    }
    // Sized to the smaller of count and block, so a count of 100 allocates 100 bytes, not 32768.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(std::min(count, kCopyBlock)));
    std::int32_t left = count;
    while (left > 0) {
        const std::int32_t block = std::min(left, kCopyBlock);
        if (source.Fread(buffer.data(), block) != block) {
            throw EInOutError("Read error: " + source.GetFullName() +
                              " (the file ended before its last " + std::to_string(count) +
                              " bytes)");
        }
        target.Fwrite(buffer.data(), block);
        left -= block;
    }
}

} // namespace spindrel
