// Node pivots in the world and points projected into the picture.

#include <gtest/gtest.h>

#include <cmath>

#include "model/model3do.h"
#include "render/node_pivots.h"
#include "render/view_control.h"
#include "support/camera_only.h"

namespace spindrel {
namespace {

using test::TCameraOnly;

// A node carrying a mesh of one vertex at minus its pivot: placement puts that vertex
// exactly where the node turns.
void AddNode(T3DO& model, const char* name, int parent, TVector3 at, TVector3 angles,
             TVector3 pivot) {
    // Each call adds one mesh and one node, so node i always carries mesh i; the pivot test
    // depends on this when it uses a pivot's node index to find its mesh.
    T3DOMesh* mesh = model.AddMesh(T3DO::NewMesh());
    mesh->AddVertex(-pivot.x, -pivot.y, -pivot.z);
    T3DOHNode node;
    node.hnodename = name;
    node.mesh = model.Meshes().Count() - 1;
    node.parent = parent;
    node.offx = at.x;
    node.offy = at.y;
    node.offz = at.z;
    node.offpitch = angles.x;
    node.offyaw = angles.y;
    node.offroll = angles.z;
    node.pivotx = pivot.x;
    node.pivoty = pivot.y;
    node.pivotz = pivot.z;
    model.AddNode(node);
}

// ROOT has ARM and LEG beneath it, and ARM has HAND, so pivots are checked at depths one to three,
// each with non-zero offsets, angles and pivots except LEG.
TEST(NodePivots, LieWherePlacementTurnsEachNodesMesh) {
    T3DO model;
    AddNode(model, "ROOT", -1, {1, 2, 3}, {10, 20, 30}, {0.5, 0, 0});
    AddNode(model, "ARM", 0, {0, 0, 2}, {45, 0, 15}, {0, 0.25, -1});
    AddNode(model, "HAND", 1, {0.5, -1, 0}, {0, 90, 0}, {0.1, 0.2, 0.3});
    AddNode(model, "LEG", 0, {-1, 0, -2}, {0, 0, 0}, {0, 0, 0});
    // OffsetMeshes fills each vertex's placed px, py, pz, which the loop below compares against;
    // before this call those fields would not reflect placement.
    model.OffsetMeshes();
    const std::vector<TNodePivot> pivots = NodePivots(model);
    ASSERT_EQ(pivots.size(), 4U);
    for (const TNodePivot& pivot : pivots) {
        // The node index doubles as the mesh index, and vertex 0 is the only vertex AddNode gives
        // each mesh.
        const TVertex& placed = *model.Meshes().GetItem(pivot.node)->GetVXs().GetItem(0);
        EXPECT_EQ(pivot.name, model.hnodes().GetItem(pivot.node)->hnodename);
        EXPECT_NEAR(pivot.position.x, placed.px, 1e-9) << pivot.name;
        EXPECT_NEAR(pivot.position.y, placed.py, 1e-9) << pivot.name;
        EXPECT_NEAR(pivot.position.z, placed.pz, 1e-9) << pivot.name;
    }
}

// LOOP_A and LOOP_B name each other as parents, BAD_PARENT names index 99 with only six nodes, and
// UNDER_BAD hangs from BAD_PARENT, so none of them reaches a root.
TEST(NodePivots, NodesOnABrokenOrLoopingChainAreLeftOut) {
    T3DO model;
    AddNode(model, "GOOD", -1, {1, 0, 0}, {}, {});
    AddNode(model, "LOOP_A", 2, {}, {}, {});
    AddNode(model, "LOOP_B", 1, {}, {}, {});
    AddNode(model, "BAD_PARENT", 99, {}, {}, {});
    AddNode(model, "UNDER_BAD", 3, {}, {}, {});
    AddNode(model, "UNDER_GOOD", 0, {0, 1, 0}, {}, {});
    const std::vector<TNodePivot> pivots = NodePivots(model);
    ASSERT_EQ(pivots.size(), 2U);
    // The nodes that survive keep their order in the model.
    EXPECT_EQ(pivots[0].name, "GOOD");
    EXPECT_EQ(pivots[1].name, "UNDER_GOOD");
    // With no angles and no pivots, UNDER_GOOD's (0, 1, 0) is added to GOOD's (1, 0, 0), giving
    // (1, 1, 0).
    EXPECT_DOUBLE_EQ(pivots[1].position.x, 1.0);
    EXPECT_DOUBLE_EQ(pivots[1].position.y, 1.0);
}

TEST(ProjectToPicture, TheFramedCentreIsThePicturesCentreAndTheViewsAxesHoldTheirSides) {
    // Halfway along each axis of the box: x (-1 + 3) / 2 = 1, y 0, z (0 + 2) / 2 = 1, which is the
    // centre below.
    const TBox box{-1, 3, -2, 2, 0, 2};
    const TVector3 centre{1, 0, 1};
    for (const auto& [pitch, yaw] : {std::pair{0.0, 0.0}, {30.0, 60.0}, {-20.0, 200.0}}) {
        TCameraOnly camera;
        camera.FOV = 85.0 * 400.0 / 300.0;
        camera.LookAtThing(box, pitch, yaw, 1.0);
        double x = 0.0;
        double y = 0.0;
        ASSERT_TRUE(ProjectToPicture(camera, 400, 300, centre, x, y));
        // A 400 x 300 picture has its centre at (200, 150).
        EXPECT_NEAR(x, 200.0, 1e-6);
        EXPECT_NEAR(y, 150.0, 1e-6);
        TVector3 right;
        TVector3 up;
        ViewAxes(pitch, yaw, right, up);
        ASSERT_TRUE(ProjectToPicture(
            camera, 400, 300, {centre.x + right.x, centre.y + right.y, centre.z + right.z}, x, y));
        EXPECT_GT(x, 200.0);
        EXPECT_NEAR(y, 150.0, 1e-6);
        ASSERT_TRUE(ProjectToPicture(camera, 400, 300,
                                     {centre.x + up.x, centre.y + up.y, centre.z + up.z}, x, y));
        EXPECT_NEAR(x, 200.0, 1e-6);
        // One step along up lowers y, so picture rows grow downwards.
        EXPECT_LT(y, 150.0);
    }
}

TEST(ProjectToPicture, APointBehindTheCameraOrAPictureOfNoSizeShowsNowhere) {
    TCameraOnly camera;
    camera.FOV = 85.0;
    camera.LookAtThing({-1, 1, -1, 1, -1, 1}, 0.0, 0.0, 1.0); // on +Y, looking to -Y
    double x = -7.0;
    double y = -7.0;
    // The framed camera stands much nearer than y = 10, so this point lies behind it.
    EXPECT_FALSE(ProjectToPicture(camera, 100, 100, {0, 10, 0}, x, y));
    EXPECT_FALSE(ProjectToPicture(camera, 0, 100, {0, 0, 0}, x, y));
    EXPECT_FALSE(ProjectToPicture(camera, 100, 100, {0, NAN, 0}, x, y));
    // A refused point leaves both outputs as they were.
    EXPECT_EQ(x, -7.0);
    EXPECT_EQ(y, -7.0);
}

} // namespace
} // namespace spindrel
