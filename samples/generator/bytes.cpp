/*
 * Byte helpers for the generator's binary formats: 32-bit little-endian integers, fixed-width
 * zero-padded name fields, and writing whole files below a root folder.
 */
#include "bytes.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace spindrel::samples {

void AppendInt32LE(std::string& bytes, std::int32_t value) {
    // Shifting an unsigned copy keeps the bytes of a negative value as they are: -1 gives FF FF FF
    // FF, and 0x01020304 gives 04 03 02 01.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes += static_cast<char>((bits >> (8 * i)) & 0xFFu);
    }
}

void AppendField(std::string& bytes, const std::string& text, std::size_t width) {
    std::string field = text.substr(0, std::min(text.size(), width));
    field.resize(width, '\0');
    bytes += field;
}

void WriteOutputFile(const std::filesystem::path& root, const std::string& relative,
                     const std::string& bytes) {
    const std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream is checked after close, so a failure while flushing the buffered bytes also
    // throws.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace spindrel::samples
