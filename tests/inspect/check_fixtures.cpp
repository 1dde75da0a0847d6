/*
 * Builds the check and fit fixtures in memory and writes them to disk and into GOB 2.0 archives.
 * Each broken model or animation is kModel or kKey with one fragment swapped by Replaced, so it
 * differs from a clean file in one place only. Textures and palettes come from Mat and Cmp with
 * chosen sizes. BrokenFiles is the single list that WriteCheckFixtures writes and the tests read
 * back, so a path and its expected code are defined once. WriteCheckFixtures writes the good tree,
 * then the broken tree, then an archive of the broken files whose directory it patches after
 * MakeGOB2 has built it.
 */
#include "check_fixtures.h"

#include <cstdint>
#include <stdexcept>

#include "support/gob_writer.h"
#include "support/temp_dir.h"

namespace spindrel::test {

namespace {

// Three nodes: TRI carries the triangle, ARM (under TRI) the dot, TIP (under ARM) nothing.
// Both materials are found in mat\ beside the 3do folder.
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
0: 1 0x0 4 4 2 0.0 3 0, 0 1, 1 2, 2
MESH 1
NAME dot
VERTICES 1
0: 2.0 0.0 0.0 0
TEXTURE VERTICES 0
FACES 0
SECTION: HIERARCHYDEF
HIERARCHY NODES 3
0: 0x1 0x1 0 -1 1 -1 1 0 0 1 0 0 0 0 0 0 tri
1: 0x1 0x1 1 0 2 -1 1 1 0 0 0 0 0 0 0 0 arm
2: 0x1 0x1 -1 1 -1 -1 0 1 0 0 0 0 0 0 0 0 tip
)";

// Drives ARM and TIP of the model.
const char* const kKey = R"(SECTION: HEADER
FLAGS 0x14
FRAMES 10
FPS 15
SECTION: KEYFRAME NODES
NODES 2
NODE 0
MESH NAME arm
ENTRIES 2
0: 0 0x2 0 0 0 0 90 0
0 0 0 0 1 0
1: 5 0x2 0 0 0 0 95 0
0 0 0 0 1 0
NODE 1
MESH NAME tip
ENTRIES 1
0: 0 0x2 0 0 0 10 0 0
0 0 0 0 0 0
)";

// Only the first occurrence is swapped, so a fragment must be unique where that matters; in
// Replaced(kKey, "arm", "wing") the first "arm" is the one in MESH NAME arm. An absent fragment
// throws logic_error, so an edited fixture text cannot quietly yield a good file under a broken
// name.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) {
        throw std::logic_error("fixture text lacks: " + from);
    }
    text.replace(at, from.size(), to);
    return text;
}

// Writes value little-endian into the four existing bytes at..at+3; the string is indexed without
// growing, so callers keep at + 4 within its size.
void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFFU);
    }
}

// A texture MAT: the 76-byte header (kind 2, one 40-byte record), the record, the 24-byte
// texture header, then `pixelBytes` of the width x height pixels.
std::string Mat(std::uint32_t width, std::uint32_t height, std::size_t pixelBytes) {
    // 76 + 40 + 24 = 140 zero bytes hold both headers and the record; width and height land at 116
    // and 120, the first fields after the 76 + 40 bytes.
    std::string bytes(76 + 40 + 24, '\0');
    bytes.replace(0, 4, "MAT ");
    PutU32(bytes, 4, 0x32);
    PutU32(bytes, 8, 2);
    PutU32(bytes, 12, 1);
    PutU32(bytes, 116, width);
    PutU32(bytes, 120, height);
    // Mat(64, 64, 100) gives 100 pixel bytes where 64 x 64 = 4096 are declared; Mat(0, 4, 0)
    // declares no width.
    for (std::size_t i = 0; i < pixelBytes; ++i) {
        bytes.push_back(static_cast<char>(i % 251));
    }
    return bytes;
}

std::string GoodMat() {
    // 8 x 4 = 32, exactly as many bytes as declared pixels.
    return Mat(8, 4, 32);
}

// Header, palette and remap table: 17216 bytes.
std::string Cmp(std::size_t size) {
    // Bytes 64 to 831 and the last 256 (16960 to 17215) get counting values; the rest stay zero.
    std::string bytes(17216, '\0');
    for (std::size_t i = 0; i < 768; ++i) {
        bytes[64 + i] = static_cast<char>(i % 256);
    }
    for (std::size_t i = 0; i < 256; ++i) {
        bytes[16960 + i] = static_cast<char>(i);
    }
    // resize keeps the first size bytes, so Cmp(100) is cut off inside the palette while
    // Cmp(17216) stays whole.
    bytes.resize(size);
    return bytes;
}

struct TNamed {
    std::string path;
    std::string bytes;
};

// The two names the model's MATERIALS list uses; every tree and the archive get them, so models
// find their materials and give only their intended code.
std::vector<TNamed> Materials() {
    return {{"mat/red.mat", GoodMat()}, {"mat/blue.mat", GoodMat()}};
}

void WriteAll(const std::string& dir, const std::vector<TNamed>& files) {
    for (const TNamed& file : files) {
        WriteBinaryFile(dir + "/" + file.path, file.bytes);
    }
}

// `/` to `\`: names inside an archive.
std::string Stored(std::string path) {
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

} // namespace

std::vector<TBrokenFile> BrokenFiles() {
    const std::string m = kModel;
    const std::string k = kKey;
    // Each entry breaks one rule in a copy of the good text: vxrange makes the second corner 9, 1,
    // a vertex past the three there are; loop gives ARM parent 2 while TIP's parent is 1, a cycle;
    // order puts entries at frames 6 then 2.
    return {
        {"3do/vxrange.3do", Replaced(m, "3 0, 0 1, 1 2, 2", "3 0, 0 9, 1 2, 2"),
         "corner-vertex-range"},
        {"3do/txrange.3do", Replaced(m, "3 0, 0 1, 1 2, 2", "3 0, 0 1, 7 2, 2"),
         "corner-texture-range"},
        {"3do/matrange.3do", Replaced(m, "0: 1 0x0 4", "0: 5 0x0 4"), "face-material-range"},
        {"3do/corners.3do", Replaced(m, "3 0, 0 1, 1 2, 2", "2 0, 0 1, 1"), "face-corners"},
        {"3do/meshrng.3do", Replaced(m, "0x1 0x1 -1 1", "0x1 0x1 7 1"), "node-mesh-range"},
        {"3do/parrng.3do", Replaced(m, "0x1 0x1 -1 1", "0x1 0x1 -1 9"), "node-parent-range"},
        {"3do/loop.3do", Replaced(m, "0x1 0x1 1 0", "0x1 0x1 1 2"), "node-parent-loop"},
        {"3do/dupname.3do", Replaced(m, "0 0 0 0 0 0 tip", "0 0 0 0 0 0 arm"),
         "node-name-duplicate"},
        {"3do/unused.3do", Replaced(m, "0x1 0x1 1 0", "0x1 0x1 -1 0"), "mesh-unused"},
        {"3do/nomat.3do", Replaced(m, "1: blue.mat", "1: missing.mat"), "material-missing"},
        {"3do/longmat.3do", Replaced(m, "1: blue.mat", "1:longmaterial.mat"), "name-too-long"},
        {"3do/stopped.3do", Replaced(m, "FACES 1", "FACES one"), "read-stopped"},
        {"3do/empty.3do", "Not a model at all.\n", "model-empty"},
        {"3do/key/frames.key", Replaced(k, "FRAMES 10", "FRAMES 0"), "frames-invalid"},
        {"3do/key/fps.key", Replaced(k, "FPS 15", "FPS 0"), "fps-invalid"},
        {"3do/key/fpsfrac.key", Replaced(k, "FPS 15", "FPS 12.500"), "fps-fraction"},
        {"3do/key/empty.key", "SECTION: HEADER\nFRAMES 10\nFPS 15\n", "key-empty"},
        {"3do/key/unnamed.key", Replaced(k, "MESH NAME tip", "MESH NAME"), "track-unnamed"},
        {"3do/key/duptrack.key", Replaced(k, "MESH NAME tip", "MESH NAME arm"),
         "track-name-duplicate"},
        {"3do/key/framerng.key", Replaced(k, "1: 5 0x2", "1: 12 0x2"), "entry-frame-range"},
        {"3do/key/order.key",
         Replaced(Replaced(k, "0: 0 0x2 0 0 0 0 90", "0: 6 0x2 0 0 0 0 90"), "1: 5 0x2",
                  "1: 2 0x2"),
         "entry-order"},
        {"3do/key/stopped.key", Replaced(k, "ENTRIES 1", "ENTRIES 99999999"), "read-stopped"},
        // Found by longmat.3do, whose own name fits.
        {"mat/longmaterial.mat", GoodMat(), "name-too-long"},
        {"mat/notmat.mat", "TAM not a texture", "mat-unreadable"},
        {"mat/nopixel.mat", Mat(0, 4, 0), "mat-empty"},
        {"mat/short.mat", Mat(64, 64, 100), "mat-size"},
        {"misc/cmp/short.cmp", Cmp(100), "cmp-size"},
    };
}

void WriteCheckFixtures(const std::string& dir) {
    WriteAll(dir + "/good", Materials());
    // other.key renames the first track arm to wing and tip to tail, so none of its tracks names a
    // node of good.3do.
    WriteAll(dir + "/good", {{"3do/good.3do", kModel},
                             {"3do/key/good.key", kKey},
                             {"3do/key/other.key", Replaced(Replaced(kKey, "arm", "wing"),
                                                            "MESH NAME tip", "MESH NAME tail")},
                             {"misc/cmp/good.cmp", Cmp(17216)}});

    WriteAll(dir + "/broken", Materials());
    std::vector<TStoredBytes> stored;
    // Archive names use \, and the materials go in too so models inside the archive find them as
    // well.
    for (const TNamed& mat : Materials()) {
        stored.push_back({Stored(mat.path), mat.bytes});
    }
    // Each broken file goes both to disk under broken/ and into the archive, in BrokenFiles order.
    for (const TBrokenFile& file : BrokenFiles()) {
        WriteBinaryFile(dir + "/broken/" + file.path, file.bytes);
        stored.push_back({Stored(file.path), file.bytes});
    }
    // All three hold the good model, so only the clash and outside codes appear; outside.3do must
    // stay last because the patch below targets the last entry.
    stored.push_back({"3do\\twin.3do", kModel});
    stored.push_back({"3DO\\TWIN.3DO", kModel});
    stored.push_back({"3do\\outside.3do", kModel});
    std::string gob = MakeGOB2(stored);
    // The last entry claims a thousand bytes more than the archive holds.
    const std::size_t last = Gob2EntryPos(stored.size() - 1);
    // Rewrites the last entry's size field 1000 larger and leaves its offset, so offset plus size
    // runs past the end of the archive.
    PutInt32LE(gob, last + kEntrySizeField, GetInt32LE(gob, last + kEntrySizeField) + 1000);
    WriteBinaryFile(dir + "/broken.gob", gob);

    // Three entries announced, none there.
    std::string damaged = MakeGOB2({});
    PutInt32LE(damaged, kGob2CountPos, 3);
    WriteBinaryFile(dir + "/damaged.gob", damaged);
    WriteBinaryFile(dir + "/notgob.gob", "This is not an archive.\n");
    WriteBinaryFile(dir + "/readme.txt", "Not checked.\n");
}

} // namespace spindrel::test
