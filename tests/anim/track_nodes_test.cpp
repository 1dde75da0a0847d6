// Which node each track drives: the same rule as the posing, so the viewer's node tree
// names the tracks that really move a node.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/key_file.h"
#include "anim/track_nodes.h"
#include "model/model3do.h"

namespace spindrel {
namespace {

// Builds a model with one node per name, so node i carries names[i]; mesh -1 and parent -1 leave
// each node meshless at the root, so only the names can decide what DrivenNodes returns.
std::unique_ptr<T3DO> ModelWithNodes(const std::vector<std::string>& names) {
    auto model = std::make_unique<T3DO>();
    for (const std::string& name : names) {
        T3DOHNode node;
        node.hnodename = name;
        node.mesh = -1;
        node.parent = -1;
        model->AddNode(node);
    }
    return model;
}

TEST(DrivenNodes, FollowThePosingRule) {
    struct Case {
        const char* what;
        std::vector<std::string> nodes;
        std::vector<std::string> tracks;
        std::vector<int> driven;
    };
    // Each case gives the model's node names, the key file's track names in order, and the node
    // index expected for each track, -1 for none; with nodes ARM, LEG, ARM and two ARM tracks, the
    // first track takes node 0 and the second skips LEG to take node 2.
    const Case cases[] = {
        {"one track a node", {"PELVIS", "TORSO"}, {"TORSO", "PELVIS"}, {1, 0}},
        {"names without regard to case", {"L_Arm"}, {"l_arm"}, {0}},
        {"a name the model lacks", {"PELVIS"}, {"TAIL", "PELVIS"}, {-1, 0}},
        {"second track of a name takes the second node", {"ARM", "LEG", "ARM"},
         {"ARM", "ARM"}, {0, 2}},
        {"more tracks of a name than nodes", {"ARM"}, {"ARM", "ARM"}, {0, -1}},
        {"empty names match an unnamed node", {""}, {""}, {0}},
        {"no tracks", {"PELVIS"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto model = ModelWithNodes(c.nodes);
        TKeyFile key;
        for (const std::string& name : c.tracks) {
            key.AddNode()->meshname = name;
        }
        // The result has one entry per track in track order, so the empty-track case expects an
        // empty vector.
        EXPECT_EQ(DrivenNodes(*model, key), c.driven);
    }
}

} // namespace
} // namespace spindrel
