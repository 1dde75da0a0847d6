#include "robot.h"

#include <functional>

#include "shapes.h"

namespace spindrel::samples {

namespace {

const TSkin kPanelSkin{kPanel, 64, true};
const TSkin kStripeSkin{kStripe, 64, true};
const TSkin kCheckSkin{kCheck, 32, true};
const TSkin kFaceSkin{kFace, 64, false};
const TSkin kGlowSkin{kGlow, 64, false};
const TSkin kDarkSkin{kDark, 64, false};

// One part: its node and how to build its mesh in a geoset (0 detailed, 1 plain).
struct TPart {
    TNodeData node;
    std::function<void(TMeshData&, int geoset)> build;
};

// A block centred on the mesh's origin: chamfered in the detailed geoset, plain in the
// other.
std::function<void(TMeshData&, int)> Block(double hx, double hy, double hz, double chamfer,
                                           TSkinChooser skin, double topScale = 1.0) {
    return [=](TMeshData& mesh, int geoset) {
        AddPrism(mesh, ChamferedRect(hx, hy, geoset == 0 ? chamfer : 0.0), topScale, {}, hz, skin);
    };
}

// The head wears the face on its front.
TSkinChooser HeadSkin() {
    return [](TVec normal) { return normal.y > 0.99 ? kFaceSkin : kPanelSkin; };
}

// The antenna: a thin stalk from its node up, with a lamp on top.
void Antenna(TMeshData& mesh, int geoset) {
    AddPrism(mesh, ChamferedRect(0.002, 0.002, 0.0), 1.0, {0, 0, 0.013}, 0.013, Uniform(kDarkSkin));
    if (geoset == 0) {
        AddOctahedron(mesh, {0, 0, 0.033}, 0.008, Uniform(kGlowSkin));
    } else {
        AddPrism(mesh, ChamferedRect(0.005, 0.005, 0.0), 1.0, {0, 0, 0.031}, 0.005,
                 Uniform(kGlowSkin));
    }
}

TNodeData Node(const char* name, int parent, TVec position, TVec pivot, double pitch = 0.0) {
    TNodeData node;
    node.name = name;
    node.parent = parent;
    node.position = position;
    node.pivot = pivot;
    node.pitch = pitch;
    return node;
}

// The parts in hierarchy order: every parent before its children, each limb's chain in
// one run. The robot faces +Y; its left is -X. Limb meshes are modelled around their own
// centre, and the node's pivot hangs them below (or stands them on) their joint.
std::vector<TPart> Parts() {
    enum {
        pelvis,
        torso,
        head,
        antenna,
        lArm,
        lForearm,
        lHand,
        rArm,
        rForearm,
        rHand,
        lThigh,
        lShin,
        lFoot,
        rThigh,
        rShin,
        rFoot
    };
    std::vector<TPart> parts;
    parts.push_back({Node("pelvis", -1, {0, 0, 0}, {0, 0, -0.004}),
                     Block(0.03, 0.02, 0.012, 0.006, Uniform(kPanelSkin))});
    parts.push_back({Node("torso", pelvis, {0, 0, 0.01}, {0, 0, 0.034}),
                     Block(0.035, 0.022, 0.034, 0.008, Uniform(kPanelSkin), 1.2)});
    parts.push_back({Node("head", torso, {0, 0, 0.07}, {0, 0, 0.026}),
                     Block(0.03, 0.025, 0.022, 0.007, HeadSkin())});
    parts.push_back({Node("antenna", head, {0.012, 0, 0.048}, {0, 0, 0}), Antenna});
    for (const double side : {-1.0, 1.0}) {
        const bool left = side < 0;
        const int arm = left ? lArm : rArm;
        const int forearm = left ? lForearm : rForearm;
        parts.push_back(
            {Node(left ? "l_arm" : "r_arm", torso, {side * 0.054, 0, 0.056}, {0, 0, -0.02}),
             Block(0.011, 0.011, 0.02, 0.003, Uniform(kStripeSkin))});
        // The elbows are a little bent at rest.
        parts.push_back(
            {Node(left ? "l_forearm" : "r_forearm", arm, {0, 0, -0.042}, {0, 0, -0.018}, 15.0),
             Block(0.009, 0.009, 0.017, 0.0, Uniform(kCheckSkin))});
        parts.push_back({Node(left ? "l_hand" : "r_hand", forearm, {0, 0, -0.037}, {0, 0, -0.009}),
                         Block(0.011, 0.008, 0.009, 0.003, Uniform(kDarkSkin))});
    }
    for (const double side : {-1.0, 1.0}) {
        const bool left = side < 0;
        const int thigh = left ? lThigh : rThigh;
        const int shin = left ? lShin : rShin;
        parts.push_back(
            {Node(left ? "l_thigh" : "r_thigh", pelvis, {side * 0.018, 0, -0.014}, {0, 0, -0.02}),
             Block(0.013, 0.013, 0.02, 0.004, Uniform(kStripeSkin))});
        parts.push_back({Node(left ? "l_shin" : "r_shin", thigh, {0, 0, -0.042}, {0, 0, -0.019}),
                         Block(0.011, 0.011, 0.018, 0.0, Uniform(kCheckSkin))});
        // The foot reaches forward from the ankle.
        parts.push_back({Node(left ? "l_foot" : "r_foot", shin, {0, 0, -0.038}, {0, 0.008, -0.006}),
                         Block(0.014, 0.022, 0.006, 0.005, Uniform(kPanelSkin))});
    }
    return parts;
}

} // namespace

const std::vector<std::string>& RobotMaterialNames() {
    static const std::vector<std::string> names = {"rbpanel.mat", "rbstripe.mat", "rbcheck.mat",
                                                   "rbface.mat",  "rbglow.mat",   "rbdark.mat"};
    return names;
}

TModelData MakeRobot() {
    TModelData model;
    model.materials = RobotMaterialNames();
    model.geosets.resize(2);
    const std::vector<TPart> parts = Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        TNodeData node = parts[i].node;
        node.mesh = static_cast<int>(i);
        model.nodes.push_back(node);
        for (int geoset = 0; geoset < 2; ++geoset) {
            TMeshData mesh;
            mesh.name = node.name;
            parts[i].build(mesh, geoset);
            model.geosets[static_cast<std::size_t>(geoset)].push_back(std::move(mesh));
        }
    }
    // The feet's soles lie 0.106 below the origin: inserted into a level, the figure
    // stands on the insertion point.
    model.insertOffset = {0, 0, 0.106};
    return model;
}

} // namespace spindrel::samples
