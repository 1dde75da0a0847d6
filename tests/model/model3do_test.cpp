/*
 * Tests T3DO's placement of meshes through its node hierarchy, its bounding box, radius, node and
 * material lookup, and how meshes and faces share vertices. Models are built in code, mostly one
 * mesh with one vertex plus a list of nodes. SetDefaultOffsets puts them in their rest pose, and
 * then OffsetMeshes writes placed coordinates px, py, pz beside the model coordinates x, y, z.
 * Placement applies each node's pivot, rotation and position and then walks up its parent chain.
 * Bad mesh or parent indices come out as EListError carrying the list's own message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/exceptions.h"
#include "model/geometry.h"
#include "model/model3do.h"

namespace spindrel {
namespace {

// Plain triple for Node's arguments; as angles, x is pitch, y is yaw and z is roll.
struct Vec {
    double x, y, z;
};

// In the cases below, a mesh of -1 means the node carries no mesh and a parent of -1 marks a root.
T3DOHNode Node(int mesh, int parent, Vec position, Vec angles = {}, Vec pivot = {}) {
    T3DOHNode node;
    node.mesh = mesh;
    node.parent = parent;
    node.x = position.x;
    node.y = position.y;
    node.z = position.z;
    node.pitch = angles.x;
    node.yaw = angles.y;
    node.roll = angles.z;
    node.pivotx = pivot.x;
    node.pivoty = pivot.y;
    node.pivotz = pivot.z;
    return node;
}

// A model of one mesh with one vertex and the given nodes, in its default pose.
std::unique_ptr<T3DO> OneVertexModel(Vec vertex, const std::vector<T3DOHNode>& nodes) {
    auto model = std::make_unique<T3DO>();
    T3DOMesh* mesh = model->AddMesh(T3DO::NewMesh());
    mesh->AddVertex(vertex.x, vertex.y, vertex.z);
    for (const T3DOHNode& node : nodes) {
        model->AddNode(node);
    }
    // OffsetMeshes places from the node's offset fields, as the pose test shows, so this call
    // makes the placement follow each node's own pose.
    model->SetDefaultOffsets();
    return model;
}

// Mesh 0, vertex 0: the one vertex that OneVertexModel makes.
const TVertex& OnlyVertex(const T3DO& model) {
    return *model.Meshes().GetItem(0)->GetVXs().GetItem(0);
}

void ExpectPlaced(const TVertex& v, Vec expected) {
    EXPECT_NEAR(v.px, expected.x, 1e-12);
    EXPECT_NEAR(v.py, expected.y, 1e-12);
    EXPECT_NEAR(v.pz, expected.z, 1e-12);
}

struct PlacementCase {
    const char* what;
    std::vector<T3DOHNode> nodes;
    Vec vertex;
    Vec placed;
};

// Traces: in the second case the pivot (1, 0, 0) moves the origin vertex to (1, 0, 0), yaw 90
// turns it to (0, 1, 0), and the position (1, 2, 3) gives (1, 3, 3). In the fifth, the child's yaw
// takes (1, 0, 0) to (0, 1, 0), then the parent's pitch takes that to (0, 0, 1). For a node that
// is its own parent, its position is added once for itself and once as parent, giving 2. For two
// nodes parenting each other: 1 + 10 + 1 = 12.
const PlacementCase kPlacementCases[] = {
    {"position", {Node(0, -1, {1, 2, 3})}, {1, 0, 0}, {2, 2, 3}},
    {"pivot, then yaw, then position",
     {Node(0, -1, {1, 2, 3}, {0, 90, 0}, {1, 0, 0})},
     {0, 0, 0},
     {1, 3, 3}},
    {"parent turns the child's position",
     {Node(-1, -1, {0, 0, 0}, {0, 90, 0}), Node(0, 0, {0, 1, 0})},
     {0, 0, 0},
     {-1, 0, 0}},
    {"the parent's pivot is not applied",
     {Node(-1, -1, {0, 0, 0}, {0, 90, 0}, {5, 5, 5}), Node(0, 0, {0, 1, 0})},
     {0, 0, 0},
     {-1, 0, 0}},
    {"child rotation acts before the parent's",
     {Node(-1, -1, {0, 0, 0}, {90, 0, 0}), Node(0, 0, {0, 0, 0}, {0, 90, 0})},
     {1, 0, 0},
     {0, 0, 1}},
    {"a mesh carried twice ends where the later node puts it",
     {Node(0, -1, {1, 0, 0}), Node(0, -1, {0, 5, 0})},
     {0, 0, 0},
     {0, 5, 0}},
    // Loops in the parent chain: the walk stops after as many steps as there are nodes.
    {"node that is its own parent", {Node(0, 0, {1, 0, 0})}, {0, 0, 0}, {2, 0, 0}},
    {"two nodes parenting each other",
     {Node(0, 1, {1, 0, 0}), Node(-1, 0, {10, 0, 0})},
     {0, 0, 0},
     {12, 0, 0}},
};

// Each case builds a fresh model, so no placement carries over into the next case.
TEST(OffsetMeshes, PlacesThroughTheHierarchy) {
    for (const PlacementCase& c : kPlacementCases) {
        SCOPED_TRACE(c.what);
        auto model = OneVertexModel(c.vertex, c.nodes);
        model->OffsetMeshes();
        ExpectPlaced(OnlyVertex(*model), c.placed);
        const TVertex& v = OnlyVertex(*model);
        // OffsetMeshes writes only px, py, pz.
        EXPECT_EQ(v.x, c.vertex.x); // model coordinates untouched
        EXPECT_EQ(v.y, c.vertex.y);
        EXPECT_EQ(v.z, c.vertex.z);
    }
}

TEST(OffsetMeshes, RepeatsExactlyAndDefaultOffsetsRestoreThePose) {
    auto model = OneVertexModel({1, 2, 3}, {Node(-1, -1, {4, 5, 6}, {10, 20, 30}),
                                            Node(0, 0, {1, 0, 0}, {40, 50, 60}, {1, 1, 1})});
    // A second placement gives bit-identical results, so placements do not build up across calls.
    model->OffsetMeshes();
    const TVertex first = OnlyVertex(*model);
    model->OffsetMeshes();
    EXPECT_EQ(OnlyVertex(*model).px, first.px);
    EXPECT_EQ(OnlyVertex(*model).py, first.py);
    EXPECT_EQ(OnlyVertex(*model).pz, first.pz);

    T3DOHNode* posed = model->hnodes().GetItem(0);
    // Changing the offset fields, not the pose, is what moves the mesh. SetDefaultOffsets then
    // copies the pose back, and the first placement returns exactly.
    posed->offyaw = 77;
    posed->offx = -3;
    model->OffsetMeshes();
    EXPECT_NE(OnlyVertex(*model).px, first.px);
    model->SetDefaultOffsets();
    model->OffsetMeshes();
    EXPECT_EQ(OnlyVertex(*model).px, first.px);
    EXPECT_EQ(OnlyVertex(*model).py, first.py);
    EXPECT_EQ(OnlyVertex(*model).pz, first.pz);
}

TEST(OffsetMeshes, BadIndicesRaiseTheListErrors) {
    struct Case {
        std::vector<T3DOHNode> nodes;
        std::string message;
    };
    // Each message names the list that was indexed: a bad mesh index fails on the mesh list, a bad
    // parent on the node list. Negative values other than -1, such as -2 and -5, are out of bounds
    // as well.
    const Case cases[] = {
        {{Node(1, -1, {0, 0, 0})}, "3DO Mesh Index is out of bounds: 1"},
        {{Node(-2, -1, {0, 0, 0})}, "3DO Mesh Index is out of bounds: -2"},
        {{Node(0, 3, {0, 0, 0})}, "3DO Node Index is out of bounds: 3"},
        {{Node(0, -1, {0, 0, 0}), Node(-1, -5, {0, 0, 0}), Node(0, 1, {0, 0, 0})},
         "3DO Node Index is out of bounds: -5"},
    };
    for (const Case& c : cases) {
        auto model = OneVertexModel({0, 0, 0}, c.nodes);
        try {
            model->OffsetMeshes();
            // Reached only if OffsetMeshes returns normally.
            ADD_FAILURE() << "no error, expected " << c.message;
        } catch (const EListError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(OffsetMeshes, AFailureLeavesWhatWasPlacedBeforeIt) {
    // Node 0 places the mesh; node 1's mesh index is bad; node 2, never reached, would move
    // the mesh again.
    auto badMesh = OneVertexModel(
        {0, 0, 0}, {Node(0, -1, {1, 0, 0}), Node(7, -1, {0, 0, 0}), Node(0, -1, {0, 5, 0})});
    EXPECT_THROW(badMesh->OffsetMeshes(), EListError);
    // Node 0 put the mesh at (1, 0, 0) before node 1 threw, and that placement stays.
    ExpectPlaced(OnlyVertex(*badMesh), {1, 0, 0});

    // Node 2 places the mesh anew and gets through its parent (node 1) before node 1's
    // bad parent link stops it.
    auto badParent = OneVertexModel(
        {0, 0, 0}, {Node(0, -1, {1, 0, 0}), Node(-1, 9, {10, 0, 0}), Node(0, 1, {0, 2, 0})});
    EXPECT_THROW(badParent->OffsetMeshes(), EListError);
    // Node 2's (0, 2, 0) plus node 1's (10, 0, 0) gives (10, 2, 0). Node 0's earlier (1, 0, 0) is
    // replaced, not added.
    ExpectPlaced(OnlyVertex(*badParent), {10, 2, 0});

    // A mesh without vertices still has its bad parent link reported.
    T3DO empty;
    // With no vertices to move, only the parent walk can fail.
    empty.AddMesh(T3DO::NewMesh());
    empty.AddNode(Node(0, 4, {0, 0, 0}));
    try {
        empty.OffsetMeshes();
        ADD_FAILURE() << "no error for the bad parent";
    } catch (const EListError& e) {
        EXPECT_EQ(std::string(e.what()), "3DO Node Index is out of bounds: 4");
    }
}

// A large mesh under a very deep chain is carried through one composed transform; it must
// land where level-by-level placement puts it, and a bad link must still raise after the
// levels below it.
TEST(OffsetMeshes, DeepChainsUnderLargeMeshesPlaceTheSame) {
    // Placing level by level would take 4000 × 5000 = 20 million vertex transforms.
    constexpr int kDepth = 4000;
    constexpr int kVertices = 5000;
    // Node 0 carries the mesh and node i hangs from node i + 1, each with its own pose.
    const auto pose = [](int i) {
        // Only node 0 carries the mesh. Positions and angles cycle through small moduli, so
        // neighbouring levels differ, and every pivot is zero.
        return Node(i == 0 ? 0 : -1, i + 1, {0.5 * (i % 3), 0.25 * (i % 5), -0.5 * (i % 2)},
                    {double(i % 7), double(i % 11) - 5.0, double(i % 13)});
    };
    // Level by level, as the placement of a small mesh does it.
    const auto expected = [&](Vec v, int levels) {
        // Applies level i's rotation and then adds its position, from node 0 up to the root, the
        // order the placement cases above show.
        TVector3 p{v.x, v.y, v.z};
        for (int i = 0; i < levels; ++i) {
            const T3DOHNode node = pose(i);
            TMatrix3 m;
            RotationMatrix(m, node.pitch, node.yaw, node.roll);
            TransformVector(m, p.x, p.y, p.z);
            p = {p.x + node.x, p.y + node.y, p.z + node.z};
        }
        return p;
    };
    for (const bool badRoot : {false, true}) {
        auto model = std::make_unique<T3DO>();
        T3DOMesh* mesh = model->AddMesh(T3DO::NewMesh());
        for (int i = 0; i < kVertices; ++i) {
            mesh->AddVertex(i, 1.0, 2.0);
        }
        for (int i = 0; i < kDepth; ++i) {
            T3DOHNode node = pose(i);
            // The last node either ends the chain with -1 or points at kDepth, one past the end of
            // the list.
            node.parent = i + 1 < kDepth ? i + 1 : (badRoot ? kDepth : -1);
            model->AddNode(node);
        }
        model->SetDefaultOffsets();
        if (badRoot) {
            // Even when it throws, the vertices must already hold the full placement through all
            // kDepth levels, as the checks below require.
            EXPECT_THROW(model->OffsetMeshes(), EListError);
        } else {
            model->OffsetMeshes();
        }
        // The first, second and last vertices are checked at 1e-6, since one composed transform
        // and 4000 separate steps need not round alike.
        for (const int i : {0, 1, kVertices - 1}) {
            const TVector3 want = expected({double(i), 1.0, 2.0}, kDepth);
            const TVertex& got = *mesh->GetVXs().GetItem(i);
            EXPECT_NEAR(got.px, want.x, 1e-6) << i;
            EXPECT_NEAR(got.py, want.y, 1e-6) << i;
            EXPECT_NEAR(got.pz, want.z, 1e-6) << i;
        }
    }
}

TEST(BoundingBox, SpansThePlacedCoordinates) {
    auto model = OneVertexModel({1, 2, 3}, {Node(0, -1, {0, 0, 0})});
    model->Meshes().GetItem(0)->AddVertex(-4, 7, 0.5);
    T3DOMesh* uncarried = model->AddMesh(T3DO::NewMesh());
    uncarried->AddVertex(100, 100, 100); // placed nowhere, so it counts at the origin
    model->OffsetMeshes();
    const TBox box = model->GetBBox();
    // The box spans placed coordinates: (1, 2, 3), (-4, 7, 0.5) and the uncarried vertex at the
    // origin give x from -4 to 1, y from 0 to 7, and z from 0 to 3.
    EXPECT_EQ(box.x1, -4.0F);
    EXPECT_EQ(box.x2, 1.0F);
    EXPECT_EQ(box.y1, 0.0F);
    EXPECT_EQ(box.y2, 7.0F);
    EXPECT_EQ(box.z1, 0.0F);
    EXPECT_EQ(box.z2, 3.0F);
}

TEST(BoundingBox, IsAllZeroWithoutVerticesOrBeyondTheStartValue) {
    const auto isZero = [](const TBox& b) {
        return b.x1 == 0 && b.x2 == 0 && b.y1 == 0 && b.y2 == 0 && b.z1 == 0 && b.z2 == 0;
    };
    // A model with no meshes and a mesh with no vertices both give all zeros.
    EXPECT_TRUE(isZero(T3DO().GetBBox()));

    T3DO emptyMesh;
    emptyMesh.AddMesh(T3DO::NewMesh());
    EXPECT_TRUE(isZero(emptyMesh.GetBBox()));

    auto far = OneVertexModel({99999, 1, 1}, {Node(0, -1, {0, 0, 0})});
    far->OffsetMeshes();
    // The vertex at x = 99999 leaves every bound at zero, including y and z, where it sits at 1.
    EXPECT_TRUE(isZero(far->GetBBox()));
}

TEST(Model, FindRadiusUsesModelCoordinates) {
    auto model = OneVertexModel({3, 4, 0}, {Node(0, -1, {100, 0, 0})});
    model->OffsetMeshes();
    // The radius comes from model coordinates: (3, 4, 0) is 5 from the origin, whatever the node's
    // offset of 100. A second mesh's (0, 0, -6) raises it to 6, so the largest over all meshes
    // counts.
    EXPECT_DOUBLE_EQ(model->FindRadius(), 5.0);
    model->AddMesh(T3DO::NewMesh())->AddVertex(0, 0, -6);
    EXPECT_DOUBLE_EQ(model->FindRadius(), 6.0);
    // No meshes, or a mesh with no vertices, gives a radius of 0.
    EXPECT_EQ(T3DO().FindRadius(), 0.0);
    EXPECT_EQ(T3DO::NewMesh()->FindRadius(), 0.0);
}

TEST(Model, IndexOfNodeIgnoresAsciiCase) {
    T3DO model;
    for (const char* name : {"ROOT", "K_HEAD", "K_HEAD", "\xC9T\xC9"}) {
        T3DOHNode node;
        node.hnodename = name;
        model.AddNode(node);
    }
    // A duplicated name resolves to its first node, index 1 and not 2. A name that only begins the
    // same, or the empty name, gives -1.
    EXPECT_EQ(model.IndexOfNode("k_head"), 1);
    EXPECT_EQ(model.IndexOfNode("Root"), 0);
    EXPECT_EQ(model.IndexOfNode("K_HEAD2"), -1);
    EXPECT_EQ(model.IndexOfNode(""), -1);
    EXPECT_EQ(model.IndexOfNode("\xC9t\xC9"), 3);
    EXPECT_EQ(model.IndexOfNode("\xE9t\xE9"), -1); // only ASCII letters fold
}

TEST(Model, GetMatGivesEmptyOutsideTheList) {
    T3DO model;
    model.Mats = {"A.MAT", "B.MAT"};
    EXPECT_EQ(model.GetMat(0), "A.MAT");
    EXPECT_EQ(model.GetMat(1), "B.MAT");
    // Indices before the start or past the end give an empty string instead of raising.
    EXPECT_EQ(model.GetMat(-1), "");
    EXPECT_EQ(model.GetMat(2), "");
}

TEST(Model, MeshesShareTheirVertexListWithTheirFaces) {
    T3DO model;
    T3DOMesh* mesh = model.AddMesh(T3DO::NewMesh());
    TVertex* a = mesh->AddVertex(1, 0, 0);
    TVertex* b = mesh->AddVertex(0, 1, 0);
    T3DOFace* face = mesh->AddFace(std::make_unique<T3DOFace>());
    face->AddVertex(b);
    face->AddVertex(a);
    // The face list points at its mesh's vertex list, so the face's corners are the mesh's own
    // vertex objects, in the face's own order (b, a).
    EXPECT_EQ(mesh->faces().VXList, &mesh->GetVXs());
    EXPECT_EQ(mesh->faces().GetItem(0), face);
    EXPECT_EQ(mesh->GetVXs().GetItem(0), a);
    EXPECT_EQ(face->Vertices().GetItem(0), b);
    // A new face starts with material 0, type 0 and no extra light.
    EXPECT_EQ(face->Material, 0);
    EXPECT_EQ(face->FaceType, 0U);
    EXPECT_EQ(face->ExtraLight, 0.0F);
}

} // namespace
} // namespace spindrel
