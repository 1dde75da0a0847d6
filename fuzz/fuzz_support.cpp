/*
 * Shared fuzzing helpers: a byte view as text, a check that aborts, a read-only in-memory file and
 * a per-extension scratch file. Reads from the memory file are clamped to the bytes left, and
 * writes always throw.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/exceptions.h"
#include "support/temp_dir.h"

namespace spindrel::fuzz {

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "spindrel fuzz: broken promise: %s\n", what);
        // Aborting, rather than throwing, keeps the library's own catch blocks from swallowing the
        // failure, so the fuzzer records it as a crash.
        std::abort();
    }
}

std::int32_t TMemoryFile::Fread(void* buffer, std::int32_t count) {
    const auto size = static_cast<std::int32_t>(bytes_.size());
    // A seek may leave the position past the end; reading there, or asking for zero or fewer
    // bytes, gives 0.
    if (count <= 0 || position_ >= size) {
        return 0;
    }
    // With 10 bytes, position 8 and count 4, got is 2.
    const std::int32_t got = count < size - position_ ? count : size - position_;
    bytes_.copy(static_cast<char*>(buffer), static_cast<std::size_t>(got),
                static_cast<std::size_t>(position_));
    position_ += got;
    return got;
}

std::int32_t TMemoryFile::Fwrite(const void*, std::int32_t) {
    throw EInOutError("Cannot write file: " + name_);
}

void TMemoryFile::Fseek(std::int32_t position) {
    if (position < 0) {
        throw EInOutError("Seek before the start of file: " + name_);
    }
    position_ = position;
}

std::string WriteScratchFile(std::string_view bytes, const std::string& extension) {
    // Removed when the process ends normally. A failure to create or write it throws,
    // which ends the fuzzer: no input can be tried without it.
    static const test::TTempDir dir;
    // Each extension has one fixed name, so each input overwrites the previous one.
    const std::filesystem::path path = dir.Path() / ("input" + extension);
    test::WriteBinaryFile(path, std::string(bytes));
    return path.string();
}

} // namespace spindrel::fuzz
