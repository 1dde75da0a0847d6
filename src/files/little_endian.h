#pragma once
// Little-endian integer fields of the game's binary files, decoded byte by byte so the
// result never depends on the host's byte order or alignment.

#include <cstdint>

namespace spindrel {

// The signed 32-bit little-endian value of the four bytes at `p`.
inline std::int32_t ReadInt32LE(const unsigned char* p) {
    const std::uint32_t value =
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(value);
}

// Stores `value` as four little-endian bytes at `p`.
inline void WriteInt32LE(unsigned char* p, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFFu);
    }
}

} // namespace spindrel
