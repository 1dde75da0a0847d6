// Writes the archives and files that the add, rm and mv cases of spindrel-tool change, into
// the directory given as the only argument. Every case that changes an archive has one of
// its own, so the cases can run in any order and at the same time.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

// A model with what only a whole save keeps: three geosets, a hierarchy of a child under a
// root with its links, flags, offsets, angles and pivots, modes other than the fixed
// layout's, radii and an insert offset.
const char* const kArm = R"(# The arm of the saving fixtures: three geosets, two nodes
SECTION: HEADER
3DO 2.1
SECTION: MODELRESOURCE
MATERIALS 2
0: skin.mat
1: bone.mat
SECTION: GEOMETRYDEF
RADIUS 2.5
INSERT OFFSET 0.5 -0.25 1.125
GEOSETS 3
GEOSET 0
MESHES 2
MESH 0
NAME upper
RADIUS 1.75
GEOMETRYMODE 3
LIGHTINGMODE 2
TEXTUREMODE 0
VERTICES 3
0: 0 0 0 0
1: 1.5 0 0 0
2: 0 0.75 -0.5 0
TEXTURE VERTICES 3
0: 0 0
1: 63.5 0
2: 0.125 31.75
FACES 1
0: 1 0x8000 4 3 2 0.3125 3 0, 0 1, 1 2, 2
MESH 1
NAME fore
VERTICES 4
0: 0 0 0 0
1: 1 0 0 0
2: 1 1 0 0
3: 0 1 0 0
TEXTURE VERTICES 1
0: 16 16
FACES 1
0: 0 0x0 4 3 1 0 4 0, 0 1, 0 2, 0 3, 0
GEOSET 1
MESHES 2
MESH 0
NAME upper1
VERTICES 2
0: 0 0 0 0
1: 1.5 0 0 0
TEXTURE VERTICES 0
FACES 0
MESH 1
NAME fore1
VERTICES 1
0: 1 1 0 0
TEXTURE VERTICES 0
FACES 0
GEOSET 2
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
SECTION: HIERARCHYDEF
HIERARCHY NODES 2
0: 0x2 0x1 0 -1 1 -1 1 0.25 0 0.5 10 20 -30 0 0 0.125 upper
1: 0x0 0x10 1 0 -1 -1 0 1.5 0 0 45 0 0 -0.5 0 0 elbow
)";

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
