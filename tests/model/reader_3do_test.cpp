// The 3DO reader: the format as read, the geoset choice, and how faults inside a file
// become warnings while the model keeps what was read.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/exceptions.h"
#include "base/log.h"
#include "model/model3do.h"
#include "model/reader_3do_corners.h"
#include "support/reader_test_support.h"

namespace spindrel {
namespace {

using test::TTempDir;
using test::WriteText;

// One triangle mesh carried by one node at (1, 2, 3), as the game's tools write it.
const char* const kTriangle = R"(# made by hand
3DO 2.1

SECTION: HEADER
3DO 2.1

SECTION: MODELRESOURCE
MATERIALS 2
0: red.mat
1: Blue.mat

SECTION: GEOMETRYDEF
RADIUS 1.0
INSERT OFFSET 0.0 0.0 0.0
GEOSETS 1
GEOSET 0
MESHES 1
MESH 0
NAME tri_mesh
RADIUS 1.0
GEOMETRYMODE 4
LIGHTINGMODE 3
TEXTUREMODE 3
VERTICES 3
0: 0.0 0.0 0.0 0
1: 1.0 0.0 0.0 0
2: 0.0 1.0 0.0 0
TEXTURE VERTICES 3
0: 0.50 1.50
1: 2.00 3.00
2: 4.25 5.00
VERTEX NORMALS
0: 0.0 0.0 1.0
1: 0.0 0.0 1.0
2: 0.0 0.0 1.0
FACES 1
0: 0 0x0 4 4 2 0.0000 3 0, 0 1, 1 2, 2
FACE NORMALS
0: 0.0 0.0 1.0

SECTION: HIERARCHYDEF
HIERARCHY NODES 1
0: 0x1 0x1 0 -1 -1 -1 0 1.0 2.0 3.0 10.0 20.0 30.0 0.5 0.25 0.125 Tri_Node
)";

std::unique_ptr<T3DO> ReadModel(const std::string& text, int geoset = 0) {
    const TTempDir dir;
    return T3DO::CreateFromFile(WriteText(dir, "model.3do", text), geoset);
}

// Everything the reader fills, as text, so that two readings can be compared whole.
std::string Describe(const T3DO& model) {
    std::ostringstream out;
    for (const auto& mat : model.Mats) {
        out << "mat " << mat << "\n";
    }
    for (const T3DOMesh* mesh : model.Meshes()) {
        out << "mesh " << mesh->name << "\n";
        for (const TVertex* v : mesh->GetVXs()) {
            out << " v " << v->x << " " << v->y << " " << v->z << " placed " << v->px << " "
                << v->py << " " << v->pz << "\n";
        }
        for (const T3DOFace* f : mesh->faces()) {
            out << " f " << f->Material << " " << f->FaceType << " " << f->GeoMode << " "
                << f->LightMode << " " << f->TexMode << " " << f->ExtraLight;
            for (int c = 0; c < f->Vertices().Count(); ++c) {
                out << " [" << mesh->GetVXs().IndexOf(f->Vertices().GetItem(c)) << " "
                    << f->TXVertices().GetItem(c)->u << " " << f->TXVertices().GetItem(c)->v << "]";
            }
            out << "\n";
        }
    }
    for (const T3DOHNode* n : model.hnodes()) {
        out << "node " << n->hnodename << " " << n->mesh << " " << n->parent << " " << n->x << " "
            << n->y << " " << n->z << " " << n->pitch << " " << n->yaw << " " << n->roll << " "
            << n->pivotx << " " << n->pivoty << " " << n->pivotz << "\n";
    }
    return out.str();
}

// The text with `from` replaced by `to` (which must occur).
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(Reader3DO, ReadsMaterialsMeshFacesAndNodes) {
    const TScopedRecordingSink log;
    const auto model = ReadModel(kTriangle);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(model->Mats, (std::vector<std::string>{"RED.MAT", "BLUE.MAT"}));
    ASSERT_EQ(model->Meshes().Count(), 1);
    const T3DOMesh& mesh = *model->Meshes().GetItem(0);
    EXPECT_EQ(mesh.name, "TRI_MESH");
    ASSERT_EQ(mesh.GetVXs().Count(), 3);
    EXPECT_EQ(mesh.GetVXs().GetItem(1)->x, 1.0);
    EXPECT_EQ(mesh.GetVXs().GetItem(2)->y, 1.0);

    ASSERT_EQ(mesh.faces().Count(), 1);
    const T3DOFace& face = *mesh.faces().GetItem(0);
    EXPECT_EQ(face.Material, 0);
    EXPECT_EQ(face.FaceType, 0U);
    EXPECT_EQ(face.GeoMode, 4);
    EXPECT_EQ(face.LightMode, 4);
    EXPECT_EQ(face.TexMode, 2);
    EXPECT_EQ(face.ExtraLight, 0.0F);
    ASSERT_EQ(face.Vertices().Count(), 3);
    const float u[] = {0.5F, 2.0F, 4.25F};
    const float v[] = {1.5F, 3.0F, 5.0F};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(face.Vertices().GetItem(c), mesh.GetVXs().GetItem(c)) << c;
        EXPECT_EQ(face.TXVertices().GetItem(c)->u, u[c]) << c;
        EXPECT_EQ(face.TXVertices().GetItem(c)->v, v[c]) << c;
    }

    ASSERT_EQ(model->hnodes().Count(), 1);
    const T3DOHNode& node = *model->hnodes().GetItem(0);
    EXPECT_EQ(node.hnodename, "TRI_NODE");
    EXPECT_EQ(node.mesh, 0);
    EXPECT_EQ(node.parent, -1);
    EXPECT_EQ(node.x, 1.0);
    EXPECT_EQ(node.z, 3.0);
    EXPECT_EQ(node.roll, 30.0);
    EXPECT_EQ(node.pivotz, 0.125);
    // Read models come back in their default pose, placed.
    EXPECT_EQ(node.offyaw, 20.0);
    EXPECT_EQ(model->IndexOfNode("tri_node"), 0);
    EXPECT_NE(mesh.GetVXs().GetItem(0)->px, 0.0);
}

TEST(Reader3DO, LowerCaseCommentsAndBlankLinesReadTheSame) {
    std::string varied;
    std::istringstream lines(kTriangle);
    for (std::string line; std::getline(lines, line);) {
        for (char& c : line) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // Indented, commented, CR LF line ends, a blank and a comment line between items.
        varied += "\t " + line + "  # note: SECTION: X\r\n\n   # only a comment\r\n";
    }
    const TScopedRecordingSink log;
    EXPECT_EQ(Describe(*ReadModel(varied)), Describe(*ReadModel(kTriangle)));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Reader3DO, SectionsInAnyOrderAndRepeated) {
    const std::string text =
        std::string(kTriangle).substr(std::string(kTriangle).find("SECTION: HIERARCHYDEF")) +
        "SECTION: MODELRESOURCE\nMATERIALS 1\n0: extra.mat\nEND\n" +
        "SECTION: UNKNOWN\nMATERIALS 5\n" + kTriangle;
    const auto model = ReadModel(text);
    EXPECT_EQ(model->Mats, (std::vector<std::string>{"EXTRA.MAT", "RED.MAT", "BLUE.MAT"}));
    EXPECT_EQ(model->hnodes().Count(), 2);
    EXPECT_EQ(model->Meshes().Count(), 1);
}

TEST(Reader3DO, FaceFields) {
    struct Case {
        const char* line;
        std::uint32_t type;
        std::int32_t material;
        float extraLight;
        float u2; // texture u of the third corner
    };
    const Case cases[] = {
        {"0: 1 0x1A 4 4 2 0.5 3 0, 0 1, 1 2, 2", 26, 1, 0.5F, 4.25F},
        {"0: 1 0X1a 4 4 2 0.5 3 0, 0 1, 1 2, 2", 26, 1, 0.5F, 4.25F},
        {"0: 1 40 4 4 2 0.5 3 0, 0 1, 1 2, 2", 64, 1, 0.5F, 4.25F},
        // Lenient words: a bad material or light reads as what the conversion gives.
        {"0: x 0x2 4 4 2 bad 3 0, 0 1, 1 2, 2", 2, 0, 0.0F, 4.25F},
        // A texture vertex the mesh does not have leaves that corner at (0, 0), unreported.
        {"0: 0 0 4 4 2 0 3 0, 0 1, 1 2, 7", 0, 0, 0.0F, 0.0F},
        // Blanks around the comma are free.
        {"0: 0 0 4 4 2 0 3 0 ,0  1 , 1 2,2", 0, 0, 0.0F, 4.25F},
    };
    for (const Case& c : cases) {
        const TScopedRecordingSink log;
        const auto model =
            ReadModel(Replaced(kTriangle, "0: 0 0x0 4 4 2 0.0000 3 0, 0 1, 1 2, 2", c.line));
        const T3DOFace& face = *model->Meshes().GetItem(0)->faces().GetItem(0);
        EXPECT_EQ(face.FaceType, c.type) << c.line;
        EXPECT_EQ(face.Material, c.material) << c.line;
        EXPECT_EQ(face.ExtraLight, c.extraLight) << c.line;
        ASSERT_EQ(face.Vertices().Count(), 3) << c.line;
        EXPECT_EQ(face.Vertices().GetItem(2), model->Meshes().GetItem(0)->GetVXs().GetItem(2));
        EXPECT_EQ(face.TXVertices().GetItem(2)->u, c.u2) << c.line;
        EXPECT_TRUE(log.Lines().empty()) << c.line;
    }
}

// Two geosets: the first holds mesh FIRST, the second mesh SECOND.
std::string TwoGeosets(const std::string& geosetsLine) {
    return "SECTION: GEOMETRYDEF\nRADIUS 1\nINSERT OFFSET 0 0 0\n" + geosetsLine +
           "\n"
           "GEOSET 0\nMESHES 1\nMESH 0\nNAME first\nVERTICES 1\n0: 1 0 0\nTEXTURE VERTICES 0\n"
           "FACES 0\n"
           "GEOSET 1\nMESHES 1\nMESH 0\nNAME second\nVERTICES 1\n0: 2 0 0\n"
           "TEXTURE VERTICES 0\nFACES 0\n"
           "SECTION: HIERARCHYDEF\nHIERARCHY NODES 1\n0: 0 0 0 0 -1 -1 -1 0 0 0 0 0 0 0 0 0 0 "
           "root\n";
}

TEST(Reader3DO, GeosetChoice) {
    struct Case {
        const char* geosetsLine;
        int geoset;
        const char* mesh; // empty: no mesh
        const char* warning;
    };
    const Case cases[] = {
        {"GEOSETS 2", 0, "FIRST", nullptr},
        {"GEOSETS 2", 1, "SECOND", nullptr},
        {"GEOSETS 2", 5, "SECOND", nullptr}, // lowered to the last geoset
        {"GEOSETS 0", 0, "", "Warning: 3DO Mesh Index is out of bounds: 0"},
        {"geosets 2 # lod", 1, "SECOND", nullptr},
        // Without its keyword the count is 0, as if the file had no geoset.
        {"LODS 2", 0, "", "Warning: 3DO Mesh Index is out of bounds: 0"},
        // The least count: lowering the geoset to count - 1 must not overflow.
        {"GEOSETS -2147483648", 0, "", "Warning: 3DO Mesh Index is out of bounds: 0"},
    };
    for (const Case& c : cases) {
        const TScopedRecordingSink log;
        const auto model = ReadModel(TwoGeosets(c.geosetsLine), c.geoset);
        const std::string name =
            model->Meshes().Count() > 0 ? model->Meshes().GetItem(0)->name : "";
        EXPECT_EQ(name, c.mesh) << c.geosetsLine << " " << c.geoset;
        EXPECT_LE(model->Meshes().Count(), 1);
        // The nodes are read whatever the geometry gave.
        EXPECT_EQ(model->hnodes().Count(), 1);
        if (c.warning == nullptr) {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.warning});
        }
    }
}

TEST(Reader3DO, BadVertexIndexStopsBeforeTheHierarchy) {
    const TScopedRecordingSink log;
    const auto model = ReadModel(Replaced(kTriangle, "0: 0 0x0 4 4 2 0.0000 3 0, 0 1, 1 2, 2",
                                          "0: 0 0 4 4 2 0 3 1, 0 9, 1 2, 2"));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Warning: Vertex Index is out of bounds: 9"});
    ASSERT_EQ(model->Meshes().Count(), 1);
    const T3DOMesh& mesh = *model->Meshes().GetItem(0);
    EXPECT_EQ(mesh.GetVXs().Count(), 3);
    ASSERT_EQ(mesh.faces().Count(), 1);
    const T3DOFace& face = *mesh.faces().GetItem(0);
    ASSERT_EQ(face.Vertices().Count(), 1);
    EXPECT_EQ(face.Vertices().GetItem(0), mesh.GetVXs().GetItem(1));
    EXPECT_EQ(face.TXVertices().GetItem(0)->u, 0.5F);
    EXPECT_EQ(model->hnodes().Count(), 0);
    EXPECT_EQ(mesh.GetVXs().GetItem(1)->px, 0.0); // no node placed it
}

TEST(Reader3DO, MaterialList) {
    struct Case {
        const char* resource;
        std::vector<std::string> mats;
        bool meshRead;
        const char* warning;
    };
    const Case cases[] = {
        {"MATERIALS 3\n0: a.mat\nEND\n2: c.mat\n", {"A.MAT"}, true, nullptr},
        {"MATERIALS 3\n0: a.mat\nEND X\n2: c.mat\n", {"A.MAT"}, true, nullptr},
        // A count beyond the list stops at the next section, which is still read.
        {"MATERIALS 5\n0: a.mat\n1: b.mat\n", {"A.MAT", "B.MAT"}, true, nullptr},
        {"MATERIALS 1\n0: a.mat\n1: b.mat\n", {"A.MAT"}, true, nullptr},
        // "%10d:%15s" fuses index and name when the name fills its field.
        {"MATERIALS 2\n0:abcdefghijklmno.mat\n         1:      short.mat\n",
         {"ABCDEFGHIJKLMNO.MAT", "SHORT.MAT"},
         true,
         nullptr},
        {"MATERIALS many\n0: a.mat\n", {}, false, "Warning: 'MANY' is not a valid integer value"},
        {"MATERIALS\n0: a.mat\n", {}, false, "Warning: '' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        const TScopedRecordingSink log;
        const std::string text =
            std::string("SECTION: MODELRESOURCE\n") + c.resource +
            std::string(kTriangle).substr(std::string(kTriangle).find("SECTION: GEOMETRYDEF"));
        const auto model = ReadModel(text);
        EXPECT_EQ(model->Mats, c.mats) << c.resource;
        EXPECT_EQ(model->Meshes().Count(), c.meshRead ? 1 : 0) << c.resource;
        if (c.warning == nullptr) {
            EXPECT_TRUE(log.Lines().empty()) << c.resource;
        } else {
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.warning}) << c.resource;
        }
    }
}

TEST(Reader3DO, NodeLineWithFewWordsKeepsZeros) {
    const TScopedRecordingSink log;
    const auto model = ReadModel("SECTION: HIERARCHYDEF\nHIERARCHY NODES 2\n"
                                 "0: 0x1 0x1 -1 -1 -1 -1 0 4.5 5.5\n"
                                 "1: 0x1 0x1 -1 0\n");
    ASSERT_EQ(model->hnodes().Count(), 2);
    const T3DOHNode& first = *model->hnodes().GetItem(0);
    EXPECT_EQ(first.mesh, -1);
    EXPECT_EQ(first.x, 4.5);
    EXPECT_EQ(first.y, 5.5);
    EXPECT_EQ(first.z, 0.0);
    EXPECT_EQ(first.hnodename, "");
    const T3DOHNode& second = *model->hnodes().GetItem(1);
    EXPECT_EQ(second.mesh, -1);
    EXPECT_EQ(second.parent, 0);
    EXPECT_EQ(second.x, 0.0);
    EXPECT_TRUE(log.Lines().empty());
}

// Counts that the rest of the file could never hold stop the reading with a warning; the
// model keeps what came before.
TEST(Reader3DO, HostileCountsStopWithAWarning) {
    struct Case {
        std::string from;
        std::string to;
        std::string warning;
        int faces; // of the mesh, -1 when no mesh is read
        int nodes;
    };
    std::string junkLines;
    for (int i = 0; i < 1000; ++i) {
        junkLines += "x\n";
    }
    const Case cases[] = {
        {"VERTICES 3", "VERTICES 2000000000",
         "Warning: VERTICES 2000000000 is more than the rest of the file can hold", 0, 0},
        {"TEXTURE VERTICES 3", "TEXTURE VERTICES 99999",
         "Warning: TEXTURE VERTICES 99999 is more than the rest of the file can hold", 0, 0},
        {"FACES 1", "FACES 2147483647",
         "Warning: FACES 2147483647 is more than the rest of the file can hold", 0, 0},
        {"0.0000 3 0, 0", "0.0000 1000000 0, 0",
         "Warning: Corner count 1000000 is more than the face line can hold", 1, 0},
        {"HIERARCHY NODES 1", "HIERARCHY NODES 123456789",
         "Warning: HIERARCHY NODES 123456789 is more than the rest of the file can hold", 1, 0},
        // Every line would make a node, but a thousand one-letter lines cannot be a thousand
        // nodes of eighteen words: believing them would cost memory far beyond the file's size.
        {"HIERARCHY NODES 1", "HIERARCHY NODES 1000\n" + junkLines,
         "Warning: HIERARCHY NODES 1000 is more than the rest of the file can hold", 1, 0},
    };
    for (const Case& c : cases) {
        const TScopedRecordingSink log;
        const auto model = ReadModel(Replaced(kTriangle, c.from, c.to));
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.warning}) << c.warning;
        ASSERT_EQ(model->Meshes().Count(), 1) << c.warning;
        EXPECT_EQ(model->Meshes().GetItem(0)->faces().Count(), c.faces) << c.warning;
        EXPECT_EQ(model->hnodes().Count(), c.nodes) << c.warning;
    }
}

// Slightly too large counts keep the tolerant reading: the missing items are read from
// whatever lines follow, or are empty past the end of the file.
TEST(Reader3DO, SmallOverrunsReadOn) {
    const TScopedRecordingSink log;
    const auto model = ReadModel(Replaced(kTriangle, "HIERARCHY NODES 1", "HIERARCHY NODES 3"));
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(model->hnodes().Count(), 3);
    EXPECT_EQ(model->hnodes().GetItem(2)->hnodename, "");
    EXPECT_EQ(model->hnodes().GetItem(2)->mesh, 0);
    // Four corners announced, three given: the fourth reads as vertex 0.
    const auto moreCorners = ReadModel(Replaced(kTriangle, "0.0000 3 0, 0", "0.0000 4 0, 0"));
    const T3DOFace& face = *moreCorners->Meshes().GetItem(0)->faces().GetItem(0);
    ASSERT_EQ(face.Vertices().Count(), 4);
    EXPECT_EQ(face.Vertices().GetItem(3), moreCorners->Meshes().GetItem(0)->GetVXs().GetItem(0));
}

TEST(Reader3DO, AnyCutOfTheFileReadsWithoutFailing) {
    const std::string text = kTriangle;
    for (std::size_t size = 0; size <= text.size(); ++size) {
        const TScopedRecordingSink log;
        const auto model = ReadModel(text.substr(0, size));
        ASSERT_NE(model, nullptr);
        EXPECT_LE(log.Lines().size(), 2U) << size;
    }
}

// Whether the text was a model at all: any section only a 3DO file has. The reader gives a
// model for any text, so its callers tell a foreign file by this.
TEST(Reader3DO, FoundSections) {
    const struct {
        const char* text;
        bool found;
    } cases[] = {
        {kTriangle, true},
        {"SECTION: MODELRESOURCE\nMATERIALS 0\n", true},
        {"section: hierarchydef\nhierarchy nodes 0\n", true},
        {"SECTION: GEOMETRYDEF\nRADIUS 1\n", true},
        {"", false},
        {"\x89PNG\r\n\x1a\n", false},
        {"SECTION: HEADER\n3DO 2.1\n", false},               // a header alone: any format's
        {"SECTION: HEADER\nFRAMES 4\nSECTION: KEYFRAME\nNODES 0\n", false}, // a KEY file
        {"MATERIALS 1\n0: a.mat\n", false},                  // items outside any section
        {"SECTION: OTHER\nx\n", false},
        {"SECTION: MODELRESOURCE\n", false}, // its only line, so never read
    };
    for (const auto& c : cases) {
        const TScopedRecordingSink log;
        EXPECT_EQ(ReadModel(c.text)->FoundSections(), c.found) << c.text;
    }
    EXPECT_FALSE(T3DO().FoundSections());
}

TEST(Reader3DO, MissingFileThrows) {
    const test::TLookupGuard lookup;
    const TTempDir dir;
    ProjectDir = dir.Dir();
    const TScopedRecordingSink log;
    EXPECT_THROW(T3DO::CreateFromFile(dir.File("none.3do"), 0), EInOutError);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_THROW(T3DO::CreateFromFile("none.3do", 0), Exception);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Warning: Can't find file anywhere: none.3do"});
}

TEST(ReadToComma, Positions) {
    struct Case {
        const char* line;
        int position;
        const char* text;
        int next;
    };
    const Case cases[] = {
        {"3 0, 1 2", 2, "0", 5}, {"3 0, 1 2", 5, "1 2", 9}, {"3 0, 1 2", 9, "", 9},
        {"a,b", 1, "a", 3},      {" ,", 1, "", 3},          {"abc", 0, "abc", 4},
    };
    for (const Case& c : cases) {
        std::string text = "junk";
        EXPECT_EQ(ReadToComma(c.line, c.position, text), c.next) << c.line << " " << c.position;
        EXPECT_EQ(text, c.text) << c.line << " " << c.position;
    }
}

} // namespace
} // namespace spindrel
