#pragma once
// Byte-level helpers of the sample generator: little-endian fields and writing the output
// tree. Every binary format the generator writes (MAT, CMP, GOB) stores its integers as
// 32-bit little-endian values.

#include <cstdint>
#include <filesystem>
#include <string>

namespace spindrel::samples {

// Appends `value` as 4 bytes, least significant first.
void AppendInt32LE(std::string& bytes, std::int32_t value);

// Appends `text` cut or zero-padded to exactly `width` bytes (a fixed-size name field).
void AppendField(std::string& bytes, const std::string& text, std::size_t width);

// Writes `bytes` to `root` / `relative` (with `/` between directories), creating the
// directories on the way and replacing any file there. Throws std::runtime_error when the
// file cannot be written.
void WriteOutputFile(const std::filesystem::path& root, const std::string& relative,
                     const std::string& bytes);

} // namespace spindrel::samples
