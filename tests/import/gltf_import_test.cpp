// glTF import: the demo robot exported and imported again must place, pose and colour as the
// original does; broken and hostile documents are refused with a message naming the part.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include "anim/key_file.h"
#include "base/exceptions.h"
#include "files/disk_file.h"
#include "files/game_files.h"
#include "import/gltf_import.h"
#include "import/import_parts.h"
#include "model/model3do.h"
#include "model/project_dir.h"
#include "texture/mat.h"
#include "texture/mat_rgb.h"
#include "texture/palette.h"
#include "support/temp_dir.h"
#include "export/gltf_export.h"
#include "export/gltf_parts.h"

namespace spindrel {
namespace {

using test::TTempDir;

// Folder of the demo robot model; its animation files live under "key/".
const std::string kDemo = std::string(SPINDREL_SAMPLES_DIR) + "demo/3do/";
// Animation names, used both for the source ".key" files and for the files the import writes.
const std::vector<std::string> kKeys = {"walk", "jump", "wave"};

// The largest distance from a placed vertex of one list to the nearest of the other, both
// ways: vertex order does not survive glTF (its corners are not shared).
double Apart(const TVertices& a, const TVertices& b) {
    // Compares by the largest per-axis difference. Each vertex is matched to its nearest
    // counterpart, and the worst such gap is taken in both directions, so two lists with the same
    // points in another order give 0. One empty list against a non-empty one leaves 1e300 and
    // fails any tolerance.
    double worst = 0.0;
    for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        for (const TVertex* v : *from) {
            double nearest = 1e300;
            for (const TVertex* w : *to) {
                nearest = std::min(nearest, std::max({std::fabs(v->px - w->px), std::fabs(v->py - w->py),
                                                      std::fabs(v->pz - w->pz)}));
            }
            worst = std::max(worst, nearest);
        }
    }
    return worst;
}

// Decodes a MAT into RGB through the palette, so textures are compared by colour, not by stored
// indices.
std::vector<std::uint8_t> Pixels(std::unique_ptr<TFile> file, const TPalette& palette) {
    TMAT mat(std::move(file));
    return LoadMATAsRGB(mat, palette);
}

// Round-trips the demo robot through glTF. RoundTrip sets the global ProjectDir and
// CurrentPalette, and TearDown puts them back so later tests start from the defaults.
class GltfImportRoundTrip : public ::testing::Test {
protected:
    // Exports the robot and its animations through `palette` and imports the result with it,
    // written to the folder and read back from there.
    void RoundTrip(const TPalette& palette) {
        ProjectDir = ProjectDirForModel(kDemo + "robot.3do");
        CurrentPalette = palette;
        original_ = T3DO::CreateFromFile(kDemo + "robot.3do", 0);
        // Pairs each export file name with its key; originalKeys_ owns the keys, and the pointers
        // in "named" borrow them.
        std::vector<TNamedKey> named;
        for (const std::string& name : kKeys) {
            originalKeys_.push_back(TKeyFile::CreateFromFile(kDemo + "key/" + name + ".key"));
            named.push_back({name + ".key", originalKeys_.back().get()});
        }
        WriteGltf(BuildGltf(*original_, named), dir_.File("robot.glb"));
        TImportOptions options;
        options.palette = palette;
        const TImported imported = ImportGltfFile(dir_.File("robot.glb"), options);
        // A clean round trip must produce no warnings at all.
        EXPECT_EQ(imported.warnings, std::vector<std::string>{});
        // The import writes its files under "out", naming each animation after the model with a
        // "robot_" prefix.
        WriteImported(imported, dir_.File("out"));
        model_ = T3DO::CreateFromFile(dir_.File("out/3do/robot.3do"), 0);
        for (const std::string& name : kKeys) {
            keys_.push_back(TKeyFile::CreateFromFile(dir_.File("out/3do/key/robot_" + name + ".key")));
        }
    }
    // Runs even when an assertion ends the test early, so the globals never leak into other tests.
    void TearDown() override {
        CurrentPalette = DefaultPalette;
        ProjectDir.clear();
    }

    TTempDir dir_;
    std::unique_ptr<T3DO> original_;
    std::vector<std::unique_ptr<TKeyFile>> originalKeys_;
    std::unique_ptr<T3DO> model_;
    std::vector<std::unique_ptr<TKeyFile>> keys_;
};

TEST_F(GltfImportRoundTrip, KeepsTheHierarchyAndEveryPoseOfEveryAnimation) {
    RoundTrip(DefaultPalette);
    // The model was written in a scratch folder; its first line names the file it became.
    EXPECT_TRUE(test::ReadBinaryFile(dir_.File("out/3do/robot.3do"))
                    .starts_with("# MODEL robot.3do made by spindrel-tool import\r\n"));
    // Nodes must come back in the same order, so they are compared index by index.
    ASSERT_EQ(model_->hnodes().Count(), original_->hnodes().Count());
    for (int i = 0; i < model_->hnodes().Count(); ++i) {
        const T3DOHNode& a = *original_->hnodes().GetItem(i);
        const T3DOHNode& b = *model_->hnodes().GetItem(i);
        EXPECT_EQ(a.hnodename, b.hnodename);
        EXPECT_EQ(a.parent, b.parent);
        EXPECT_EQ(a.mesh, b.mesh);
        // Placement, angles and pivots are compared within 1e-4 to allow for float conversion
        // through glTF.
        for (const auto& [x, y] : {std::pair{a.x, b.x}, {a.y, b.y}, {a.z, b.z}, {a.pitch, b.pitch},
                                   {a.yaw, b.yaw}, {a.roll, b.roll}, {a.pivotx, b.pivotx},
                                   {a.pivoty, b.pivoty}, {a.pivotz, b.pivotz}}) {
            EXPECT_NEAR(x, y, 1e-4) << a.hnodename;
        }
    }
    ASSERT_EQ(model_->Meshes().Count(), original_->Meshes().Count());
    for (int m = 0; m < model_->Meshes().Count(); ++m) {
        // Counts must match even though vertex order may not, which is why positions go through
        // Apart.
        EXPECT_EQ(model_->Meshes().GetItem(m)->GetVXs().Count(),
                  original_->Meshes().GetItem(m)->GetVXs().Count());
        EXPECT_LE(Apart(model_->Meshes().GetItem(m)->GetVXs(), original_->Meshes().GetItem(m)->GetVXs()), 1e-4);
    }
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        EXPECT_EQ(keys_[k]->nframes, originalKeys_[k]->nframes);
        EXPECT_EQ(keys_[k]->fps, originalKeys_[k]->fps);
        for (std::int32_t frame = 0; frame < originalKeys_[k]->nframes; ++frame) {
            // The same frame is applied to both models before their meshes are compared, so every
            // pose of every animation is checked.
            originalKeys_[k]->ApplyKey(*original_, frame);
            keys_[k]->ApplyKey(*model_, frame);
            for (int m = 0; m < model_->Meshes().Count(); ++m) {
                // ASSERT stops at the first bad frame, so one error does not flood the output.
                ASSERT_LE(Apart(model_->Meshes().GetItem(m)->GetVXs(),
                                original_->Meshes().GetItem(m)->GetVXs()),
                          1e-4)
                    << kKeys[k] << " frame " << frame << " mesh " << m;
            }
        }
    }
}

TEST_F(GltfImportRoundTrip, TexturesGiveThePixelsOfTheOriginalThroughEitherPalette) {
    TPalette demo = DefaultPalette;
    // The demo palette comes from the CMP file and is then remapped from it, giving a second
    // palette to round-trip with.
    ASSERT_TRUE(LoadCMPPalette(std::string(SPINDREL_SAMPLES_DIR) + "demo/misc/cmp/demo.cmp", demo));
    RemapPaletteFromCMP(std::string(SPINDREL_SAMPLES_DIR) + "demo/misc/cmp/demo.cmp", demo);
    for (const TPalette& palette : {DefaultPalette, demo}) {
        // RoundTrip appends to the key lists, so they are emptied before each palette pass.
        originalKeys_.clear();
        keys_.clear();
        RoundTrip(palette);
        ASSERT_EQ(model_->Mats.size(), original_->Mats.size());
        for (std::size_t i = 0; i < model_->Mats.size(); ++i) {
            EXPECT_EQ(model_->Mats[i], original_->Mats[i]);
            const std::string name = model_->Mats[i];
            // Textures are written under "out/mat" with lower-cased names, while the model keeps
            // the original case.
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // The original texture is found through the game files and the written one is read
            // from disk, both decoded with the same palette.
            EXPECT_EQ(Pixels(OpenGameFile(name), palette),
                      Pixels(TDiskFile::CreateRead(dir_.File("out/mat/" + lower)), palette))
                << name;
        }
    }
}

// A document that must be refused, and a fragment its error message must contain.
struct TBadCase {
    const char* name;
    std::string document;
    const char* message; // a part of the error message
};

// Wraps JSON as binary glTF. The 12-byte header holds the "glTF" magic, version 2 and the total
// length, and the 8-byte chunk header holds the chunk length and the type the glTF binary format
// gives a JSON chunk.
std::string Glb(const std::string& json) {
    std::string padded = json;
    // Pads to a multiple of four with blanks; for example, 42 bytes become 44.
    padded.resize((padded.size() + 3) / 4 * 4, ' ');
    std::string out = "glTF";
    // Writes each value low byte first, four bytes in all.
    const auto put = [&out](std::uint32_t v) {
        for (int s = 0; s < 32; s += 8) {
            out.push_back(static_cast<char>((v >> s) & 0xFF));
        }
    };
    put(2);
    put(static_cast<std::uint32_t>(12 + 8 + padded.size()));
    put(static_cast<std::uint32_t>(padded.size()));
    put(0x4E4F534A);
    return out + padded;
}

// One triangle: three positions (36 bytes) then indices, in a data URI.
std::string Triangle(const std::string& nodes, const std::string& primitive,
                     const std::string& more = "") {
    // The buffer is 42 bytes long: 36 for three float VEC3 positions (componentType 5126) and 6
    // for three unsigned-short indices (componentType 5123). Extra top-level members go in through
    // "more".
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":)" + nodes +
           R"(,"meshes":[{"primitives":[)" + primitive +
           R"(]}],"buffers":[{"byteLength":42,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIA"}],)"
           R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],)"
           R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},)"
           R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}])" +
           more + "}";
}

// A straight line of nodes, each the only child of the one before, with the mesh on the first;
// Chain(2) gives [{"name":"n","mesh":0,"children":[1]},{"name":"n"}].
std::string Chain(int nodes) {
    std::string out = "[";
    for (int i = 0; i < nodes; ++i) {
        out += std::string(i == 0 ? "" : ",") + "{\"name\":\"n\"" +
               (i == 0 ? ",\"mesh\":0" : "") +
               (i + 1 < nodes ? ",\"children\":[" + std::to_string(i + 1) + "]" : "") + "}";
    }
    return out + "]";
}

TEST(GltfImport, RefusesBrokenAndHostileDocumentsNamingTheFileAndPart) {
    const std::string good = R"({"attributes":{"POSITION":0},"indices":1})";
    // Each case breaks one thing. The index case edits the encoded index bytes and expects index 9
    // to be reported. The accessor case replaces the last ']', which closes the accessors array,
    // to add a third accessor of 300 indices over the 6-byte view. Another case nests 200 brackets
    // against a limit of 64.
    const std::vector<TBadCase> cases = {
        {"not glTF", "PNG\x1a not a glTF file", "in.gltf: cannot be read as glTF"},
        {"cut binary header", "glTF\x02\0\0\0", "in.gltf: not glTF: the binary header is cut short"},
        {"deep JSON", std::string(200, '[') + std::string(200, ']'), "nested deeper than 64"},
        {"missing buffer", R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":10,"uri":"gone.bin"}]})",
         "cannot be read as glTF"},
        {"index out of range",
         Triangle(R"([{"mesh":0}])", good).replace(Triangle(R"([{"mesh":0}])", good).find("AAABAAIA"), 8, "AAABAAkA"),
         "index 9 is out of range"},
        {"accessor past its view",
         Triangle(R"([{"mesh":0}])", R"({"attributes":{"POSITION":0},"indices":2})",
                  R"(,"extras":0)")
             .replace(Triangle(R"([{"mesh":0}])", good).rfind("]"), 1,
                      R"(,{"bufferView":1,"componentType":5123,"count":300,"type":"SCALAR"}])"),
         "accessor 2 is larger than its buffer view"},
        {"node that is its own child", Triangle(R"([{"mesh":0,"children":[0]}])", good),
         "child of more than one node"},
        {"nodes that are each other's parents",
         Triangle(R"([{"mesh":0},{"children":[2]},{"children":[1]}])", good), "chain of parents loops"},
        {"skinned mesh", Triangle(R"([{"mesh":0,"skin":0}])", good, R"(,"skins":[{"joints":[0]}])"),
         "skinned"},
        {"morph targets", Triangle(R"([{"mesh":0}])", R"({"attributes":{"POSITION":0},"indices":1,"targets":[{"POSITION":0}]})"),
         "morph targets"},
        {"hierarchy too large", Triangle(Chain(kMostNodes + 1), good),
         "more than 500 nodes"},
        {"no mesh", R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],"nodes":[{"name":"a"}]})",
         "holds no mesh"},
    };
    for (const TBadCase& c : cases) {
        for (const bool binary : {false, true}) {
            // Documents that are already binary are tried once only.
            if (binary && c.document.starts_with("glTF")) {
                continue;
            }
            // JSON documents are tried both as text and wrapped in GLB; any other document is
            // passed unchanged on both passes.
            const std::string bytes = binary && c.document.front() == '{' ? Glb(c.document) : c.document;
            try {
                ImportGltfBytes(bytes, "in.gltf", {});
                // Reached only when the import returns normally, which counts as a failure.
                ADD_FAILURE() << c.name << ": no error";
            } catch (const Exception& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                    << c.name << ": " << e.what();
                // Every message must start with the file name passed in, whichever part failed.
                EXPECT_TRUE(std::string(e.what()).starts_with("in.gltf: ")) << e.what();
            }
        }
    }
}

// Column-major 4 x 4 transforms, as glTF writes them.
using TMat4 = std::array<double, 16>;

// Column-major product a * b: element (row r, column c) sits at c * 4 + r.
TMat4 Multiply(const TMat4& a, const TMat4& b) {
    TMat4 m{};
    for (std::size_t c = 0; c < 4; ++c) {
        for (std::size_t r = 0; r < 4; ++r) {
            for (std::size_t k = 0; k < 4; ++k) {
                m[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
            }
        }
    }
    return m;
}

// Uses the node's matrix when it has all 16 values. Otherwise it builds rotation times scale from
// the quaternion in x, y, z, w order, defaulting to no rotation and unit scale.
TMat4 LocalMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        TMat4 m{};
        std::copy(node.matrix.begin(), node.matrix.end(), m.begin());
        return m;
    }
    const std::vector<double> q = node.rotation.size() == 4 ? node.rotation : std::vector<double>{0, 0, 0, 1};
    const std::vector<double> s = node.scale.size() == 3 ? node.scale : std::vector<double>{1, 1, 1};
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    // Each group of four is one column of the rotation matrix, multiplied by that axis's scale.
    TMat4 m = {(1 - 2 * (y * y + z * z)) * s[0], 2 * (x * y + z * w) * s[0], 2 * (x * z - y * w) * s[0], 0,
               2 * (x * y - z * w) * s[1], (1 - 2 * (x * x + z * z)) * s[1], 2 * (y * z + x * w) * s[1], 0,
               2 * (x * z + y * w) * s[2], 2 * (y * z - x * w) * s[2], (1 - 2 * (x * x + y * y)) * s[2], 0,
               0, 0, 0, 1};
    // The translation fills the fourth column, at indices 12 to 14.
    if (node.translation.size() == 3) {
        m[12] = node.translation[0];
        m[13] = node.translation[1];
        m[14] = node.translation[2];
    }
    return m;
}

// Every mesh vertex of the document where its node tree puts it, in the game's axes.
void WorldVertices(const tinygltf::Model& document, int node, const TMat4& parent, TVertices& out,
                   std::vector<std::unique_ptr<TVertex>>& store) {
    const tinygltf::Node& n = document.nodes[static_cast<std::size_t>(node)];
    // Parent times local gives this node's world transform, which is then passed down to the
    // children.
    const TMat4 world = Multiply(parent, LocalMatrix(n));
    if (n.mesh >= 0) {
        for (const tinygltf::Primitive& primitive : document.meshes[static_cast<std::size_t>(n.mesh)].primitives) {
            const std::vector<double> p =
                import::ReadFloats(document, primitive.attributes.at("POSITION"), 3, "fixture", "mesh");
            // Positions come as flat x, y, z triples; the loop stops before any incomplete triple.
            for (std::size_t i = 0; i + 2 < p.size(); i += 3) {
                auto v = std::make_unique<TVertex>();
                const double gx = world[0] * p[i] + world[4] * p[i + 1] + world[8] * p[i + 2] + world[12];
                const double gy = world[1] * p[i] + world[5] * p[i + 1] + world[9] * p[i + 2] + world[13];
                const double gz = world[2] * p[i] + world[6] * p[i + 1] + world[10] * p[i + 2] + world[14];
                // Turns glTF axes into the game's with the same rotation the import uses.
                const import::TVec3 game = import::QuatRotate(import::kGltfToGame, {gx, gy, gz});
                v->px = game[0];
                v->py = game[1];
                v->pz = game[2];
                // TVertices only points at the vertices, so "store" owns them and must outlive
                // "out".
                out.Add(v.get());
                store.push_back(std::move(v));
            }
        }
    }
    for (const int child : n.children) {
        WorldVertices(document, child, world, out, store);
    }
}

TEST(GltfImport, AFileFromThreeJsPlacesItsMeshesWhereThreeJsDoes) {
    const std::string path = std::string(SPINDREL_GLTF_FIXTURES) + "threejs_lamp.glb";
    // An outside file, checked against its own node transforms computed independently below.
    const TImported imported = ImportGltfFile(path, {});
    EXPECT_EQ(imported.name, "threejs_lamp");
    // The lamp yields three nodes, the third of them "SHADE", whose parent is node 1.
    ASSERT_EQ(imported.model->hnodes().Count(), 3);
    EXPECT_EQ(imported.model->hnodes().GetItem(2)->hnodename, "SHADE");
    EXPECT_EQ(imported.model->hnodes().GetItem(2)->parent, 1);
    ASSERT_EQ(imported.keys.size(), 1U);
    EXPECT_EQ(imported.keys[0].fileName, "threejs_lamp_swing.key");
    EXPECT_EQ(imported.keys[0].key->nframes, 61); // 2 s of keys every half second, at 30 fps

    tinygltf::Model document;
    tinygltf::TinyGLTF loader;
    std::string error;
    std::string warning;
    ASSERT_TRUE(loader.LoadBinaryFromFile(&document, &error, &warning, path)) << error;
    TVertices expected;
    std::vector<std::unique_ptr<TVertex>> store;
    // Column-major identity, the starting transform for every scene root.
    const TMat4 identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const int root : document.scenes[0].nodes) {
        WorldVertices(document, root, identity, expected, store);
    }
    TVertices placed;
    for (const T3DOMesh* mesh : imported.model->Meshes()) {
        for (TVertex* v : mesh->GetVXs()) {
            placed.Add(v);
        }
    }
    // Every imported vertex must lie within 1e-6 of where the document's own transforms place it.
    EXPECT_LE(Apart(placed, expected), 1e-6);
}

TEST(GltfImport, ARigidSkinGivesEachJointItsPartWhereTheBindPoseHasIt) {
    const std::string path = std::string(SPINDREL_GLTF_FIXTURES) + "threejs_tail.glb";
    // Without rigidSkin, a skinned file is refused.
    EXPECT_THROW(ImportGltfFile(path, {}), Exception);
    TImportOptions options;
    options.rigidSkin = true;
    const TImported imported = ImportGltfFile(path, options);
    // The skinned node, then the three bones, each carrying its rings.
    ASSERT_EQ(imported.model->hnodes().Count(), 4);
    ASSERT_EQ(imported.model->Meshes().Count(), 3);
    // Each bone carries the mesh before its own index and hangs from the node before it, forming a
    // chain under the skinned node.
    for (int bone = 1; bone <= 3; ++bone) {
        EXPECT_EQ(imported.model->hnodes().GetItem(bone)->mesh, bone - 1);
        EXPECT_EQ(imported.model->hnodes().GetItem(bone)->parent, bone - 1);
    }
    // At rest each bone's part lies where the mesh has it.
    tinygltf::Model document;
    tinygltf::TinyGLTF loader;
    std::string error;
    std::string warning;
    ASSERT_TRUE(loader.LoadBinaryFromFile(&document, &error, &warning, path)) << error;
    // The skinned mesh's stored positions, only turned into game axes, are the expected rest
    // placement.
    const std::vector<double> p = import::ReadFloats(
        document, document.meshes[0].primitives[0].attributes.at("POSITION"), 3, "fixture", "mesh");
    TVertices expected;
    std::vector<std::unique_ptr<TVertex>> store;
    for (std::size_t i = 0; i + 2 < p.size(); i += 3) {
        store.push_back(std::make_unique<TVertex>());
        const import::TVec3 game = import::QuatRotate(import::kGltfToGame, {p[i], p[i + 1], p[i + 2]});
        store.back()->px = game[0];
        store.back()->py = game[1];
        store.back()->pz = game[2];
        expected.Add(store.back().get());
    }
    TVertices placed;
    for (const T3DOMesh* mesh : imported.model->Meshes()) {
        for (TVertex* v : mesh->GetVXs()) {
            placed.Add(v);
        }
    }
    EXPECT_LE(Apart(placed, expected), 1e-6);
}

TEST(GltfImport, AnglesTurnBackIntoTheQuaternionsExportMakes) {
    // The angles include pitch ±90 and yaw and roll near ±180, where one rotation has more than
    // one set of angles.
    for (const auto& [pitch, yaw, roll] :
         {std::tuple{0.0, 0.0, 0.0}, {15.0, 0.0, 0.0}, {10.0, 20.0, 30.0}, {-80.0, 170.0, -120.0},
          {90.0, 30.0, 0.0}, {-90.0, 0.0, 0.0}, {45.0, -179.0, 179.0}}) {
        const std::array<double, 4> q = AngleQuaternion(pitch, yaw, roll);
        // The original angles go in as the second argument, and the result must match them within
        // 1e-6.
        const import::TVec3 angles = import::QuatAngles({q[0], q[1], q[2], q[3]}, {pitch, yaw, roll});
        EXPECT_NEAR(angles[0], pitch, 1e-6);
        EXPECT_NEAR(angles[1], yaw, 1e-6);
        EXPECT_NEAR(angles[2], roll, 1e-6);
    }
}

} // namespace
} // namespace spindrel
