// The demo content in samples/ (written by make_samples): the figure, its animations, its
// textures and palette read cleanly, in every place the content is offered, and have the
// properties the demo is there to show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "anim/key_file.h"
#include "base/log.h"
#include "files/game_files.h"
#include "files/open_file.h"
#include "model/model3do.h"
#include "model/project_dir.h"
#include "support/reader_test_support.h"
#include "support/temp_dir.h"

namespace spindrel {
namespace {

using test::TLookupGuard;

// The sample paths are built by plain concatenation, so the directory must end in a separator.
const std::string kSamples = SPINDREL_SAMPLES_DIR;
const std::string kDemo = kSamples + "demo/";
const std::string kModel = kDemo + "3do/robot.3do";
const std::vector<std::string> kAnimations = {"walk.key", "jump.key", "wave.key"};

// Reads the whole file at the given path, which may also name a file inside an archive with ">" as
// the later tests do.
std::string ReadAll(const std::string& path) {
    const std::unique_ptr<TFile> file = OpenFileRead(path);
    std::string bytes(static_cast<std::size_t>(file->Fsize()), '\0');
    file->Fread(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

// Little-endian: bytes 01 02 00 00 give 0x0201 = 513. bytes.at throws when fewer than four bytes
// remain from pos.
std::uint32_t Int32At(const std::string& bytes, std::size_t pos) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(pos + i)))
                 << (8 * i);
    }
    return value;
}

// Width and height of the MAT named `name` as the program finds it (64 x 64 for a colour).
std::pair<int, int> MatSize(const std::string& name) {
    // Found by name through the program's own lookup, not by a path, so ProjectDir and the game
    // archive decide which file is read.
    const std::unique_ptr<TFile> file = OpenGameFile(name);
    std::string bytes(static_cast<std::size_t>(file->Fsize()), '\0');
    file->Fread(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(bytes.substr(0, 4), "MAT ") << name;
    // A zero at offset 8 marks a colour material, which is reported at 64 x 64.
    if (Int32At(bytes, 8) == 0) {
        return {64, 64};
    }
    // The size fields follow a 76-byte header and 40 bytes for each record counted at offset 12;
    // with one record they start at 116. Only the low 16 bits of each are kept.
    const std::size_t header = 76 + 40 * static_cast<std::size_t>(Int32At(bytes, 12));
    const auto width = static_cast<int>(Int32At(bytes, header) & 0xFFFF);
    const auto height = static_cast<int>(Int32At(bytes, header + 4) & 0xFFFF);
    // The file must reach 24 bytes past the width field plus one byte per pixel: for 16 x 8 with
    // one record that is 116 + 24 + 128 = 268 bytes.
    EXPECT_GE(bytes.size(), header + 24 + static_cast<std::size_t>(width * height)) << name;
    return {width, height};
}

// Placed coordinates of every vertex, mesh after mesh.
std::vector<double> Placed(const T3DO& model) {
    // Flattened mesh by mesh and vertex by vertex, so two poses of the same model can be compared
    // element by element.
    std::vector<double> placed;
    for (const T3DOMesh* mesh : model.Meshes()) {
        for (const TVertex* v : mesh->GetVXs()) {
            placed.insert(placed.end(), {v->px, v->py, v->pz});
        }
    }
    return placed;
}

// Six times the signed volume a closed mesh encloses: positive when its faces turn
// counter-clockwise seen from outside, which is what the renderer draws (back faces are
// culled).
double SignedVolume(const T3DOMesh& mesh) {
    // Fans each face from its vertex 0 into triangles (0, 1, 2), (0, 2, 3) and so on, and adds
    // each triangle's determinant a · (b × c). Faces with fewer than three vertices add nothing.
    // The mesh's own x, y, z are used, not the placed coordinates.
    double volume = 0.0;
    for (const T3DOFace* face : mesh.faces()) {
        const TVertex& a = *face->Vertices().GetItem(0);
        for (int i = 1; i + 1 < face->Vertices().Count(); ++i) {
            const TVertex& b = *face->Vertices().GetItem(i);
            const TVertex& c = *face->Vertices().GetItem(i + 1);
            volume += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
                      a.z * (b.x * c.y - b.y * c.x);
        }
    }
    return volume;
}

// A root counts as 1 and each ancestor adds one; the walk ends only when a parent index is
// negative.
int Depth(const T3DO& model, int node) {
    int depth = 1;
    for (int at = model.hnodes().GetItem(node)->parent; at >= 0;
         at = model.hnodes().GetItem(at)->parent) {
        ++depth;
    }
    return depth;
}

TEST(DemoModel, BothGeosetsReadCleanlyAndDiffer) {
    TLookupGuard lookup;
    TScopedRecordingSink log;
    // Both geosets come from the same file: 0 is expected to have more faces than 1, with the same
    // meshes in the same order.
    const std::unique_ptr<T3DO> detailed = T3DO::CreateFromFile(kModel, 0);
    const std::unique_ptr<T3DO> plain = T3DO::CreateFromFile(kModel, 1);
    // front() is only evaluated when the expectation fails, and so only when the log is not empty.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    ASSERT_EQ(detailed->Meshes().Count(), plain->Meshes().Count());
    int detailedFaces = 0;
    int plainFaces = 0;
    for (int m = 0; m < detailed->Meshes().Count(); ++m) {
        EXPECT_EQ(detailed->Meshes()[m]->name, plain->Meshes()[m]->name);
        detailedFaces += detailed->Meshes()[m]->faces().Count();
        plainFaces += plain->Meshes()[m]->faces().Count();
    }
    EXPECT_GT(detailedFaces, plainFaces);
}

TEST(DemoModel, IsAJointedFigureWithPivots) {
    TLookupGuard lookup;
    const std::unique_ptr<T3DO> model = T3DO::CreateFromFile(kModel, 0);
    int carrying = 0;
    int pivoted = 0;
    int deepest = 0;
    std::set<int> carried;
    for (int i = 0; i < model->hnodes().Count(); ++i) {
        const T3DOHNode& node = *model->hnodes()[i];
        // A negative mesh index marks a node that carries no mesh.
        if (node.mesh >= 0) {
            ++carrying;
            carried.insert(node.mesh);
        }
        if (node.pivotx != 0.0 || node.pivoty != 0.0 || node.pivotz != 0.0) {
            ++pivoted;
        }
        deepest = std::max(deepest, Depth(*model, i));
    }
    EXPECT_GE(carrying, 6);
    // Counting distinct mesh indices, and not the nodes that carry them, means that two nodes
    // sharing one mesh still leave a mesh uncounted here.
    EXPECT_EQ(static_cast<int>(carried.size()), model->Meshes().Count()) << "a mesh nobody places";
    EXPECT_GE(pivoted, 6);
    // Depth 4 means a root with at least three generations below it.
    EXPECT_GE(deepest, 4);
}

TEST(DemoModel, EveryMeshIsClosedOutwards) {
    TLookupGuard lookup;
    for (const int geoset : {0, 1}) {
        const std::unique_ptr<T3DO> model = T3DO::CreateFromFile(kModel, geoset);
        for (const T3DOMesh* mesh : model->Meshes()) {
            // A mesh wound the wrong way gives a negative sum and would be culled as a back face.
            EXPECT_GT(SignedVolume(*mesh), 0.0) << mesh->name << " in geoset " << geoset;
        }
    }
}

TEST(DemoModel, FacesUseExistingMaterialsInsideTheirTextures) {
    TLookupGuard lookup;
    TScopedRecordingSink log;
    // Points the lookup in MatSize at the demo folder so the model's materials can be found.
    ProjectDir = kDemo;
    for (const int geoset : {0, 1}) {
        const std::unique_ptr<T3DO> model = T3DO::CreateFromFile(kModel, geoset);
        std::vector<std::pair<int, int>> sizes;
        for (const std::string& mat : model->Mats) {
            sizes.push_back(MatSize(mat));
        }
        std::set<int> used;
        for (const T3DOMesh* mesh : model->Meshes()) {
            for (const T3DOFace* face : mesh->faces()) {
                ASSERT_GE(face->Material, 0);
                // Every face must name one of the model's own materials; a negative index or one
                // past the list is a failure here.
                ASSERT_LT(face->Material, static_cast<int>(sizes.size()));
                used.insert(face->Material);
                const auto [width, height] = sizes[static_cast<std::size_t>(face->Material)];
                // Texture coordinates may touch the far edge but not pass it, so nothing is drawn
                // through repetition.
                for (const TTXVertex* tx : face->TXVertices()) {
                    EXPECT_GE(tx->u, 0.0F);
                    EXPECT_LE(tx->u, static_cast<float>(width));
                    EXPECT_GE(tx->v, 0.0F);
                    EXPECT_LE(tx->v, static_cast<float>(height));
                }
            }
        }
        // Together with the index check, every listed material is used by at least one face.
        EXPECT_EQ(used.size(), model->Mats.size()) << "a material no face uses";
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(DemoAnimations, ReadCleanlyAndDriveOnlyTheModelsNodes) {
    TLookupGuard lookup;
    TScopedRecordingSink log;
    ProjectDir = kDemo;
    const std::unique_ptr<T3DO> model = T3DO::CreateFromFile(kModel, 0);
    for (const std::string& name : kAnimations) {
        const std::unique_ptr<TKeyFile> key = TKeyFile::CreateFromFile(name);
        EXPECT_GT(key->nframes, 1) << name;
        EXPECT_GT(key->fps, 0) << name;
        std::set<std::string> driven;
        for (const TKEYNode* track : key->nodes()) {
            // Each track must name a node of the model, and no node may be driven by two tracks.
            EXPECT_GE(model->IndexOfNode(track->meshname), 0) << name << " " << track->meshname;
            EXPECT_TRUE(driven.insert(track->meshname).second) << name << " " << track->meshname;
            for (const TKEYEntry* entry : track->entries()) {
                EXPECT_GE(entry->frame, 0);
                // Keys lie in 0 .. nframes - 1.
                EXPECT_LT(entry->frame, key->nframes);
            }
        }
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(DemoAnimations, LoopAndMoveOnEveryFrame) {
    TLookupGuard lookup;
    ProjectDir = kDemo;
    const std::unique_ptr<T3DO> model = T3DO::CreateFromFile(kModel, 0);
    const std::vector<double> rest = Placed(*model);
    for (const std::string& name : kAnimations) {
        const std::unique_ptr<TKeyFile> key = TKeyFile::CreateFromFile(name);
        // Frame 0 gives the starting pose; each later frame must differ from the one before it.
        key->ApplyKey(*model, 0);
        const std::vector<double> first = Placed(*model);
        std::vector<double> previous = first;
        for (int frame = 1; frame < key->nframes; ++frame) {
            key->ApplyKey(*model, frame);
            const std::vector<double> now = Placed(*model);
            EXPECT_NE(now, previous) << name << " stands still at frame " << frame;
            previous = now;
        }
        ASSERT_EQ(previous.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            // Comparing the last frame with the first checks that the animation loops without a
            // jump.
            ASSERT_NEAR(previous[i], first[i], 1e-6) << name << ": the last frame is not the first";
        }
        // Posing moves vertices but never adds or removes them.
        EXPECT_EQ(first.size(), rest.size());
    }
}

TEST(DemoAnimations, WalkKeysEveryFrameJumpMovesByPositionKeys) {
    TLookupGuard lookup;
    ProjectDir = kDemo;
    const std::unique_ptr<TKeyFile> walk = TKeyFile::CreateFromFile("walk.key");
    for (const TKEYNode* track : walk->nodes()) {
        std::set<int> frames;
        for (const TKEYEntry* entry : track->entries()) {
            // Only orientation keys count, and set membership ignores a repeated frame, so every
            // frame must carry its own key.
            if ((entry->flags & kKeyOrientationFlag) != 0) {
                frames.insert(entry->frame);
            }
        }
        EXPECT_EQ(static_cast<int>(frames.size()), walk->nframes) << track->meshname;
    }
    const std::unique_ptr<TKeyFile> jump = TKeyFile::CreateFromFile("jump.key");
    // Starting at 0 means that keys below the ground can never count as the height reached.
    double highest = 0.0;
    for (const TKEYNode* track : jump->nodes()) {
        for (const TKEYEntry* entry : track->entries()) {
            if ((entry->flags & kKeyPositionFlag) != 0) {
                highest = std::max(highest, entry->z);
            }
        }
    }
    EXPECT_GT(highest, 0.05) << "the jump leaves the ground";
}

// The same content read from each place it is offered: loose, by bare name through a
// GOB 2.0 archive as the game's resource archive, and by container path into either
// archive.
TEST(DemoArchives, HoldTheSameContent) {
    TLookupGuard lookup;
    TScopedRecordingSink log;
    const std::string loose = ReadAll(kModel);
    // Inside demo.gob the model sits under a subfolder separated by a backslash; demo_old.gob
    // holds it under its bare name.
    EXPECT_EQ(ReadAll(kSamples + "demo.gob>3do\\robot.3do"), loose);
    EXPECT_EQ(ReadAll(kSamples + "demo_old.gob>robot.3do"), loose);
    // With this set, bare names resolve through demo.gob as the game's resource archive.
    JKGOB = kSamples + "demo.gob";
    // Each bare name is paired with its loose path under the demo folder, so all three sources can
    // be compared byte for byte.
    const std::map<std::string, std::string> bare = {
        {"robot.3do", "3do/robot.3do"},       {"walk.key", "3do/key/walk.key"},
        {"jump.key", "3do/key/jump.key"},     {"rbpanel.mat", "3do/mat/rbpanel.mat"},
        {"rbface.mat", "3do/mat/rbface.mat"}, {"demo.cmp", "misc/cmp/demo.cmp"}};
    for (const auto& [name, path] : bare) {
        const std::unique_ptr<TFile> file = OpenGameFile(name);
        std::string bytes(static_cast<std::size_t>(file->Fsize()), '\0');
        file->Fread(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        EXPECT_EQ(bytes, ReadAll(kDemo + path)) << name;
        EXPECT_EQ(ReadAll(kSamples + "demo_old.gob>" + name), bytes) << name;
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// A model opened inside either archive finds every material in that same archive, with no
// game archive set.
TEST(DemoArchives, AModelFindsItsMaterialsInItsOwnArchive) {
    TLookupGuard lookup;
    TScopedRecordingSink log;
    for (const std::string& archive : {kSamples + "demo.gob", kSamples + "demo_old.gob"}) {
        const std::string path =
            archive + (archive.ends_with("old.gob") ? ">robot.3do" : ">3do\\robot.3do");
        const std::unique_ptr<T3DO> model = T3DO::CreateFromFile(path, 0);
        // SetModelLocation makes later lookups by bare name search the archive the model came
        // from.
        SetModelLocation(path);
        ASSERT_FALSE(model->Mats.empty());
        for (const std::string& mat : model->Mats) {
            // rfind with position 0 is a prefix test: the material's full name must begin with
            // this archive and ">".
            EXPECT_EQ(OpenGameFile(mat)->GetFullName().rfind(archive + ">", 0), 0U) << mat;
        }
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(DemoPalette, IsAFullCmpWhoseRemapKeepsThePalette) {
    TLookupGuard lookup;
    const std::string cmp = ReadAll(kDemo + "misc/cmp/demo.cmp");
    ASSERT_EQ(cmp.size(), 17216U);
    // The 256 bytes from offset 16960 must each equal their own index, so remapping leaves every
    // colour as it was.
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(static_cast<unsigned char>(cmp[16960 + static_cast<std::size_t>(i)]), i);
    }
    // No two ramps' entries collapse to one colour, apart from the two whites.
    std::set<std::string> colours;
    // Reads 3-byte entries from offset 64; the loop stops before entry 255, so that entry is never
    // counted.
    for (int i = 0; i < 255; ++i) {
        colours.insert(cmp.substr(64 + 3 * static_cast<std::size_t>(i), 3));
    }
    // At least 250 distinct entries out of 255 allows only a few repeats.
    EXPECT_GE(colours.size(), 250U);
}

} // namespace
} // namespace spindrel
