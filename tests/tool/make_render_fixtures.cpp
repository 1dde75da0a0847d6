// Writes the models, textures and palettes that the render and mat cases of spindrel-tool
// read, into the directory given as the only argument, and the folder out/ for the
// pictures they write.

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture_writer.h"
#include "support/gob_writer.h"
#include "support/mat_writer.h"
#include "support/temp_dir.h"
#include "texture/palette.h"

namespace {

using spindrel::test::MakeColorMAT;
using spindrel::test::MakeTextureMAT;
using spindrel::test::WriteBinaryFile;

// A 2 x 2 quad in the plane y = 0, facing +Y (where the camera looks from at yaw 0), of
// material 0, carried by the node QUAD.
const char* const kQuad = R"(3DO 2.1
SECTION: MODELRESOURCE
MATERIALS 1
0: green.mat
SECTION: GEOMETRYDEF
RADIUS 1.5
INSERT OFFSET 0 0 0
GEOSETS 1
GEOSET 0
MESHES 1
MESH 0
NAME quad
VERTICES 4
0: 1.0 0.0 -1.0 0
1: -1.0 0.0 -1.0 0
2: -1.0 0.0 1.0 0
3: 1.0 0.0 1.0 0
TEXTURE VERTICES 4
0: 0 0
1: 64 0
2: 64 64
3: 0 64
FACES 1
0: 0 0 4 4 2 0 4 0, 0 1, 1 2, 2 3, 3
SECTION: HIERARCHYDEF
HIERARCHY NODES 1
0: 0x1 0x1 0 -1 -1 -1 0 0 0 0 0 0 0 0 0 0 quad
)";

// QUAD faces the camera at frame 0 and turns its back on it (yaw 180) at frame 1.
const char* const kTurn = R"(SECTION: HEADER
FLAGS 0x14
FRAMES 2
FPS 10
SECTION: KEYFRAME NODES
NODES 1
NODE 0
MESH NAME quad
ENTRIES 2
0: 0 0x2 0 0 0 0 0 0
0 0 0 0 0 0
1: 1 0x2 0 0 0 0 180 0
0 0 0 0 0 0
)";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The default palette with entry 9 = (10, 20, 30), and a remap table that sends entry 5
// to entry 9: through it, index 5 shows (10, 20, 30).
std::string SwapCMP() {
    std::vector<std::uint8_t> palette(spindrel::DefaultPalette.begin(),
                                      spindrel::DefaultPalette.end());
    palette[27] = 10;
    palette[28] = 20;
    palette[29] = 30;
    std::vector<std::uint8_t> remap(256);
    for (int i = 0; i < 256; ++i) {
        remap[i] = static_cast<std::uint8_t>(i == 5 ? 9 : i);
    }
    return spindrel::test::MakeCMP(palette, remap);
}

// Two cels of 2 x 1 pixels, one level each: green and red, then blue and white.
std::string TwoCels() {
    std::string mat = MakeTextureMAT(2, 1, {1, 6}, 2);
    mat[76 + 80 + 20] = 1; // levels of cel 0
    std::string second(24, '\0');
    second[0] = 2;
    second[4] = 1;
    second[20] = 1;
    return mat + second + std::string{'\x1F', '\x10'};
}

void WriteFixtures(const std::string& dir) {
    const auto at = [&](const std::string& name) { return dir + "/" + name; };
    WriteBinaryFile(at("3do/quad.3do"), kQuad);
    WriteBinaryFile(at("3do/key/turn.key"), kTurn);
    WriteBinaryFile(at("3do/mat/green.mat"), MakeColorMAT(5));
    WriteBinaryFile(at("3do/mat/cels.mat"), TwoCels());
    WriteBinaryFile(at("3do/lost.3do"), Replaced(kQuad, "green.mat", "lost.mat"));
    WriteBinaryFile(at("misc/cmp/swap.cmp"), SwapCMP());
    WriteBinaryFile(at("notmat.mat"), "GOB \x14");
    WriteBinaryFile(at("empty.mat"), MakeTextureMAT(0, 7, {}));
    WriteBinaryFile(at("hollow.mat"), MakeTextureMAT(4000, 4000, {1, 2, 3}));
    WriteBinaryFile(at("res.gob"), spindrel::test::MakeGOB2({{"3do\\quad.3do", kQuad},
                                                             {"3do\\key\\turn.key", kTurn},
                                                             {"mat\\green.mat", MakeColorMAT(5)},
                                                             {"misc\\cmp\\swap.cmp", SwapCMP()}}));
    std::filesystem::create_directories(at("out"));
}

} // namespace

int main(int argc, char** argv) {
    return spindrel::test::RunFixtureWriter(argc, argv, "make_render_fixtures", WriteFixtures);
}
