// Which file a reader opens for a name: a bare name through the game resource lookup
// (project directory, its subdirectory for the extension, then the game archive), a name
// with a directory part or a container path directly.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "anim/key_file.h"
#include "model/model3do.h"
#include "support/gob_writer.h"
#include "support/reader_test_support.h"

namespace spindrel {
namespace {

using test::TLookupGuard;
using test::TTempDir;
using test::WriteText;

// A model whose only content is one material, naming where the copy lies.
std::string ModelNaming(const std::string& where) {
    return "SECTION: MODELRESOURCE\nMATERIALS 1\n0: " + where + ".mat\n";
}

// An animation whose FRAMES value tells the copies apart.
std::string KeyWithFrames(int frames) {
    return "SECTION: HEADER\nFRAMES " + std::to_string(frames) + "\n";
}

std::string MaterialOf(const std::string& name) {
    const auto model = T3DO::CreateFromFile(name, 0);
    return model->Mats.empty() ? "" : model->Mats[0];
}

TEST(ReaderNames, BareNamesGoThroughTheLookupOthersOpenDirectly) {
    const TLookupGuard lookup;
    const TTempDir dir;
    const std::string gob = dir.File("res2.gob");
    test::WriteBinaryFile(gob, test::MakeGOB2({
                                   {"3do\\ship.3do", ModelNaming("archive")},
                                   {"3do\\key\\fly.key", KeyWithFrames(3)},
                                   {"ship.3do", ModelNaming("archive-root")},
                               }));
    JKGOB = gob;
    ProjectDir = dir.File("project") + "/";
    std::filesystem::create_directories(dir.File("project"));

    // Found nowhere on disk: the archive's 3do\ and 3do\key\ directories.
    EXPECT_EQ(MaterialOf("ship.3do"), "ARCHIVE.MAT");
    EXPECT_EQ(TKeyFile::CreateFromFile("fly.key")->nframes, 3);

    // The project's subdirectory for the extension comes before the archive, the project
    // directory itself before both; letter case of the name does not matter there.
    WriteText(dir, "project/3do/ship.3do", ModelNaming("project-3do"));
    WriteText(dir, "project/3do/key/fly.key", KeyWithFrames(4));
    EXPECT_EQ(MaterialOf("ship.3do"), "PROJECT-3DO.MAT");
    EXPECT_EQ(TKeyFile::CreateFromFile("fly.key")->nframes, 4);
    WriteText(dir, "project/ship.3do", ModelNaming("project"));
    WriteText(dir, "project/fly.key", KeyWithFrames(5));
    EXPECT_EQ(MaterialOf("ship.3do"), "PROJECT.MAT");
    EXPECT_EQ(TKeyFile::CreateFromFile("FLY.KEY")->nframes, 5);

    // A directory part or a container path is opened as it stands.
    WriteText(dir, "elsewhere/ship.3do", ModelNaming("elsewhere"));
    WriteText(dir, "elsewhere/fly.key", KeyWithFrames(6));
    EXPECT_EQ(MaterialOf(dir.File("elsewhere/ship.3do")), "ELSEWHERE.MAT");
    EXPECT_EQ(MaterialOf(dir.File("elsewhere") + "\\ship.3do"), "ELSEWHERE.MAT");
    EXPECT_EQ(TKeyFile::CreateFromFile(dir.File("elsewhere/fly.key"))->nframes, 6);
    EXPECT_EQ(MaterialOf(gob + ">ship.3do"), "ARCHIVE-ROOT.MAT");
    EXPECT_EQ(MaterialOf(gob + ">3DO\\SHIP.3DO"), "ARCHIVE.MAT");
    EXPECT_EQ(TKeyFile::CreateFromFile(gob + ">3do\\key\\fly.key")->nframes, 3);
    EXPECT_THROW(T3DO::CreateFromFile(dir.File("elsewhere/none.3do"), 0), Exception);
    EXPECT_THROW(T3DO::CreateFromFile(gob + ">none.3do", 0), Exception);
}

} // namespace
} // namespace spindrel
