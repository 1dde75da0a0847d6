// The 3DO writer: its fixed layout line for line, the texture vertex pool, the hierarchy
// lines, reading back what it wrote, and files left whole when it fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "base/log.h"
#include "model/model3do.h"
#include "text/text_words.h"
#include "support/expect_message.h"
#include "support/temp_dir.h"

namespace spindrel {
namespace {

using Lines = std::vector<std::string>;

struct Corner {
    int vertex;
    float u;
    float v;
};

struct FaceFields {
    std::int32_t material;
    std::uint32_t type;
    std::int32_t geo, light, tex;
    float extraLight;
    double nx, ny, nz;
    std::vector<Corner> corners;
};

// Adds a mesh named `name` to `model` with the given vertices and faces, and returns it. Each
// corner's vertex index must point into `vertices`, since it is looked up in the mesh just built.
// The mesh is added to the model before it is filled, so the model owns it from the start.
T3DOMesh* AddMesh(T3DO& model, const std::string& name,
                  const std::vector<std::array<double, 3>>& vertices,
                  const std::vector<FaceFields>& faces) {
    T3DOMesh* mesh = model.AddMesh(T3DO::NewMesh());
    mesh->name = name;
    for (const auto& v : vertices) {
        mesh->AddVertex(v[0], v[1], v[2]);
    }
    for (const FaceFields& fields : faces) {
        auto face = std::make_unique<T3DOFace>();
        face->Material = fields.material;
        face->FaceType = fields.type;
        face->GeoMode = fields.geo;
        face->LightMode = fields.light;
        face->TexMode = fields.tex;
        face->ExtraLight = fields.extraLight;
        face->nx = fields.nx;
        face->ny = fields.ny;
        face->nz = fields.nz;
        for (const Corner& c : fields.corners) {
            // AddVertex returns the index of the new corner. The texture vertex at that index is
            // the one created with the corner, and it receives the corner's u and v.
            const int i = face->AddVertex(mesh->GetVXs().GetItem(c.vertex));
            face->TXVertices().GetItem(i)->u = c.u;
            face->TXVertices().GetItem(i)->v = c.v;
        }
        // The mesh takes ownership of the face; `face` is empty after the move.
        mesh->AddFace(std::move(face));
    }
    return mesh;
}

// Two meshes: HEAD with two faces whose texture vertices pool to 0 1 2 / 2 3 0 and a vertex
// no face uses; BODY whose first two corners differ in u by 0.00005 only.
std::unique_ptr<T3DO> TwoMeshModel(bool withNormals = true) {
    // Both meshes' faces use geometry mode 4 and texture mode 1, and every face but BODY's uses
    // lighting mode 3. The first face type is 32768, which the writer prints as 0x8000; the
    // second, 10, prints as 0xA.
    auto model = std::make_unique<T3DO>();
    model->Mats = {"RED.MAT", "BLUE.MAT"};
    // HEAD's face normals are (0,0,1) and (0,0,-0.5), and each written vertex normal averages the
    // normals of the faces using that vertex. Vertices 0 and 2 are on both faces and give 0 0 .25;
    // vertex 3 is on none and gives 0 0 0. The mesh radius 2.076656 is the length of vertex 3,
    // sqrt(0.25 + 0.0625 + 4).
    AddMesh(*model, "HEAD", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5, -0.25, 2}, {0, 1, 0}},
            {{0, 32768, 4, 3, 1, 0.0F, 0, 0, 1, {{0, 0, 0}, {1, 64, 0}, {2, 64, 64}}},
             {1, 10, 4, 3, 1, 0.5F, 0, 0, -0.5, {{2, 64, 64}, {4, 0, 64}, {0, 0, 0}}}});
    // BODY's first two corners lie within the pooling tolerance, so they share texture vertex 0
    // and the mesh writes only two texture vertices. Its vertex (0,0,3) makes BODY's radius 3,
    // which is also the model radius.
    AddMesh(*model, "BODY", {{0, 0, 0}, {2, 0, 0}, {0, 0, 3}},
            {{1, 0, 4, 0, 3, -0.25F, 0, -1, 0, {{0, 0.00005F, 0}, {1, 0, 0}, {2, 1.5F, 2.25F}}}});
    // Zeroing the face normals makes this model match what the reader produces. The byte-for-byte
    // round trip below depends on that.
    if (!withNormals) {
        for (const T3DOMesh* mesh : model->Meshes()) {
            for (T3DOFace* face : mesh->faces()) {
                face->nx = face->ny = face->nz = 0.0;
            }
        }
    }
    return model;
}

// The writer emits this column heading verbatim, directly after "HIERARCHY NODES n".
const char* const kColumnLine =
    "# num: flags: type: mesh: parent: child:  sibling:  numChildren: x: y: z: pitch: yaw: "
    "roll: pivotx: pivoty: pivotz: hnodename:";

// The file after its first line (which names the path it was written to).
const Lines kTwoMeshLines = {
    "",
    "SECTION: HEADER",
    "",
    "3DO 2.1",
    "",
    "SECTION: MODELRESOURCE",
    "",
    "MATERIALS 2",
    "0: RED.MAT",
    "1: BLUE.MAT",
    "",
    "SECTION: GEOMETRYDEF",
    "",
    "RADIUS 3",
    "",
    "INSERT OFFSET 0 0 0",
    "",
    "GEOSETS 1",
    "",
    "GEOSET 0",
    "",
    "MESHES 2",
    "",
    "MESH 0",
    "NAME HEAD",
    "RADIUS 2.076656",
    "GEOMETRYMODE\t4",
    "LIGHTINGMODE\t3",
    "TEXTUREMODE\t1",
    "",
    "VERTICES 5",
    "",
    "0: 0 0 0 0",
    "1: 1 0 0 0",
    "2: 1 1 0 0",
    "3: .5 -.25 2 0",
    "4: 0 1 0 0",
    "",
    "TEXTURE VERTICES 4",
    "",
    "0: 0 0",
    "1: 64 0",
    "2: 64 64",
    "3: 0 64",
    "",
    "VERTEX NORMALS",
    "",
    "0: 0 0 .25",
    "1: 0 0 1",
    "2: 0 0 .25",
    "3: 0 0 0",
    "4: 0 0 -.5",
    "",
    "FACES 2",
    "",
    "0: 0 0x8000 4 3 1 0 3 0, 0 1, 1 2, 2",
    "1: 1 0xA 4 3 1 .5 3 2, 2 4, 3 0, 0",
    "",
    "FACE NORMALS",
    "",
    "0: 0 0 1",
    "1: 0 0 -.5",
    "",
    "MESH 1",
    "NAME BODY",
    "RADIUS 3",
    "GEOMETRYMODE\t4",
    "LIGHTINGMODE\t3",
    "TEXTUREMODE\t1",
    "",
    "VERTICES 3",
    "",
    "0: 0 0 0 0",
    "1: 2 0 0 0",
    "2: 0 0 3 0",
    "",
    "TEXTURE VERTICES 2",
    "",
    "0: 0 0",
    "1: 1.5 2.25",
    "",
    "VERTEX NORMALS",
    "",
    "0: 0 -1 0",
    "1: 0 -1 0",
    "2: 0 -1 0",
    "",
    "FACES 1",
    "",
    "0: 1 0x0 4 0 3 -.25 3 0, 0 1, 0 2, 1",
    "",
    "FACE NORMALS",
    "",
    "0: 0 -1 0",
    "",
    "SECTION: HIERARCHYDEF",
    "",
    "HIERARCHY NODES 3",
    kColumnLine,
    "0:     0x0    0x1   -1     -1       1      -1        2            0  0  0  0.0    0.0  0.0   "
    "0.0     0.0    0.0    $$dummy",
    "1:     0x0    0x1    0     -1      -1      2        0            0  0  0  0.0    0.0  0.0   "
    "0.0     0.0    0.0     HEAD",
    "2:     0x0    0x1    1     -1      -1      -1        0            0  0  0  0.0    0.0  0.0   "
    "0.0     0.0    0.0     BODY",
};

// The file's lines; every line must end in CR LF.
Lines SplitCrLf(const std::string& text) {
    // Unlike a plain split, this fails the test on a last line that lacks CR LF. It also fails on
    // a stray CR or LF inside a line. Empty text yields no lines, and a final CR LF adds no empty
    // line at the end.
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF: " << text.substr(start);
            break;
        }
        const std::string line = text.substr(start, end - start);
        // The search above matches only the pair, so a lone CR or LF would otherwise pass
        // unnoticed inside a line.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare line end in " << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

// `sinkGuard` is declared after `sink`, so it is built after it and destroyed before it. The sink
// therefore stays installed only while it is alive, recording every message a test produces.
class Writer3DOTest : public ::testing::Test {
protected:
    // Saves `model` and returns the file's lines.
    Lines Save(const T3DO& model, const std::string& name = "out.3do") {
        // Every save goes into the fixture's temporary directory, and the file is read back as raw
        // bytes so the line ends can be checked.
        const std::string path = dir.File(name);
        model.SaveToFile(path);
        return SplitCrLf(test::ReadBinaryFile(path));
    }

    test::TTempDir dir;
    TRecordingSink sink;
    TScopedMessageSink sinkGuard{sink};
};

TEST_F(Writer3DOTest, WritesTheFixedLayoutLineForLine) {
    const auto model = TwoMeshModel();
    // The first line of the file names the path it was written to, so the expected text is built
    // from the same path.
    const std::string path = dir.File("two.3do");
    const Lines lines = Save(*model, "two.3do");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "# MODEL " + path + " created by TALMEK 0.85 beta");
    const Lines rest(lines.begin() + 1, lines.end());
    ASSERT_EQ(rest.size(), kTwoMeshLines.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // `i + 2` reports the line's number in the file, counted from 1, since `rest` starts at
        // the file's second line.
        EXPECT_EQ(rest[i], kTwoMeshLines[i]) << "line " << i + 2;
    }
}

// Saving writes its numbering back into the model. `num` is the vertex's written index, and
// `nfaces` counts the HEAD faces using the vertex: 2 for vertices 0 and 2, which both faces use,
// and 0 for vertex 3, which none uses. Each texture vertex's `num` is its pooled index.
TEST_F(Writer3DOTest, LeavesItsNumberingInTheModel) {
    const auto model = TwoMeshModel();
    Save(*model);
    const T3DOMesh& head = *model->Meshes().GetItem(0);
    std::vector<int> nums;
    std::vector<int> nfaces;
    for (const TVertex* v : head.GetVXs()) {
        nums.push_back(v->num);
        nfaces.push_back(v->nfaces);
    }
    EXPECT_EQ(nums, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(nfaces, (std::vector<int>{2, 1, 2, 0, 1}));
    std::vector<int> tx;
    for (const T3DOFace* face : head.faces()) {
        for (const TTXVertex* t : face->TXVertices()) {
            tx.push_back(t->num);
        }
    }
    EXPECT_EQ(tx, (std::vector<int>{0, 1, 2, 2, 3, 0}));
}

// Each hierarchy line's blanks, counted between its items, from "num" to the last pivot.
std::vector<int> BlankRuns(const std::string& line) {
    // Collects the length of each run of blanks that lies between two items. A run with nothing
    // after it is dropped.
    std::vector<int> runs;
    std::size_t i = line.find(' ');
    while (i != std::string::npos) {
        const std::size_t end = line.find_first_not_of(' ', i);
        if (end == std::string::npos) {
            break;
        }
        runs.push_back(static_cast<int>(end - i));
        i = line.find(' ', end);
    }
    // Truncates the list, or pads it with zeros, to the 17 runs from after "num:" to the run
    // before the name. For example, the first run, between "0:" and "0x0", is 5.
    runs.resize(17); // the blanks before the name
    return runs;
}

TEST_F(Writer3DOTest, HierarchyLinesKeepTheirBlanks) {
    // Runs differ where a column is right-aligned or where its neighbour is longer. The root's
    // mesh value "-1" leaves 3 blanks where the mesh nodes' "0" and "1" leave 4. Its child "1"
    // after parent "-1" leaves 7 blanks where a child of "-1" leaves 6. The root also has 4 blanks
    // before its name where the others have 5.
    const std::vector<int> oneMesh = {5, 4, 3, 5, 6, 6, 8, 12, 2, 2, 2, 4, 2, 3, 5, 4, 5};
    const std::vector<int> root = {5, 4, 3, 5, 7, 6, 8, 12, 2, 2, 2, 4, 2, 3, 5, 4, 4};
    const std::vector<int> meshNode = {5, 4, 4, 5, 6, 6, 8, 12, 2, 2, 2, 4, 2, 3, 5, 4, 5};

    // The two-mesh file ends with three node lines: the $$dummy root, then HEAD, then BODY.
    const Lines two = Save(*TwoMeshModel());
    ASSERT_GE(two.size(), 4U);
    EXPECT_EQ(BlankRuns(two[two.size() - 3]), root);
    EXPECT_EQ(BlankRuns(two[two.size() - 2]), meshNode);
    EXPECT_EQ(BlankRuns(two[two.size() - 1]), meshNode);

    // With a single mesh no $$dummy root is written. The one node carries mesh 0 and parent -1
    // itself, and only 3 blanks precede its mesh column.
    T3DO single;
    AddMesh(single, "ONLY", {{1, 2, 3}}, {});
    const Lines one = Save(single, "one.3do");
    ASSERT_GE(one.size(), 3U);
    EXPECT_EQ(one[one.size() - 3], "HIERARCHY NODES 1");
    EXPECT_EQ(one[one.size() - 2], kColumnLine);
    EXPECT_EQ(one.back(), "0:     0x0    0x1   0     -1      -1      -1        0            0  0  "
                          "0  0.0    0.0  0.0   0.0     0.0    0.0     ONLY");
    EXPECT_EQ(BlankRuns(one.back()), oneMesh);
}

// A model with nothing in it still writes one geoset holding "MESHES 0". It still writes a $$dummy
// root whose child is 1 but whose child count is 0, and its radius is 0.
TEST_F(Writer3DOTest, EmptyModel) {
    const T3DO model;
    const std::string path = dir.File("empty.3do");
    const Lines lines = Save(model, "empty.3do");
    const Lines expected = {
        "# MODEL " + path + " created by TALMEK 0.85 beta",
        "",
        "SECTION: HEADER",
        "",
        "3DO 2.1",
        "",
        "SECTION: MODELRESOURCE",
        "",
        "MATERIALS 0",
        "",
        "SECTION: GEOMETRYDEF",
        "",
        "RADIUS 0",
        "",
        "INSERT OFFSET 0 0 0",
        "",
        "GEOSETS 1",
        "",
        "GEOSET 0",
        "",
        "MESHES 0",
        "",
        "SECTION: HIERARCHYDEF",
        "",
        "HIERARCHY NODES 1",
        kColumnLine,
        "0:     0x0    0x1   -1     -1       1      -1        0            0  0  0  0.0    0.0  "
        "0.0   0.0     0.0    0.0    $$dummy",
    };
    EXPECT_EQ(lines, expected);
}

// The reader does not keep the file's normals (a model read from a file has zero face
// normals), so only a model without normals can give the same bytes again.
TEST_F(Writer3DOTest, ReadsBackAndSavesTheSameBytesAgain) {
    // The model is built without normals, as the comment above explains.
    const auto original = TwoMeshModel(false);
    const std::string path = dir.File("round.3do");
    original->SaveToFile(path);
    const std::string firstBytes = test::ReadBinaryFile(path);

    const auto read = T3DO::CreateFromFile(path, 0);
    // Reading back a file the writer produced must raise no warning.
    EXPECT_EQ(sink.lines.Count(), 0U);
    EXPECT_EQ(read->Mats, original->Mats);
    ASSERT_EQ(read->Meshes().Count(), original->Meshes().Count());
    for (int m = 0; m < original->Meshes().Count(); ++m) {
        const T3DOMesh& a = *original->Meshes().GetItem(m);
        const T3DOMesh& b = *read->Meshes().GetItem(m);
        SCOPED_TRACE(a.name);
        EXPECT_EQ(b.name, a.name);
        ASSERT_EQ(b.GetVXs().Count(), a.GetVXs().Count());
        for (int j = 0; j < a.GetVXs().Count(); ++j) {
            // The vertex tolerance allows for the file's six-decimal text.
            EXPECT_NEAR(b.GetVXs().GetItem(j)->x, a.GetVXs().GetItem(j)->x, 5e-7);
            EXPECT_NEAR(b.GetVXs().GetItem(j)->y, a.GetVXs().GetItem(j)->y, 5e-7);
            EXPECT_NEAR(b.GetVXs().GetItem(j)->z, a.GetVXs().GetItem(j)->z, 5e-7);
        }
        ASSERT_EQ(b.faces().Count(), a.faces().Count());
        for (int f = 0; f < a.faces().Count(); ++f) {
            const T3DOFace& fa = *a.faces().GetItem(f);
            const T3DOFace& fb = *b.faces().GetItem(f);
            EXPECT_EQ(fb.Material, fa.Material);
            EXPECT_EQ(fb.FaceType, fa.FaceType);
            EXPECT_EQ(fb.GeoMode, fa.GeoMode);
            EXPECT_EQ(fb.LightMode, fa.LightMode);
            EXPECT_EQ(fb.TexMode, fa.TexMode);
            EXPECT_FLOAT_EQ(fb.ExtraLight, fa.ExtraLight);
            ASSERT_EQ(fb.Vertices().Count(), fa.Vertices().Count());
            for (int c = 0; c < fa.Vertices().Count(); ++c) {
                EXPECT_EQ(b.GetVXs().IndexOf(fb.Vertices().GetItem(c)),
                          a.GetVXs().IndexOf(fa.Vertices().GetItem(c)));
                // The texture tolerance is looser because pooling can replace a corner's u or v
                // with that of an earlier entry within 0.0001.
                EXPECT_NEAR(fb.TXVertices().GetItem(c)->u, fa.TXVertices().GetItem(c)->u, 0.005);
                EXPECT_NEAR(fb.TXVertices().GetItem(c)->v, fa.TXVertices().GetItem(c)->v, 0.005);
            }
        }
    }
    // The read model has three nodes because the $$dummy root is read back as a node too.
    ASSERT_EQ(read->hnodes().Count(), 3);
    EXPECT_EQ(read->hnodes().GetItem(1)->hnodename, "HEAD");
    EXPECT_EQ(read->hnodes().GetItem(2)->mesh, 1);

    // The file is written to the same path, so its first line, which names the path, matches as
    // well.
    read->SaveToFile(path);
    EXPECT_EQ(test::ReadBinaryFile(path), firstBytes);
}

TEST_F(Writer3DOTest, ReplacesAnExistingFileWholeAndLeavesNothingElse) {
    test::WriteBinaryFile(dir.File("model.3do"), "old model");
    Save(*TwoMeshModel(), "model.3do");
    EXPECT_EQ(T3DO::CreateFromFile(dir.File("model.3do"), 0)->Meshes().Count(), 2);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    // The old contents are replaced and the directory holds no leftover file.
    EXPECT_EQ(names, std::vector<std::string>{"model.3do"});
}

TEST_F(Writer3DOTest, FailureLeavesTheOldFileAsItWas) {
    test::WriteBinaryFile(dir.File("model.3do"), "old model");
    // The existing "model.tmp" must survive a failed save unchanged.
    test::WriteBinaryFile(dir.File("model.tmp"), "someone's file");
    auto model = TwoMeshModel();
    // A corner whose vertex belongs to another mesh cannot be numbered.
    T3DOMesh& body = *model->Meshes().GetItem(1);
    // This corner's vertex belongs to HEAD, so BODY's numbering cannot place it and the save
    // throws.
    body.faces().GetItem(0)->AddVertex(model->Meshes().GetItem(0)->GetVXs().GetItem(3));
    test::ExpectMessage<Exception>([&] { model->SaveToFile(dir.File("model.3do")); },
                                   "Face 0 of mesh 1 uses a vertex of another mesh");
    EXPECT_EQ(test::ReadBinaryFile(dir.File("model.3do")), "old model");
    EXPECT_EQ(test::ReadBinaryFile(dir.File("model.tmp")), "someone's file");
    // Only the two files written before the save remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              2);
}

// What would read back as something else is refused, and the old file stays.
TEST_F(Writer3DOTest, RefusesWhatWouldNotReadBack) {
    test::WriteBinaryFile(dir.File("model.3do"), "old model");
    auto spaced = TwoMeshModel();
    // A blank inside a material name would split it into two words on reading, so the save refuses
    // it.
    spaced->Mats[1] = "BLUE MAT";
    test::ExpectMessage<Exception>(
        [&] { spaced->SaveToFile(dir.File("model.3do")); },
        "Name cannot be written to a 3DO file (it holds a blank, a control character or '#'): "
        "'BLUE MAT'");
    auto hashed = TwoMeshModel();
    hashed->Meshes().GetItem(0)->name = "HEAD#2";
    EXPECT_THROW(hashed->SaveToFile(dir.File("model.3do")), Exception);

    // The 900 corners give a face line of 4520 bytes, over the 4096 limit.
    T3DO manyCorners;
    AddMesh(manyCorners, "M", {{0, 0, 0}},
            {{0, 0, 4, 3, 1, 0, 0, 0, 0, std::vector<Corner>(900, {0, 1, 1})}});
    try {
        manyCorners.SaveToFile(dir.File("model.3do"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // Calling rfind at position 0 checks only that the message starts with this text, since
        // the rest of the line follows.
        EXPECT_EQ(std::string(e.what()).rfind("Line too long for a 3DO file (4520 bytes, at most "
                                              "4096): 0: 0 0x0 4 3 1 0 900 0, 0",
                                              0),
                  0U)
            << e.what();
    }
    EXPECT_EQ(test::ReadBinaryFile(dir.File("model.3do")), "old model");
    // None of the three refusals left a new file; only the old model remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The missing directories are not created, and the failure is reported as an input/output error.
TEST_F(Writer3DOTest, MissingDirectoryIsAnInputOutputError) {
    const std::string path = dir.File("no/such/dir/x.3do");
    EXPECT_THROW(TwoMeshModel()->SaveToFile(path), EInOutError);
    EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
}

// Trace of the pooling: (10,10) becomes entry 0 and (5,5) entry 1. (10.00009,9.99995) is within
// 0.0001 of entry 0 and reuses it. (10.0002,10) is beyond the tolerance and becomes entry 2, even
// though it prints like entry 0. The repeated (5,5) reuses entry 1, (1,20) becomes entry 3, and
// the repeated (10.0002,10) reuses entry 2.
TEST_F(Writer3DOTest, PoolKeepsTheFirstOfNearlyEqualTextureVertices) {
    T3DO model;
    // Within 0.0001 in both u and v: one entry with the first corner's values; just beyond
    // the tolerance: an entry of its own. Bisection finds entries inserted out of order.
    AddMesh(model, "M", {{0, 0, 0}},
            {{0,
              0,
              4,
              3,
              1,
              0,
              0,
              0,
              0,
              {{0, 10, 10},
               {0, 5, 5},
               {0, 10.00009F, 9.99995F},
               {0, 10.0002F, 10},
               {0, 5, 5},
               {0, 1, 20},
               {0, 10.0002F, 10}}}});
    const Lines lines = Save(model);
    const auto at = std::find(lines.begin(), lines.end(), "TEXTURE VERTICES 4");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(Lines(at + 2, at + 6), (Lines{"0: 10 10", "1: 5 5", "2: 10 10", "3: 1 20"}));
    // On the face line each corner is written as "vertex, texture vertex". All corners use vertex
    // 0, so the texture indices alone show the pooling order 0 1 0 2 1 3 2.
    const auto faceLine = std::find(lines.begin(), lines.end(), "FACES 1") + 2;
    EXPECT_EQ(*faceLine, "0: 0 0x0 4 3 1 0 7 0, 0 0, 1 0, 0 0, 2 0, 1 0, 3 0, 2");
}

} // namespace
} // namespace spindrel
