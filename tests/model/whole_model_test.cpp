// What the 3DO reader keeps beyond what it draws, and the whole writer that writes it back:
// a model read, saved and read again is the same model (every section, geoset, mesh, face
// and node), geosets read aside never change the one drawn, normals are computed afresh,
// and a model made in code is written as one geoset.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "base/log.h"
#include "model/model3do.h"
#include "model/writer_3do_whole.h"
#include "support/arm_model.h"
#include "support/expect_message.h"
#include "support/reader_test_support.h"
#include "support/saved_model_text.h"

namespace spindrel {
namespace {

using test::SavedModelText;
using test::TTempDir;
using test::WriteText;
using Lines = std::vector<std::string>;

// The arm (support/arm_model.h) with a geoset 2 that lacks the mesh the elbow carries.
const std::string kArm = test::ArmModel(R"(GEOSET 2
MESHES 1
MESH 0
NAME arm2
VERTICES 1
0: 0.5 0.5 0.5 0
TEXTURE VERTICES 0
FACES 0
)");

// What the reader draws: the meshes with their placed vertices and faces, and the nodes.
std::string DrawnText(const T3DO& model) {
    std::ostringstream out;
    out.precision(17);
    for (const T3DOMesh* mesh : model.Meshes()) {
        out << "mesh " << mesh->name << "\n";
        for (const TVertex* v : mesh->GetVXs()) {
            out << " v " << v->x << " " << v->y << " " << v->z << " placed " << v->px << " "
                << v->py << " " << v->pz << "\n";
        }
        for (const T3DOFace* f : mesh->faces()) {
            out << " f " << f->Material << " " << f->FaceType << " " << f->ExtraLight;
            for (int c = 0; c < f->Vertices().Count(); ++c) {
                out << " [" << mesh->GetVXs().IndexOf(f->Vertices().GetItem(c)) << " "
                    << f->TXVertices().GetItem(c)->u << " " << f->TXVertices().GetItem(c)->v
                    << "]";
            }
            out << "\n";
        }
    }
    for (const T3DOHNode* n : model.hnodes()) {
        out << "node " << n->hnodename << " " << n->mesh << " " << n->parent << " " << n->offx
            << " " << n->offy << " " << n->offz << " " << n->offpitch << " " << n->offyaw << " "
            << n->offroll << "\n";
    }
    return out.str();
}

Lines SplitCrLf(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

// The lines after `heading` up to the next empty line.
Lines Block(const Lines& lines, const std::string& heading, int occurrence = 0) {
    auto at = lines.begin();
    for (int i = 0; i <= occurrence; ++i) {
        at = std::find(i == 0 ? at : at + 1, lines.end(), heading);
        if (at == lines.end()) {
            ADD_FAILURE() << "no " << heading;
            return {};
        }
    }
    at += 2; // the heading and the empty line below it
    return {at, std::find(at, lines.end(), std::string())};
}

class WholeModelTest : public ::testing::Test {
protected:
    std::unique_ptr<T3DO> Read(const std::string& text, int geoset = 0) {
        return T3DO::CreateFromFile(WriteText(dir_, "model.3do", text), geoset);
    }
    std::string Save(const T3DO& model, const std::string& name = "saved.3do") {
        SaveWhole3DO(model, dir_.File(name));
        return dir_.File(name);
    }
    Lines SavedLines(const T3DO& model) {
        return SplitCrLf(test::ReadBinaryFile(Save(model)));
    }

    TTempDir dir_;
};

TEST_F(WholeModelTest, TheReaderKeepsWhatNothingDraws) {
    const auto model = Read(kArm);
    ASSERT_EQ(model->geometryDefs_.size(), 1U);
    const T3DOGeometryDef& def = *model->geometryDefs_[0];
    EXPECT_EQ(def.radius, 2.5);
    EXPECT_EQ(def.insertOffset, (std::array<double, 3>{0.5, -0.25, 1.125}));
    EXPECT_EQ(def.geosets, 3);
    ASSERT_EQ(def.blocks.size(), 3U);
    EXPECT_TRUE(def.blocks[0]->drawn);
    EXPECT_EQ(def.blocks[0]->firstMesh, 0);
    EXPECT_EQ(def.blocks[0]->meshCount, 2);
    EXPECT_EQ(def.blocks[0]->meshes.Count(), 0);
    EXPECT_EQ(def.blocks[1]->number, 1);
    ASSERT_EQ(def.blocks[1]->meshes.Count(), 2);
    EXPECT_EQ(def.blocks[1]->meshes.GetItem(1)->name, "FORE1");
    EXPECT_EQ(def.blocks[2]->meshes.GetItem(0)->GetVXs().GetItem(0)->z, 0.5);

    const T3DOMesh& upper = *model->Meshes().GetItem(0);
    EXPECT_EQ(upper.radius_, 1.75);
    EXPECT_EQ(upper.geometryMode_, 3);
    EXPECT_EQ(upper.lightingMode_, 2);
    EXPECT_EQ(upper.textureMode_, 0);
    const T3DOMesh& fore = *model->Meshes().GetItem(1);
    EXPECT_FALSE(fore.radius_ || fore.geometryMode_ || fore.lightingMode_ || fore.textureMode_);

    const T3DOHNode& root = *model->hnodes().GetItem(0);
    EXPECT_EQ(root.flags_, 2U);
    EXPECT_EQ(root.type_, 1U);
    EXPECT_EQ(root.child_, 1);
    EXPECT_EQ(root.sibling_, -1);
    EXPECT_EQ(root.numChildren_, 1);
    EXPECT_EQ(model->hnodes().GetItem(1)->type_, 16U);
}

TEST_F(WholeModelTest, ReadingTheSaveGivesTheModelAgainForEveryGeoset) {
    for (int geoset = 0; geoset < 4; ++geoset) {
        const TScopedRecordingSink log;
        const auto model = Read(kArm, geoset);
        const auto again = T3DO::CreateFromFile(Save(*model), geoset);
        EXPECT_EQ(SavedModelText(*again), SavedModelText(*model)) << geoset;
        EXPECT_EQ(DrawnText(*again), DrawnText(*model)) << geoset;
        // Geosets 1 and 2 lack the mesh the elbow carries: the saved file says so again.
        const Lines warnings = log.Lines();
        EXPECT_EQ(warnings.size() % 2, 0U) << geoset;
        EXPECT_EQ(Lines(warnings.begin(), warnings.begin() + std::ssize(warnings) / 2),
                  Lines(warnings.begin() + std::ssize(warnings) / 2, warnings.end()))
            << geoset;
    }
    // Texture coordinates that the fixed layout pools into one stay apart.
    const auto again = T3DO::CreateFromFile(Save(*Read(kArm)), 0);
    const T3DOFace& face = *again->Meshes().GetItem(0)->faces().GetItem(1);
    EXPECT_EQ(face.TXVertices().GetItem(0)->u, 0.00005F);
    EXPECT_EQ(face.TXVertices().GetItem(1)->u, 63.5F);
}

TEST_F(WholeModelTest, SectionsAndGeosetsAsTheFileHasThem) {
    // Two GEOMETRYDEF sections, the second lowering the geoset read; geosets out of order,
    // one number twice (a reader takes the first); a geoset that is never found.
    const std::string text = std::string(kArm) + R"(SECTION: GEOMETRYDEF
RADIUS 1
INSERT OFFSET 0 0 0
GEOSETS 2
GEOSET 1
MESHES 1
MESH 0
NAME late1
VERTICES 1
0: 1 2 3 0
TEXTURE VERTICES 0
FACES 0
GEOSET 0
MESHES 0
GEOSET 1
MESHES 1
MESH 0
NAME never
VERTICES 0
TEXTURE VERTICES 0
FACES 0
)";
    for (int geoset = 0; geoset < 3; ++geoset) {
        const auto model = Read(text, geoset);
        const auto again = T3DO::CreateFromFile(Save(*model), geoset);
        EXPECT_EQ(SavedModelText(*again), SavedModelText(*model)) << geoset;
        EXPECT_EQ(DrawnText(*again), DrawnText(*model)) << geoset;
        ASSERT_EQ(model->geometryDefs_.size(), 2U);
        EXPECT_EQ(model->geometryDefs_[1]->blocks.size(), 2U);
    }
    // Read with geoset 2, the second section lowers it to 1: the drawn meshes come from
    // both sections, and so they do from the save.
    const auto model = Read(text, 2);
    ASSERT_EQ(model->Meshes().Count(), 2);
    EXPECT_EQ(model->Meshes().GetItem(1)->name, "LATE1");
}

// A geoset read aside, however broken, leaves the geoset drawn and everything after it as
// if it had been passed over: no warning, the same meshes and nodes.
TEST_F(WholeModelTest, GeosetsReadAsideNeverChangeTheOneDrawn) {
    const std::string good = "GEOSET 1\nMESHES 1\nMESH 0\nNAME drawn\nVERTICES 2\n"
                             "0: 1 0 0 0\n1: 0 1 0 0\nTEXTURE VERTICES 1\n0: 8 8\nFACES 1\n"
                             "0: 0 0x0 4 3 1 0 2 0, 0 1, 0\n";
    const std::string tail = "GEOSET 2\nMESHES 1\nMESH 0\nNAME after\nVERTICES 0\n"
                             "TEXTURE VERTICES 0\nFACES 0\n"
                             "SECTION: HIERARCHYDEF\nHIERARCHY NODES 1\n"
                             "0: 0x0 0x1 0 -1 -1 -1 0 1 2 3 0 90 0 0 0 0 node\n";
    const std::string head = "SECTION: GEOMETRYDEF\nRADIUS 1\nINSERT OFFSET 0 0 0\nGEOSETS 3\n";
    const struct {
        const char* name;
        std::string broken; // geoset 0
        int keptVertices;   // of its mesh
    } cases[] = {
        {"bad vertex index", "GEOSET 0\nMESHES 1\nMESH 0\nNAME b\nVERTICES 1\n0: 1 1 1 0\n"
                             "TEXTURE VERTICES 0\nFACES 1\n0: 0 0 0 0 0 0 3 0, 0 9, 0 0, 0\n",
         1},
        {"count past the file", "GEOSET 0\nMESHES 1\nMESH 0\nNAME b\nVERTICES 99999999\n", 0},
        {"count past the next geoset",
         "GEOSET 0\nMESHES 1\nMESH 0\nNAME b\nVERTICES 3\n0: 1 1 1 0\n", 1},
        {"faces not counted", "GEOSET 0\nMESHES 1\nMESH 0\nNAME b\nVERTICES 0\n"
                              "TEXTURE VERTICES 0\nFACES x\n",
         0},
        {"meshes past the section", "GEOSET 0\nMESHES 7\nMESH 0\nNAME b\nVERTICES 0\n"
                                    "TEXTURE VERTICES 0\nFACES 0\n",
         0},
    };
    const auto plain = Read(head + good + tail, 1);
    ASSERT_EQ(plain->Meshes().Count(), 1);
    ASSERT_EQ(plain->hnodes().Count(), 1);
    for (const auto& c : cases) {
        for (const bool before : {true, false}) {
            const TScopedRecordingSink log;
            const auto model = Read(head + (before ? c.broken + good : good + c.broken) + tail, 1);
            EXPECT_TRUE(log.Lines().empty()) << c.name << " " << before;
            EXPECT_EQ(DrawnText(*model), DrawnText(*plain)) << c.name << " " << before;
            // The broken geoset keeps what was read of it; the one after it is kept whole.
            const auto& blocks = model->geometryDefs_[0]->blocks;
            const auto find = [&](std::int32_t number) {
                return std::find_if(blocks.begin(), blocks.end(),
                                    [&](const auto& g) { return g->number == number; });
            };
            ASSERT_NE(find(0), blocks.end()) << c.name;
            const T3DOMeshes& kept = (*find(0))->meshes;
            ASSERT_GE(kept.Count(), 1) << c.name;
            EXPECT_EQ(kept.GetItem(0)->GetVXs().Count(), c.keptVertices) << c.name;
            ASSERT_NE(find(2), blocks.end()) << c.name << " " << before;
            EXPECT_EQ((*find(2))->meshes.GetItem(0)->name, "AFTER") << c.name << " " << before;
        }
    }
}

TEST_F(WholeModelTest, NormalsAreComputedFromTheCorners) {
    // A unit square facing +Z, a square facing +X sharing its edge x = 1, and a face
    // without area; the file's own normals say otherwise.
    const auto model = Read(R"(SECTION: GEOMETRYDEF
RADIUS 1
INSERT OFFSET 0 0 0
GEOSETS 1
GEOSET 0
MESHES 1
MESH 0
NAME m
VERTICES 6
0: 0 0 0 0
1: 1 0 0 0
2: 1 1 0 0
3: 0 1 0 0
4: 1 0 1 0
5: 1 1 1 0
TEXTURE VERTICES 0
VERTEX NORMALS
0: 9 9 9
FACES 3
0: 0 0 4 3 1 0 4 0, 0 1, 0 2, 0 3, 0
1: 0 0 4 3 1 0 4 1, 0 2, 0 5, 0 4, 0
2: 0 0 4 3 1 0 3 0, 0 1, 0 0, 0
FACE NORMALS
0: 9 9 9
)");
    const Lines lines = SavedLines(*model);
    EXPECT_EQ(Block(lines, "FACE NORMALS"),
              (Lines{"0: 0 0 1", "1: 1 0 0", "2: 0 0 0"}));
    EXPECT_EQ(Block(lines, "VERTEX NORMALS"),
              (Lines{"0: 0 0 1", "1: .707107 0 .707107", "2: .707107 0 .707107", "3: 0 0 1",
                     "4: 1 0 0", "5: 1 0 0"}));
}

TEST_F(WholeModelTest, AModelMadeInCodeIsOneGeoset) {
    T3DO model;
    model.Mats = {"A.MAT"};
    T3DOMesh* mesh = model.AddMesh(T3DO::NewMesh());
    mesh->name = "BOX";
    mesh->AddVertex(3, 4, 0);
    T3DOHNode node;
    node.hnodename = "ROOT";
    node.parent = -1;
    node.yaw = 90;
    model.AddNode(node);
    const Lines lines = SavedLines(model);
    const Lines expected = {"SECTION: GEOMETRYDEF", "", "RADIUS 5", "", "INSERT OFFSET 0 0 0", "",
                            "GEOSETS 1", "", "GEOSET 0", "", "MESHES 1", "", "MESH 0",
                            "NAME BOX", "RADIUS 5", "GEOMETRYMODE\t4", "LIGHTINGMODE\t3",
                            "TEXTUREMODE\t1"};
    const auto at = std::find(lines.begin(), lines.end(), "SECTION: GEOMETRYDEF");
    ASSERT_LE(expected.size(), static_cast<std::size_t>(lines.end() - at));
    EXPECT_EQ(Lines(at, at + static_cast<std::ptrdiff_t>(expected.size())), expected);
    EXPECT_EQ(lines.back(), "0:     0x0    0x0    0     -1      -1      -1        0            "
                            "0  0  0  0    90  0   0     0    0     ROOT");
    const auto again = T3DO::CreateFromFile(Save(model), 0);
    EXPECT_EQ(SavedModelText(*again), SavedModelText(model));
}

TEST_F(WholeModelTest, RefusalLeavesTheFileAsItWas) {
    const std::string path = WriteText(dir_, "old.3do", "old");
    auto model = Read(kArm);
    T3DOHNode node;
    node.hnodename = "TWO WORDS";
    model->AddNode(node);
    test::ExpectMessage<Exception>([&] { SaveWhole3DO(*model, path); },
                                   "Name cannot be written to a 3DO file (it holds a blank, a "
                                   "control character or '#'): 'TWO WORDS'");
    EXPECT_EQ(test::ReadBinaryFile(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()),
                            std::filesystem::directory_iterator()),
              2); // old.3do and model.3do
}

} // namespace
} // namespace spindrel
