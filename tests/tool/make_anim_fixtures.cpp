// Writes the models, animations and archive that the info and key cases of spindrel-tool
// read, into the directory given as the only argument.

#include <cstdint>
#include <string>

#include "support/fixture_writer.h"
#include "support/gob_writer.h"
#include "support/temp_dir.h"

namespace {

using spindrel::test::MakeGOB2;
using spindrel::test::WriteBinaryFile;

// A triangle carried by node TRI at (0, 0, 1); the node ARM, a child of TRI at (1, 0, 0),
// carries a one-vertex mesh.
const char* const kModel = R"(3DO 2.1
SECTION: HEADER
3DO 2.1
SECTION: MODELRESOURCE
MATERIALS 2
0: red.mat
1: blue.mat
SECTION: GEOMETRYDEF
RADIUS 1.0
INSERT OFFSET 0 0 0
GEOSETS 1
GEOSET 0
MESHES 2
MESH 0
NAME tri
VERTICES 3
0: 0.0 0.0 0.0 0
1: 1.0 0.0 0.0 0
2: 0.0 1.0 0.0 0
TEXTURE VERTICES 3
0: 0.5 1.5
1: 2.0 3.0
2: 4.25 5.0
FACES 1
0: 1 0x1A 4 4 2 0.5 3 0, 0 1, 1 2, 2
MESH 1
NAME dot
VERTICES 1
0: 2.0 0.0 0.0 0
TEXTURE VERTICES 0
FACES 0
SECTION: HIERARCHYDEF
HIERARCHY NODES 2
0: 0x1 0x1 0 -1 1 -1 1 0 0 1 0 0 0 0 0 0 tri
1: 0x1 0x1 1 0 -1 -1 0 1 0 0 0 0 0 0 0 0 arm
)";

// ARM turns by 90 degrees of yaw at frame 0 and one more per frame.
const char* const kSpin = R"(SECTION: HEADER
FLAGS 0x14
FRAMES 10
FPS 15
SECTION: KEYFRAME NODES
NODES 1
NODE 0
MESH NAME arm
ENTRIES 1
0: 0 0x2 0 0 0 0 90 0
0 0 0 0 1 0
)";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Bytes of every value, zeros included, from a fixed seed.
std::string Garbage(std::size_t size) {
    std::string bytes;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245U + 12345U;
        bytes.push_back(static_cast<char>(state >> 24));
    }
    return bytes;
}

void WriteFixtures(const std::string& dir) {
    const auto at = [&](const std::string& name) { return dir + "/" + name; };
    WriteBinaryFile(at("3do/tri.3do"), kModel);
    WriteBinaryFile(at("3do/key/spin.key"), kSpin);
    WriteBinaryFile(at("bad-vertex.3do"), Replaced(kModel, "3 0, 0 1, 1 2, 2", "3 0, 0 9, 1 2, 2"));
    WriteBinaryFile(at("huge-count.3do"), Replaced(kModel, "VERTICES 3", "VERTICES 2000000000"));
    WriteBinaryFile(at("bad-node.3do"), Replaced(kModel, "0x1 0x1 1 0", "0x1 0x1 7 0"));
    WriteBinaryFile(at("garbage.3do"), Garbage(5000));
    WriteBinaryFile(at("huge-count.key"), Replaced(kSpin, "ENTRIES 1", "ENTRIES 99999999"));
    WriteBinaryFile(at("cut.key"), std::string(kSpin).substr(0, 110));
    WriteBinaryFile(at("res.gob"), MakeGOB2({{"3do\\ship.3do", Replaced(kModel, "red", "gold")},
                                             {"3do\\key\\fly.key", Replaced(kSpin, "10", "40")}}));
}

} // namespace

int main(int argc, char** argv) {
    return spindrel::test::RunFixtureWriter(argc, argv, "make_anim_fixtures", WriteFixtures);
}
