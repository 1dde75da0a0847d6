// Sampling a track at a frame and posing a model with an animation.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "anim/key_file.h"
#include "model/model3do.h"

namespace spindrel {
namespace {

// One keyframe for AddKeys: value and change fill both the position and the orientation channels,
// so one test row checks both at once.
struct TKey {
    std::int32_t frame;
    std::uint32_t flags;
    double value;  // x and pitch
    double change; // dx and dpitch
};

// Appends each key in order. Yaw gets twice the value and change so that yaw can be told apart
// from pitch. y, z and roll keep the entry's defaults.
void AddKeys(TKEYNode& track, std::initializer_list<TKey> keys) {
    for (const TKey& k : keys) {
        TKEYEntry& e = *track.AddEntry();
        e.frame = k.frame;
        e.flags = k.flags;
        e.x = k.value;
        e.dx = k.change;
        e.pitch = k.value;
        e.dpitch = k.change;
        e.yaw = 2 * k.value;
        e.dyaw = 2 * k.change;
    }
}

TEST(KeyGetFrame, LinearRunFromTheLastKey) {
    // A value no key can produce, marking the outputs that GetFrame left alone.
    constexpr double kUntouched = -999.0;
    struct Case {
        const char* what;
        std::initializer_list<TKey> keys;
        std::int32_t frame;
        double x;
        double pitch;
    };
    // Worked: "between keys" runs on from the frame-0 key as 0 + 2 * 4 = 8. "Keys of each kind" at
    // frame 6 takes x from the frame-4 position key (30 + 0 * 2 = 30) and pitch from the frame-2
    // orientation key (20 + 1 * 4 = 24). "Far frames" spans 4294967295 frames, a difference that
    // fits in no int32.
    const Case cases[] = {
        {"between keys: run on from the first", {{0, 3, 0, 2}, {10, 3, 100, 1}}, 4, 8, 8},
        {"at a key: its own values", {{0, 3, 0, 2}, {10, 3, 100, 1}}, 10, 100, 100},
        {"past the last key", {{0, 3, 0, 2}, {10, 3, 100, 1}}, 15, 105, 105},
        {"before the first key", {{5, 3, 50, 1}}, 4, kUntouched, kUntouched},
        {"negative frame", {{0, 3, 50, 1}}, -1, kUntouched, kUntouched},
        {"same frame twice: the first", {{0, 3, 1, 0}, {0, 3, 2, 0}}, 0, 1, 1},
        {"same frame twice, later frame: the last", {{0, 3, 1, 0}, {0, 3, 2, 0}}, 3, 2, 2},
        {"position keys only", {{0, 1, 7, 1}}, 2, 9, kUntouched},
        {"orientation keys only", {{0, 2, 7, 1}}, 2, kUntouched, 9},
        {"keys of each kind", {{0, 1, 10, 1}, {2, 2, 20, 1}, {4, 1, 30, 0}}, 6, 30, 24},
        {"flags of other bits", {{0, 4, 10, 1}}, 2, kUntouched, kUntouched},
        {"no entries", {}, 0, kUntouched, kUntouched},
        // No wrapping into a range and no overflow of the frame difference.
        {"far frames", {{-2147483647 - 1, 2, 0, 1}}, 2147483647, kUntouched, 4294967295.0},
    };
    for (const Case& c : cases) {
        TKEYNode track;
        AddKeys(track, c.keys);
        double x = kUntouched, y = kUntouched, z = kUntouched;
        double pitch = kUntouched, yaw = kUntouched, roll = kUntouched;
        track.GetFrame(c.frame, x, y, z, pitch, yaw, roll);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(pitch, c.pitch) << c.what;
        // Yaw keys carry twice the pitch values, so a driven yaw is exactly 2 * pitch.
        EXPECT_EQ(yaw, c.pitch == kUntouched ? kUntouched : 2 * c.pitch) << c.what;
        // y and roll are not keyed with distinct values here, so the test checks only that they
        // were written together with x and pitch.
        EXPECT_EQ(y == kUntouched, x == kUntouched) << c.what;
        EXPECT_EQ(roll == kUntouched, pitch == kUntouched) << c.what;
    }
}

// A model of four nodes, each carrying its own one-vertex mesh at (1, 0, 0): ROOT at the
// origin, Arm and ARM (one name twice) hanging from it at (0, 10, 0), and LEG.
std::unique_ptr<T3DO> MakeModel() {
    auto model = std::make_unique<T3DO>();
    const char* names[] = {"ROOT", "Arm", "ARM", "LEG"};
    for (int i = 0; i < 4; ++i) {
        T3DOMesh* mesh = model->AddMesh(T3DO::NewMesh());
        mesh->AddVertex(1, 0, 0);
        T3DOHNode node;
        node.hnodename = names[i];
        node.mesh = i;
        node.parent = i == 0 ? -1 : 0;
        node.y = i == 0 ? 0 : 10;
        node.pitch = 5;
        model->AddNode(node);
    }
    // The tests read the off* fields and the placed vertices, so the default pose is copied into
    // the offsets and the meshes are placed before any animation runs.
    model->SetDefaultOffsets();
    model->OffsetMeshes();
    return model;
}

// One key at frame 0 with flags 3 (position and orientation): x 100, the given yaw, and a yaw
// change of 1. At frame 0 the yaw is exactly `yaw`; at frame 7 it is yaw + 7.
TKEYNode& AddTrack(TKeyFile& key, const std::string& name, double yaw) {
    TKEYNode& track = *key.AddNode();
    track.meshname = name;
    TKEYEntry& e = *track.AddEntry();
    e.flags = 3;
    e.x = 100;
    e.yaw = yaw;
    e.dyaw = 1;
    return track;
}

// Names match in any letter case, and each track claims the next unclaimed node of its name. The
// first "arm" takes Arm, the second takes ARM, the third finds none, and NECK matches no node.
TEST(KeyApplyKey, TracksClaimNodesByNameInTurn) {
    auto model = MakeModel();
    TKeyFile key;
    AddTrack(key, "arm", 90);
    AddTrack(key, "arm", 45);
    AddTrack(key, "arm", 30); // no third ARM: drives nothing
    AddTrack(key, "NECK", 30);
    key.ApplyKey(*model, 0);
    const T3DOHNodes& n = model->hnodes();
    EXPECT_EQ(n.GetItem(0)->offyaw, 0.0);
    EXPECT_EQ(n.GetItem(1)->offyaw, 90.0);
    EXPECT_EQ(n.GetItem(2)->offyaw, 45.0);
    EXPECT_EQ(n.GetItem(3)->offyaw, 0.0);
    // Driven nodes take the position keys too; pitch comes from the track (0), not the model.
    EXPECT_EQ(n.GetItem(1)->offx, 100.0);
    // y is 0 in the track, so the node's own 10 is replaced rather than kept; the undriven LEG
    // keeps 10 and its pitch of 5.
    EXPECT_EQ(n.GetItem(1)->offy, 0.0);
    EXPECT_EQ(n.GetItem(1)->offpitch, 0.0);
    EXPECT_EQ(n.GetItem(3)->offy, 10.0);
    EXPECT_EQ(n.GetItem(3)->offpitch, 5.0);
    // The meshes are placed with the pose: Arm's vertex (1, 0, 0) turned by yaw 90 to
    // (0, 1, 0), then moved to (100, 1, 0) in ROOT's frame.
    const TVertex& v = *model->Meshes().GetItem(1)->GetVXs().GetItem(0);
    // ROOT keeps its pitch of 5 degrees, which tips (100, 1, 0) to (100, cos 5°, sin 5°) in model
    // space.
    EXPECT_NEAR(v.px, 100.0, 1e-9);
    EXPECT_NEAR(v.py, std::cos(5 * std::numbers::pi / 180), 1e-9);
    EXPECT_NEAR(v.pz, std::sin(5 * std::numbers::pi / 180), 1e-9);
    // The model's own node list is untouched in its default pose.
    EXPECT_EQ(n.GetItem(1)->yaw, 0.0);
    EXPECT_EQ(n.GetItem(1)->y, 10.0);
}

// Applying one animation and then another must equal applying only the second to a fresh model.
// Nodes the second leaves undriven go back to their defaults instead of keeping the first
// animation's pose.
TEST(KeyApplyKey, AnotherAnimationLeavesNoTrace) {
    auto model = MakeModel();
    TKeyFile first;
    AddTrack(first, "root", 90);
    AddTrack(first, "arm", 45);
    AddTrack(first, "leg", 45);
    TKeyFile second;
    AddTrack(second, "LEG", 10);
    // At frame 7 the first animation sets yaws of 97, 52 and 52, all of which the second must
    // clear.
    first.ApplyKey(*model, 7);
    second.ApplyKey(*model, 0);

    auto fresh = MakeModel();
    second.ApplyKey(*fresh, 0);
    for (int i = 0; i < 4; ++i) {
        const T3DOHNode& a = *model->hnodes().GetItem(i);
        const T3DOHNode& b = *fresh->hnodes().GetItem(i);
        EXPECT_EQ(a.offx, b.offx) << i;
        EXPECT_EQ(a.offy, b.offy) << i;
        EXPECT_EQ(a.offpitch, b.offpitch) << i;
        EXPECT_EQ(a.offyaw, b.offyaw) << i;
        const TVertex& va = *model->Meshes().GetItem(i)->GetVXs().GetItem(0);
        const TVertex& vb = *fresh->Meshes().GetItem(i)->GetVXs().GetItem(0);
        EXPECT_EQ(va.px, vb.px) << i;
        EXPECT_EQ(va.py, vb.py) << i;
        EXPECT_EQ(va.pz, vb.pz) << i;
    }
    // The second animation did drive LEG, so the loop above is not comparing two untouched models.
    EXPECT_EQ(model->hnodes().GetItem(3)->offyaw, 10.0);
}

// A node whose mesh index of 9 lies past the four meshes makes ApplyKey pass on the mesh list's
// EListError.
TEST(KeyApplyKey, BrokenHierarchyRaisesTheModelsListError) {
    auto model = MakeModel();
    T3DOHNode bad;
    bad.mesh = 9;
    bad.parent = -1;
    model->AddNode(bad);
    TKeyFile key;
    AddTrack(key, "LEG", 10);
    EXPECT_THROW(key.ApplyKey(*model, 0), EListError);
}

} // namespace
} // namespace spindrel
