// Writes the archives and files that the add, rm and mv cases of spindrel-tool change, into
// the directory given as the only argument. Every case that changes an archive has one of
// its own, so the cases can run in any order and at the same time.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/arm_model.h"
#include "support/fixture_writer.h"
#include "support/gob_writer.h"
#include "support/temp_dir.h"

namespace {

using spindrel::test::MakeGOB;
using spindrel::test::MakeGOB2;
using spindrel::test::TStoredBytes;
using spindrel::test::WriteBinaryFile;

const std::vector<TStoredBytes> kGob2Files = {
    {"3do\\cube.3do", "cube"},
    {"3do\\mat\\red.mat", "MAT red"},
    {"readme.txt", "read me"},
};

// The arm (support/arm_model.h) with a geoset 2 that holds the elbow's mesh too, so that
// the round trip reads every geoset without a warning.
const std::string kArm = spindrel::test::ArmModel(R"(GEOSET 2
MESHES 2
MESH 0
NAME upper2
VERTICES 1
0: 0.5 0.5 0.5 0
TEXTURE VERTICES 0
FACES 0
MESH 1
NAME fore2
VERTICES 0
TEXTURE VERTICES 0
FACES 0
)");

const std::vector<TStoredBytes> kOlderFiles = {
    {"a.txt", "older layout"},
    {"red.mat", "MAT"},
};

void WriteFixtures(const std::string& dir) {
    // What earlier runs changed or created goes first: every run starts from these files.
    std::filesystem::remove_all(dir);
    const auto at = [&](const std::string& name) { return dir + "/" + name; };
    for (const char* name : {"add2.gob", "json.gob", "rm2.gob", "mv2.gob", "fail2.gob"}) {
        WriteBinaryFile(at(name), MakeGOB2(kGob2Files));
    }
    for (const char* name : {"addold.gob", "rmold.gob", "mvold.gob", "failold.gob"}) {
        WriteBinaryFile(at(name), MakeGOB(kOlderFiles));
    }
    // Two entries whose names differ only in letter case: one rm name removes both.
    WriteBinaryFile(at("rmcase.gob"), MakeGOB2({{"a.txt", "lower"}, {"A.TXT", "upper"}}));
    WriteBinaryFile(at("new/red.mat"), "MAT new red");
    WriteBinaryFile(at("new/x.txt"), "x");
    WriteBinaryFile(at("new/longfilename.text"), "long");
    // save writes over none of these without --force: the model itself, a link to it and
    // the archive holding it.
    WriteBinaryFile(at("own/arm.3do"), kArm);
    WriteBinaryFile(at("own/force.3do"), kArm);
    WriteBinaryFile(at("own/models.gob"), MakeGOB2({{"3do\\arm.3do", kArm}}));
    std::error_code linkError;
    std::filesystem::create_symlink("arm.3do", at("own/link.3do"), linkError);
}

} // namespace

int main(int argc, char** argv) {
    return spindrel::test::RunFixtureWriter(argc, argv, "make_saving_fixtures", WriteFixtures);
}
