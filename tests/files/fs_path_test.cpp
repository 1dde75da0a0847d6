// FsPath and PathText: UTF-8 names mean one file to the program's own file calls and to
// std::filesystem, on every system.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/disk_file.h"
#include "files/disk_path.h"
#include "files/fs_path.h"
#include "support/temp_dir.h"

namespace spindrel {
namespace {

TEST(FsPath, NamesBeyondAsciiAreOneFileToEveryCall) {
    test::TTempDir dir;
    const std::string name = "modèle ü ж 模型.3do";
    TDiskFile::CreateWrite(dir.Dir() + name)->Fwrite("3DO", 3);

    EXPECT_TRUE(DiskFileExists(dir.Dir() + name));
    EXPECT_TRUE(std::filesystem::is_regular_file(FsPath(dir.Dir() + name)));
    std::vector<std::string> listed;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        listed.push_back(PathText(entry.path().filename()));
    }
    EXPECT_EQ(listed, std::vector<std::string>{name});
    EXPECT_EQ(GenericPathText(FsPath("a/é/") / FsPath(name)), "a/é/" + name);
}

// Bytes that are not UTF-8 never throw; where the system converts (Windows) they name no file.
TEST(FsPath, BytesThatAreNotUtf8DoNotThrow) {
    const std::string bad = "x\xff\xfe.3do";
    const std::filesystem::path path = FsPath(bad);
#ifdef _WIN32
    EXPECT_TRUE(path.empty());
#else
    EXPECT_EQ(PathText(path), bad);
#endif
    EXPECT_FALSE(DiskFileExists(bad));
}

} // namespace
} // namespace spindrel
