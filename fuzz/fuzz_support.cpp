#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/exceptions.h"

namespace spindrel::fuzz {

namespace {

// The scratch directory, removed when the process ends normally.
class TScratchDir {
public:
    TScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "spindrel-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("spindrel fuzz: cannot create a scratch directory");
            std::abort();
        }
        path_ = pattern;
    }
    ~TScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "spindrel fuzz: broken promise: %s\n", what);
        std::abort();
    }
}

std::int32_t TMemoryFile::Fread(void* buffer, std::int32_t count) {
    const auto size = static_cast<std::int32_t>(bytes_.size());
    if (count <= 0 || position_ >= size) {
        return 0;
    }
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
    static const TScratchDir dir;
    const std::filesystem::path path = dir.Path() / ("input" + extension);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "spindrel fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path.string();
}

} // namespace spindrel::fuzz
