// The node tree's data: the hierarchy as rows, a node's pose and the tracks that drive it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "anim/key_file.h"
#include "model/model3do.h"
#include "scene/node_tree.h"

namespace spindrel {
namespace {

// The samples directory macro is joined straight to "demo/", so its value has to end in a path
// separator for these paths to resolve.
const std::string kDemo = std::string(SPINDREL_SAMPLES_DIR) + "demo/3do/";

// Renders each row as two spaces per depth level, the name, and the mesh text in brackets when
// there is one (a row at depth 2 named HEAD with mesh HEAD gives "    HEAD [HEAD]"), so a whole
// tree compares as one list of strings.
std::vector<std::string> Indented(const TNodeTree& tree) {
    std::vector<std::string> lines;
    for (const TNodeRow& row : tree.Rows()) {
        lines.push_back(std::string(static_cast<std::size_t>(2 * row.depth), ' ') + row.name +
                        (row.mesh.empty() ? "" : " [" + row.mesh + "]"));
    }
    return lines;
}

// The expected rows run depth first: each node comes straight after its parent, followed by all of
// its descendants, before the next sibling.
TEST(NodeTree, ListsTheDemoRobotsHierarchy) {
    const auto model = T3DO::CreateFromFile(kDemo + "robot.3do", 0);
    TNodeTree tree;
    tree.SetModel(model.get());
    const std::vector<std::string> expected = {
        "PELVIS [PELVIS]",           "  TORSO [TORSO]",        "    HEAD [HEAD]",
        "      ANTENNA [ANTENNA]",   "    L_ARM [L_ARM]",       "      L_FOREARM [L_FOREARM]",
        "        L_HAND [L_HAND]",   "    R_ARM [R_ARM]",       "      R_FOREARM [R_FOREARM]",
        "        R_HAND [R_HAND]",   "  L_THIGH [L_THIGH]",    "    L_SHIN [L_SHIN]",
        "      L_FOOT [L_FOOT]",     "  R_THIGH [R_THIGH]",    "    R_SHIN [R_SHIN]",
        "      R_FOOT [R_FOOT]"};
    EXPECT_EQ(Indented(tree), expected);
    // Every node has its row, and a row's parent row is its node's parent.
    for (int node = 0; node < 16; ++node) {
        const int row = tree.RowOfNode(node);
        ASSERT_GE(row, 0);
        const TNodeRow& r = tree.Rows()[static_cast<std::size_t>(row)];
        EXPECT_EQ(r.node, node);
        const int parent = model->hnodes().GetItem(node)->parent;
        EXPECT_EQ(r.parentRow, parent < 0 ? -1 : tree.RowOfNode(parent));
    }
    // Indices past either end give -1 rather than throwing.
    EXPECT_EQ(tree.RowOfNode(16), -1);
    EXPECT_EQ(tree.RowOfNode(-1), -1);

    // A null model is accepted and leaves no rows.
    tree.SetModel(nullptr);
    EXPECT_TRUE(tree.Rows().empty());
}

// Nodes whose parent chain cannot reach a root are shown as roots in node order, while a node that
// hangs under one of them still sits beneath it. Nameless nodes and meshes show as "#" and their
// index, and a mesh index past the list is named as bad.
TEST(NodeTree, ShowsABrokenHierarchyWithoutFollowingIt) {
    T3DO model;
    model.AddMesh(T3DO::NewMesh())->name = "BODY";
    model.AddMesh(T3DO::NewMesh()); // nameless
    // Each call appends one node, so the node's index is the order of the calls, as the comments
    // on the calls number them.
    const auto add = [&model](const char* name, int mesh, int parent) {
        T3DOHNode node;
        node.hnodename = name;
        node.mesh = mesh;
        node.parent = parent;
        model.AddNode(node);
    };
    add("A", 0, 1);   // 0: A and B are each other's parent
    add("B", 7, 0);   // 1: a mesh index past the list
    add("C", 1, 0);   // 2: hangs under a node of the loop
    add("", -1, 99);  // 3: no name, a parent past the list
    add("E", -1, 4);  // 4: its own parent
    TNodeTree tree;
    tree.SetModel(&model);
    const std::vector<std::string> expected = {"A [BODY]", "  C [#1]", "B [bad index 7]", "#3",
                                               "E"};
    EXPECT_EQ(Indented(tree), expected);
}

// Each node is the child of the one before it, so the chain is 200000 levels deep and the last
// row's depth is 199999; a walk that took one stack frame per level could run out of stack here.
TEST(NodeTree, LongChainsAreNoDeeperAStack) {
    T3DO model;
    constexpr int kNodes = 200000;
    for (int i = 0; i < kNodes; ++i) {
        T3DOHNode node;
        node.hnodename = "N";
        node.mesh = -1;
        node.parent = i - 1;
        model.AddNode(node);
    }
    TNodeTree tree;
    tree.SetModel(&model);
    ASSERT_EQ(tree.Rows().size(), static_cast<std::size_t>(kNodes));
    EXPECT_EQ(tree.Rows().back().depth, kNodes - 1);
}

TEST(NodeTree, PoseAtTheFrameAndTheTracksThatDriveANode) {
    const auto model = T3DO::CreateFromFile(kDemo + "robot.3do", 0);
    const auto walk = TKeyFile::CreateFromFile(kDemo + "key/walk.key");
    const auto wave = TKeyFile::CreateFromFile(kDemo + "key/wave.key");
    const int pelvis = model->IndexOfNode("pelvis");
    const int torso = model->IndexOfNode("torso");

    using Lines = std::vector<std::pair<std::string, std::string>>;
    const auto pose = [&model](int node) {
        Lines lines;
        for (const TPoseLine& line : TNodeTree::PoseLines(*model, node)) {
            lines.emplace_back(line.what, line.values);
        }
        return lines;
    };
    // A pose line holds a label and three space-separated numbers, each formatted as TreeNumber
    // formats it.
    EXPECT_EQ(pose(torso), (Lines{{"Offset", "0 0 0.01"},
                                  {"Rotation", "0 0 0"},
                                  {"Pivot", "0 0 0.034"}}));
    // Applying the key changes the model's nodes in place, so the pelvis lines read afterwards
    // show the walk at frame 6.
    walk->ApplyKey(*model, 6);
    EXPECT_EQ(pose(pelvis), (Lines{{"Offset", "0 0 -0.004"},
                                   {"Rotation", "0 -4 0"},
                                   {"Pivot", "0 0 -0.004"}}));
    // Node 16 is past the robot's 16 nodes and gets no lines.
    EXPECT_TRUE(TNodeTree::PoseLines(*model, 16).empty());

    // Each listed animation pairs the name shown in a track line with the animation it belongs to.
    const std::vector<TListedAnimation> listed = {{"walk.key", walk.get()},
                                                  {"wave.key", wave.get()}};
    std::vector<std::string> texts;
    for (const TTrackLine& line : TNodeTree::TrackLines(*model, pelvis, listed)) {
        texts.push_back(line.text);
    }
    ASSERT_FALSE(texts.empty());
    // Walk is listed first, so its track for the pelvis comes first, written as "name: track N, K
    // keys, frames first to last".
    EXPECT_EQ(texts.front(), "walk.key: track 0, 25 keys, frames 0 to 24");
    // The walk leaves the hands alone.
    for (const TTrackLine& line :
         TNodeTree::TrackLines(*model, model->IndexOfNode("l_hand"), listed)) {
        EXPECT_NE(line.animation, "walk.key");
    }
    // A node index of -1 gets no track lines, whatever is listed.
    EXPECT_TRUE(TNodeTree::TrackLines(*model, -1, listed).empty());
}

// Two meshes, and four nodes that carry mesh 0, no mesh, mesh 0 again and mesh 5, which is past
// the list.
TEST(NodeTree, TheNodeThatPlacesAMesh) {
    T3DO model;
    model.AddMesh(T3DO::NewMesh());
    model.AddMesh(T3DO::NewMesh());
    for (const int mesh : {0, -1, 0, 5}) {
        T3DOHNode node;
        node.mesh = mesh;
        node.parent = -1;
        model.AddNode(node);
    }
    // Placement goes in node order, so the later of two carriers places the mesh.
    EXPECT_EQ(TNodeTree::NodeOfMesh(model, 0), 2);
    // No node carries mesh 1.
    EXPECT_EQ(TNodeTree::NodeOfMesh(model, 1), -1);
    EXPECT_EQ(TNodeTree::NodeOfMesh(model, -1), -1);
    EXPECT_EQ(TNodeTree::MeshOfNode(model, 0), 0);
    EXPECT_EQ(TNodeTree::MeshOfNode(model, 1), -1);
    EXPECT_EQ(TNodeTree::MeshOfNode(model, 3), -1); // bad mesh index
    // Node 4 is past the four nodes.
    EXPECT_EQ(TNodeTree::MeshOfNode(model, 4), -1);
}

// Numbers lose trailing zeros and never use an exponent; a value as small as 1e-7 prints as "0",
// and so does negative zero.
TEST(NodeTree, Numbers) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},       {-0.0, "0"},          {15.0, "15"},
        {0.034, "0.034"}, {-1.03530, "-1.0353"}, {1e-7, "0"},
        {-1e-7, "0"},     {2.5e6, "2500000"},   {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-INFINITY, "-inf"}};
    for (const auto& [value, text] : cases) {
        // Streaming the value names the input when a case fails.
        EXPECT_EQ(TreeNumber(value), text) << value;
    }
}

} // namespace
} // namespace spindrel
