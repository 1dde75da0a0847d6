#pragma once
// A unique, empty directory for one test, removed with everything in it when the object
// goes out of scope. Needs nothing of GoogleTest, so the benchmarks and fuzz targets use it
// for their scratch files too.
//
//   spindrel::test::TTempDir dir;
//   spindrel::test::WriteBinaryFile(dir.File("a.txt"), "abc");
//   auto file = spindrel::TDiskFile::CreateRead(dir.File("a.txt"));

#include <filesystem>
#include <string>

namespace spindrel::test {

class TTempDir {
public:
    // Creates a new directory under the system's temporary directory; throws
    // std::runtime_error if it cannot.
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The directory's path with a trailing `/`, ready for concatenation with relative names.
    std::string Dir() const { return path_.string() + "/"; }
    // The path of `name` inside the directory, as a string (`name` may hold `/`).
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Writes `bytes` to `path` (creating its parent directories), replacing any file there.
// Throws std::runtime_error on failure.
void WriteBinaryFile(const std::filesystem::path& path, const std::string& bytes);

// The whole content of the disk file at `path`; throws std::runtime_error on failure.
std::string ReadBinaryFile(const std::filesystem::path& path);

} // namespace spindrel::test
