// The glTF scene's node tree as the model's hierarchy nodes, and its meshes as 3DO meshes.

#include <cmath>
#include <cstring>
#include <numbers>
#include <map>

#include "import/import_parts.h"

namespace spindrel::import {

namespace {

// One node's local transform in glTF's axes, defaulting to glTF's identity: no translation, no
// turn, unit scale.
struct TLocal {
    TVec3 t{0.0, 0.0, 0.0};
    TQuat r{0.0, 0.0, 0.0, 1.0};
    TVec3 s{1.0, 1.0, 1.0};
};

// Faces of the whole model: a mesh shared by many nodes is copied for each, so a small file
// could otherwise ask for far more than any model of the game has.
constexpr std::size_t kMostFaces = 500000;

bool Near(double a, double b, double tolerance = 1e-6) {
    return std::fabs(a - b) <= tolerance;
}

bool Finite(const TVec3& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Two forms. With a 16-value matrix, the translation comes from the last column and each scale
// from a column's length. The normalised columns are then read as a rotation. Otherwise the
// separate translation, rotation and scale are used, and any that are absent keep TLocal's
// defaults.
TLocal LocalOf(const tinygltf::Node& node, const std::string& file, const std::string& part) {
    TLocal local;
    if (node.matrix.size() == 16) {
        const std::vector<double>& m = node.matrix; // column-major
        local.t = {m[12], m[13], m[14]};
        TVec3 columns[3];
        for (std::size_t c = 0; c < 3; ++c) {
            columns[c] = {m[4 * c], m[4 * c + 1], m[4 * c + 2]};
            local.s[c] = std::sqrt(columns[c][0] * columns[c][0] + columns[c][1] * columns[c][1] +
                                   columns[c][2] * columns[c][2]);
            // A zero-length column would divide by zero below, so it fails here.
            if (!(local.s[c] > 1e-12)) {
                Fail(file, part, "its matrix flattens it to nothing");
            }
            for (double& v : columns[c]) {
                v /= local.s[c];
            }
        }
        // Determinant of the normalised columns. A negative value means a mirror, which a
        // quaternion cannot hold, so the mirror moves into a negative X scale. For example,
        // diag(-2, 1, 1) gives s = (-2, 1, 1) and no turn.
        const double det = columns[0][0] * (columns[1][1] * columns[2][2] - columns[2][1] * columns[1][2]) -
                           columns[1][0] * (columns[0][1] * columns[2][2] - columns[2][1] * columns[0][2]) +
                           columns[2][0] * (columns[0][1] * columns[1][2] - columns[1][1] * columns[0][2]);
        if (det < 0.0) {
            local.s[0] = -local.s[0];
            for (double& v : columns[0]) {
                v = -v;
            }
        }
        // The rotation matrix (rows r, columns c) as a quaternion.
        const auto at = [&](std::size_t r, std::size_t c) { return columns[c][r]; };
        const double trace = at(0, 0) + at(1, 1) + at(2, 2);
        TQuat q;
        // Branches on the trace or on the largest diagonal entry, so the divisor `s` stays well
        // away from zero.
        if (trace > 0.0) {
            const double s = std::sqrt(trace + 1.0) * 2.0;
            q = {(at(2, 1) - at(1, 2)) / s, (at(0, 2) - at(2, 0)) / s, (at(1, 0) - at(0, 1)) / s,
                 0.25 * s};
        } else if (at(0, 0) > at(1, 1) && at(0, 0) > at(2, 2)) {
            const double s = std::sqrt(1.0 + at(0, 0) - at(1, 1) - at(2, 2)) * 2.0;
            q = {0.25 * s, (at(0, 1) + at(1, 0)) / s, (at(0, 2) + at(2, 0)) / s,
                 (at(2, 1) - at(1, 2)) / s};
        } else if (at(1, 1) > at(2, 2)) {
            const double s = std::sqrt(1.0 + at(1, 1) - at(0, 0) - at(2, 2)) * 2.0;
            q = {(at(0, 1) + at(1, 0)) / s, 0.25 * s, (at(1, 2) + at(2, 1)) / s,
                 (at(0, 2) - at(2, 0)) / s};
        } else {
            const double s = std::sqrt(1.0 + at(2, 2) - at(0, 0) - at(1, 1)) * 2.0;
            q = {(at(0, 2) + at(2, 0)) / s, (at(1, 2) + at(2, 1)) / s, 0.25 * s,
                 (at(1, 0) - at(0, 1)) / s};
        }
        local.r = QuatNormalized(q);
    } else {
        if (node.translation.size() == 3) {
            local.t = {node.translation[0], node.translation[1], node.translation[2]};
        }
        if (node.rotation.size() == 4) {
            local.r = QuatNormalized(
                {node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]});
        }
        if (node.scale.size() == 3) {
            local.s = {node.scale[0], node.scale[1], node.scale[2]};
        }
    }
    if (!Finite(local.t) || !Finite(local.s) || !std::isfinite(local.r[3])) {
        Fail(file, part, "its transform holds a number that is not finite");
    }
    return local;
}

// True for q and for -q alike, since both are the same rotation; that is why the magnitude of w is
// tested after normalising.
bool IsIdentity(const TQuat& q) {
    const TQuat n = QuatNormalized(q);
    return std::fabs(std::fabs(n[3]) - 1.0) < 1e-9;
}

bool Uniform(const TVec3& s) {
    return Near(s[0], s[1]) && Near(s[1], s[2]);
}

// Converts one document in a fixed order inside Build. CheckTree fills parent_, every node's
// TLocal is read, then AddNode walks down from each root, filling scene_.nodes and adding
// hierarchy nodes and plain meshes. Skinned meshes follow once every joint has a node, and
// material indices are remapped last. `out_`, `options_` and the name sets are shared by every
// step.
class TSceneBuilder {
public:
    TSceneBuilder(const tinygltf::Model& document, const std::set<int>& animated,
                  const TImportOptions& options, const std::string& file, TImported& out)
        : document_(document), animated_(animated), options_(options), file_(file), out_(out) {}

    TScene Build();

private:
    std::string NodePart(int node) const {
        const std::string& name = document_.nodes[static_cast<std::size_t>(node)].name;
        return "node " + std::to_string(node) + (name.empty() ? "" : " (" + name + ")");
    }
    // Nodes below a left-out axis root are already in the game's axes and pass through. Others
    // have vectors turned by kGltfToGame and rotations conjugated as g q g*, the same rotation
    // expressed in the game's axes.
    TVec3 Convert(const TVec3& v, bool raw) const { return raw ? v : QuatRotate(kGltfToGame, v); }
    TQuat Convert(const TQuat& q, bool raw) const {
        return raw ? q : QuatMultiply(QuatMultiply(kGltfToGame, q), QuatConjugate(kGltfToGame));
    }
    std::vector<int> Roots();
    void CheckTree();
    bool IsAxisRoot(int node) const;
    int FoldableChild(int node) const;
    void AddNode(int node, int parentHNode, double parentScale, bool raw);
    struct TPrimitive {
        std::string part;
        int material = -1;
        std::vector<double> positions;
        std::vector<double> uvs;
        std::vector<std::size_t> joint; // per vertex, the skin's strongest joint
        std::vector<std::array<std::uint32_t, 3>> triangles;
    };
    struct TPrimitives {
        std::string part;
        std::string name;
        std::vector<TPrimitive> primitives;
    };
    TPrimitives ReadPrimitives(int gltfMesh, int node, bool skinned);
    bool AddTriangle(T3DOMesh& mesh, std::map<std::array<double, 3>, TVertex*>& welded,
                     const TPrimitive& primitive, const std::array<std::uint32_t, 3>& corners,
                     const std::array<TVec3, 3>& at);
    int AddMesh(int gltfMesh, int node, const TVec3& scale, bool raw, const std::string& fallbackName);
    void AddSkinnedMesh(int node);
    // How many nodes the joint's node lies below a root of the model (0 for a bad joint).
    int Depth(std::size_t joint, const tinygltf::Skin& skin) const;
    // Skinned nodes whose meshes wait until Build has added every node.
    std::vector<int> skinned_;
    // Triangles tried so far across the whole model, checked against kMostFaces.
    std::size_t faces_ = 0;

    const tinygltf::Model& document_;
    const std::set<int>& animated_;
    const TImportOptions& options_;
    const std::string& file_;
    TImported& out_;
    // Each glTF node's parent index, or -1 for a parentless node; filled by CheckTree.
    std::vector<int> parent_;
    std::vector<TLocal> locals_;
    TScene scene_;
    std::set<std::string> nodeNames_;
    std::set<std::string> meshNames_;
    std::set<int> usedMaterials_;
};

// Uses defaultScene when it is in range and scene 0 otherwise, warning that any other scenes are
// skipped. Each listed root must exist and have no parent, which needs CheckTree to have filled
// parent_. A file without scenes takes every parentless node as a root.
std::vector<int> TSceneBuilder::Roots() {
    const int count = static_cast<int>(document_.nodes.size());
    std::vector<int> roots;
    if (!document_.scenes.empty()) {
        const std::size_t chosen =
            document_.defaultScene >= 0 &&
                    static_cast<std::size_t>(document_.defaultScene) < document_.scenes.size()
                ? static_cast<std::size_t>(document_.defaultScene)
                : 0;
        if (document_.scenes.size() > 1) {
            out_.warnings.push_back("the file has " + std::to_string(document_.scenes.size()) +
                                    " scenes: only scene " + std::to_string(chosen) +
                                    " is imported");
        }
        for (const int node : document_.scenes[chosen].nodes) {
            if (node < 0 || node >= count) {
                Fail(file_, "scene " + std::to_string(chosen),
                     "node " + std::to_string(node) + " is not in the file");
            }
            if (parent_[static_cast<std::size_t>(node)] != -1) {
                Fail(file_, "scene " + std::to_string(chosen),
                     NodePart(node) + " is a root of the scene and the child of another node");
            }
            roots.push_back(node);
        }
    } else {
        for (int node = 0; node < count; ++node) {
            if (parent_[static_cast<std::size_t>(node)] == -1) {
                roots.push_back(node);
            }
        }
    }
    return roots;
}

// Rejects child indices outside the file and nodes with two parents or themselves as a child. Then
// it rejects loops, so that the recursion in AddNode always ends.
void TSceneBuilder::CheckTree() {
    const int count = static_cast<int>(document_.nodes.size());
    parent_.assign(static_cast<std::size_t>(count), -1);
    for (int node = 0; node < count; ++node) {
        for (const int child : document_.nodes[static_cast<std::size_t>(node)].children) {
            if (child < 0 || child >= count) {
                Fail(file_, NodePart(node), "its child " + std::to_string(child) + " is not in the file");
            }
            if (parent_[static_cast<std::size_t>(child)] != -1 || child == node) {
                Fail(file_, NodePart(child), "it is the child of more than one node");
            }
            parent_[static_cast<std::size_t>(child)] = node;
        }
    }
    // A loop of nodes that are each other's children has no root: every chain must end. Each
    // node is walked once (0: not seen, 1: on the walk now, 2: its chain ends).
    std::vector<std::uint8_t> state(static_cast<std::size_t>(count), 0);
    std::vector<int> walk;
    for (int node = 0; node < count; ++node) {
        walk.clear();
        int at = node;
        // Climbs parents until it reaches a root or a node already marked.
        while (at != -1 && state[static_cast<std::size_t>(at)] == 0) {
            state[static_cast<std::size_t>(at)] = 1;
            walk.push_back(at);
            at = parent_[static_cast<std::size_t>(at)];
        }
        // Stopping on a node marked 1 means the climb came back onto its own path. For example,
        // with 0 the child of 1 and 1 the child of 0: 0 is marked, then 1, then 0 is met again at
        // 1, so it fails. A node marked 2 means the climb joined a chain already known to end.
        if (at != -1 && state[static_cast<std::size_t>(at)] == 1) {
            Fail(file_, NodePart(node), "its chain of parents loops");
        }
        for (const int done : walk) {
            state[static_cast<std::size_t>(done)] = 2;
        }
    }
}

// A root qualifies only with no mesh, no animation, at least one child, zero translation, unit
// scale, and a rotation equal, up to sign, to one of the turns below. Build then leaves it out and
// adds its children as roots, with raw set.
bool TSceneBuilder::IsAxisRoot(int node) const {
    const tinygltf::Node& n = document_.nodes[static_cast<std::size_t>(node)];
    const TLocal& local = locals_[static_cast<std::size_t>(node)];
    if (n.mesh >= 0 || animated_.contains(node) || n.children.empty()) {
        return false;
    }
    // The roots `export` has written: a quarter turn about X (+Z up to +Y up), and since the
    // front became +Z, half a turn about the diagonal of +Y and +Z. Below either the values
    // are the game's own.
    const TQuat quarterTurn = {-std::numbers::sqrt2 / 2.0, 0.0, 0.0, std::numbers::sqrt2 / 2.0};
    const TQuat halfTurn = {0.0, std::numbers::sqrt2 / 2.0, std::numbers::sqrt2 / 2.0, 0.0};
    const bool turnsAxes =
        IsIdentity(QuatMultiply(QuatConjugate(quarterTurn), local.r)) ||
        IsIdentity(QuatMultiply(QuatConjugate(halfTurn), local.r)) ||
        IsIdentity(QuatMultiply(kGltfToGame, local.r));
    return turnsAxes && Near(local.t[0], 0.0) && Near(local.t[1], 0.0) &&
           Near(local.t[2], 0.0) && Near(local.s[0], 1.0) && Near(local.s[1], 1.0) &&
           Near(local.s[2], 1.0);
}

// Only a meshless node can take a child's mesh. It takes the first child that has a mesh, no
// children, no skin and no animation, with no turn and unit scale, so nothing of that child's
// frame is lost except its translation, which AddNode keeps as a pivot.
int TSceneBuilder::FoldableChild(int node) const {
    const tinygltf::Node& n = document_.nodes[static_cast<std::size_t>(node)];
    if (n.mesh >= 0) {
        return -1;
    }
    for (const int child : n.children) {
        const tinygltf::Node& c = document_.nodes[static_cast<std::size_t>(child)];
        const TLocal& local = locals_[static_cast<std::size_t>(child)];
        if (c.mesh >= 0 && c.children.empty() && c.skin < 0 && !animated_.contains(child) &&
            IsIdentity(local.r) && Near(local.s[0], 1.0) && Near(local.s[1], 1.0) &&
            Near(local.s[2], 1.0)) {
            return child;
        }
    }
    return -1;
}

// Adds this node, and recursively its children, to the hierarchy; `parentScale` is the uniform
// scale accumulated down to its parent.
void TSceneBuilder::AddNode(int node, int parentHNode, double parentScale, bool raw) {
    const tinygltf::Node& n = document_.nodes[static_cast<std::size_t>(node)];
    const TLocal& local = locals_[static_cast<std::size_t>(node)];
    const std::string part = NodePart(node);
    // Checked before adding, so the count never passes kMostNodes.
    if (out_.model->hnodes().Count() >= kMostNodes) {
        Fail(file_, part, "the hierarchy has more than " + std::to_string(kMostNodes) +
                              " nodes, the most a model's posing holds");
    }
    const int folded = FoldableChild(node);
    // Children that become their own hierarchy nodes; a folded child does not count.
    std::size_t movingChildren = n.children.size() - (folded >= 0 ? 1 : 0);
    double scale = parentScale;
    TVec3 meshScale{1.0, 1.0, 1.0};
    // A uniform scale multiplies into `scale`, which is passed on to the mesh and the children. A
    // non-uniform scale is kept only when no child inherits it and is applied to the mesh vertices
    // alone. For example, with options.scale 2 and s (3, 3, 3), the translation uses 2 while the
    // mesh and the children use 6.
    if (Uniform(local.s)) {
        scale *= local.s[0];
    } else if (movingChildren == 0) {
        meshScale = local.s;
    } else {
        Fail(file_, part, "its scale differs along its axes and its children would inherit it, "
                          "which 3DO nodes cannot hold (apply the scale in your modelling tool)");
    }
    // A negative scale passes; meshes flip their winding for it instead.
    if (!(std::fabs(scale) > 1e-12) || !std::isfinite(scale)) {
        Fail(file_, part, "its scale flattens it to nothing");
    }

    T3DOHNode hnode;
    // Unnamed nodes get "NODE" plus their glTF index, made storable and then unique among node
    // names.
    const std::string wanted = n.name.empty() ? "NODE" + std::to_string(node) : n.name;
    hnode.hnodename = UniqueName(StorableName(wanted, kMostNameChars, "NODE"), kMostNameChars, nodeNames_);
    hnode.parent = parentHNode;
    hnode.mesh = -1;
    // The translation lies in the parent's frame, so it takes the parent's scale, not this node's.
    const TVec3 position = Convert(local.t, raw);
    hnode.x = position[0] * parentScale;
    hnode.y = position[1] * parentScale;
    hnode.z = position[2] * parentScale;
    // Angles are taken nearest zero, since a node has no earlier value to follow.
    const TVec3 angles = QuatAngles(Convert(local.r, raw), {0.0, 0.0, 0.0});
    hnode.pitch = angles[0];
    hnode.yaw = angles[1];
    hnode.roll = angles[2];
    if (!Finite({hnode.x, hnode.y, hnode.z})) {
        Fail(file_, part, "its position is too large to hold");
    }
    // The count before the add is the index the new node gets, and it is recorded in the TNodeMap
    // for children, joints and animations.
    const int index = out_.model->hnodes().Count();
    TNodeMap& map = scene_.nodes[static_cast<std::size_t>(node)];
    map.hnode = index;
    map.raw = raw;
    map.parentScale = parentScale;
    out_.model->AddNode(hnode);

    // AddSkinnedMesh later scales a joint's vertices by this value.
    map.scale = scale;
    if (n.skin >= 0 && !options_.rigidSkin) {
        Fail(file_, part, "its mesh is skinned: 3DO meshes move whole with their node, so a mesh "
                          "bent by joints cannot be kept (--rigid-skin gives each vertex to its "
                          "strongest joint)");
    }
    int mesh = -1;
    TVec3 pivot{0.0, 0.0, 0.0};
    // A skinned mesh waits because its joints may be nodes not yet added. A folded child's
    // translation becomes this node's pivot, at this node's scale.
    if (n.mesh >= 0 && n.skin >= 0) {
        skinned_.push_back(node); // once every joint is a node
    } else if (n.mesh >= 0) {
        mesh = AddMesh(n.mesh, node, {meshScale[0] * scale, meshScale[1] * scale, meshScale[2] * scale},
                       raw, hnode.hnodename);
    } else if (folded >= 0) {
        scene_.nodes[static_cast<std::size_t>(folded)].folded = true;
        const TVec3 t = Convert(locals_[static_cast<std::size_t>(folded)].t, raw);
        pivot = {t[0] * scale, t[1] * scale, t[2] * scale};
        mesh = AddMesh(document_.nodes[static_cast<std::size_t>(folded)].mesh, folded,
                       {scale, scale, scale}, raw, hnode.hnodename);
    }
    // The mesh index and pivot are written to the node stored at `index` once the mesh exists.
    T3DOHNode& added = *out_.model->hnodes().GetItem(index);
    added.mesh = mesh;
    added.pivotx = pivot[0];
    added.pivoty = pivot[1];
    added.pivotz = pivot[2];

    // Children carry this node's scale as their parent scale and its raw flag unchanged.
    for (const int child : n.children) {
        if (child != folded) {
            AddNode(child, index, scale, raw);
        }
    }
}

// Reads each primitive's positions, UVs, joints and triangles in glTF's axes and units, checking
// every index against the vertex count. Point and line primitives are left out with a warning.
// `skinned` is false for plain meshes, where any joint data is refused.
TSceneBuilder::TPrimitives TSceneBuilder::ReadPrimitives(int gltfMesh, int node, bool skinned) {
    const std::string nodePart = NodePart(node);
    if (gltfMesh < 0 || static_cast<std::size_t>(gltfMesh) >= document_.meshes.size()) {
        Fail(file_, nodePart, "its mesh " + std::to_string(gltfMesh) + " is not in the file");
    }
    const tinygltf::Mesh& source = document_.meshes[static_cast<std::size_t>(gltfMesh)];
    TPrimitives out;
    out.part = "mesh " + std::to_string(gltfMesh) + (source.name.empty() ? "" : " (" + source.name + ")");
    out.name = source.name;
    for (std::size_t p = 0; p < source.primitives.size(); ++p) {
        const tinygltf::Primitive& primitive = source.primitives[p];
        const std::string part = out.part + " primitive " + std::to_string(p);
        if (!primitive.targets.empty()) {
            Fail(file_, part, "it has morph targets: 3DO meshes keep one shape and move whole "
                              "with their node");
        }
        const bool hasJoints = primitive.attributes.contains("JOINTS_0");
        if ((hasJoints || document_.nodes[static_cast<std::size_t>(node)].skin >= 0) && !skinned) {
            Fail(file_, part, "it is skinned: 3DO meshes move whole with their node (--rigid-skin "
                              "gives each vertex to its strongest joint)");
        }
        // A negative mode is read as triangles, glTF's default.
        const int mode = primitive.mode < 0 ? TINYGLTF_MODE_TRIANGLES : primitive.mode;
        if (mode != TINYGLTF_MODE_TRIANGLES && mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
            mode != TINYGLTF_MODE_TRIANGLE_FAN) {
            out_.warnings.push_back(part + " draws points or lines, not faces: left out");
            continue;
        }
        const auto position = primitive.attributes.find("POSITION");
        if (position == primitive.attributes.end()) {
            Fail(file_, part, "it has no POSITION");
        }
        TPrimitive read;
        read.part = part;
        read.positions = ReadFloats(document_, position->second, 3, file_, part);
        const std::size_t count = read.positions.size() / 3;
        read.material = primitive.material;
        // -1 is allowed and stands for glTF's default material.
        if (read.material >= static_cast<int>(document_.materials.size()) || read.material < -1) {
            Fail(file_, part, "its material " + std::to_string(read.material) + " is not in the file");
        }
        // Only the UV set named by the base colour texture is read. Without that texture, or
        // without that attribute, `uvs` stays empty and faces get no UVs.
        int texCoord = -1;
        if (read.material >= 0) {
            const tinygltf::TextureInfo& info =
                document_.materials[static_cast<std::size_t>(read.material)].pbrMetallicRoughness.baseColorTexture;
            texCoord = info.index >= 0 ? info.texCoord : -1;
        }
        if (texCoord >= 0) {
            const auto found = primitive.attributes.find("TEXCOORD_" + std::to_string(texCoord));
            if (found != primitive.attributes.end()) {
                read.uvs = ReadFloats(document_, found->second, 2, file_, part);
                if (read.uvs.size() / 2 != count) {
                    Fail(file_, part, "its texture coordinates and positions differ in number");
                }
            }
        }
        if (skinned) {
            const auto joints = primitive.attributes.find("JOINTS_0");
            const auto weights = primitive.attributes.find("WEIGHTS_0");
            if (joints == primitive.attributes.end() || weights == primitive.attributes.end()) {
                Fail(file_, part, "its node has a skin but the mesh has no JOINTS_0 and WEIGHTS_0");
            }
            // Each vertex goes to the joint in its heaviest slot, with ties kept in the lower
            // slot. For example, weights (0.2, 0.5, 0.3, 0) with joints (4, 7, 2, 0) give joint 7.
            // The joint is range-checked later, in AddSkinnedMesh.
            const std::vector<double> j = ReadFloats(document_, joints->second, 4, file_, part);
            const std::vector<double> w = ReadFloats(document_, weights->second, 4, file_, part);
            if (j.size() != count * 4 || w.size() != count * 4) {
                Fail(file_, part, "its joints, weights and positions differ in number");
            }
            read.joint.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                std::size_t best = 0;
                for (std::size_t k = 1; k < 4; ++k) {
                    if (w[4 * i + k] > w[4 * i + best]) {
                        best = k;
                    }
                }
                read.joint[i] = static_cast<std::size_t>(j[4 * i + best]);
            }
        }
        // Without an index accessor, the vertices are taken in order.
        std::vector<std::uint32_t> indices;
        if (primitive.indices >= 0) {
            indices = ReadIndices(document_, primitive.indices, file_, part);
        } else {
            indices.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                indices[i] = static_cast<std::uint32_t>(i);
            }
        }
        // Every index is checked here, so the later lookups into `positions` and `uvs` stay in
        // range.
        for (const std::uint32_t index : indices) {
            if (index >= count) {
                Fail(file_, part, "index " + std::to_string(index) + " is out of range (" +
                                      std::to_string(count) + " vertices)");
            }
        }
        // Any trailing one or two indices that do not make a whole triangle are dropped.
        if (mode == TINYGLTF_MODE_TRIANGLES) {
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                read.triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
            }
        } else if (mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
            // Every second strip triangle swaps its first two corners to keep one winding. For
            // example, indices 0, 1, 2, 3 give (0, 1, 2) and (2, 1, 3).
            for (std::size_t i = 0; i + 2 < indices.size(); ++i) {
                if (i % 2 == 0) {
                    read.triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
                } else {
                    read.triangles.push_back({indices[i + 1], indices[i], indices[i + 2]});
                }
            }
        } else {
            // A fan shares its first index: indices 0, 1, 2, 3 give (0, 1, 2) and (0, 2, 3).
            for (std::size_t i = 1; i + 1 < indices.size(); ++i) {
                read.triangles.push_back({indices[0], indices[i], indices[i + 1]});
            }
        }
        // Only materials of primitives that got this far enter the material list.
        usedMaterials_.insert(read.material);
        out.primitives.push_back(std::move(read));
    }
    return out;
}

// Adds the triangle with these corners (model coordinates) to `mesh`, sharing vertices at one
// position through `welded`; false for a triangle without area, which is left out.
bool TSceneBuilder::AddTriangle(T3DOMesh& mesh, std::map<std::array<double, 3>, TVertex*>& welded,
                                const TPrimitive& primitive, const std::array<std::uint32_t, 3>& corners,
                                const std::array<TVec3, 3>& at) {
    // Counted before the area check, so dropped triangles also count towards the limit.
    if (++faces_ > kMostFaces) {
        Fail(file_, primitive.part, "the model has more than " + std::to_string(kMostFaces) +
                                        " faces, more than is imported");
    }
    for (const TVec3& v : at) {
        if (!Finite(v)) {
            Fail(file_, primitive.part, "a position is not a finite number");
        }
    }
    std::array<TVertex*, 3> vertex{};
    for (std::size_t k = 0; k < 3; ++k) {
        // Vertices are shared only at exactly equal coordinates. UVs stay per face corner, so
        // welding does not merge texture seams.
        TVertex*& shared = welded[at[k]];
        if (shared == nullptr) {
            shared = mesh.AddVertex(at[k][0], at[k][1], at[k][2]);
        }
        vertex[k] = shared;
    }
    // Two corners on one vertex mean no area. The face count above still includes this triangle.
    if (vertex[0] == vertex[1] || vertex[1] == vertex[2] || vertex[0] == vertex[2]) {
        return false;
    }
    T3DOFace* const face = mesh.AddFace();
    // Build later replaces this glTF index through materialIndex.
    face->Material = primitive.material; // a glTF index until the material list is made
    face->GeoMode = 4;
    face->LightMode = 3;
    face->TexMode = 3;
    for (std::size_t k = 0; k < 3; ++k) {
        const int corner = face->AddVertex(vertex[k]);
        // UVs are looked up by the original glTF vertex index in `corners`, not the welded vertex,
        // and stay normalised until ConvertMaterials scales them.
        if (!primitive.uvs.empty()) {
            TTXVertex& tx = *face->TXVertices().GetItem(corner);
            tx.u = static_cast<float>(primitive.uvs[std::size_t{2} * corners[k]]);
            tx.v = static_cast<float>(primitive.uvs[std::size_t{2} * corners[k] + 1]);
        }
    }
    // The unit normal of the face's plane, counter-clockwise seen from the front.
    const TVec3 e1{at[1][0] - at[0][0], at[1][1] - at[0][1], at[1][2] - at[0][2]};
    const TVec3 e2{at[2][0] - at[0][0], at[2][1] - at[0][1], at[2][2] - at[0][2]};
    const TVec3 n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                  e1[0] * e2[1] - e1[1] * e2[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A zero or non-finite length leaves the normal as AddFace made it.
    if (length > 0.0 && std::isfinite(length)) {
        face->nx = n[0] / length;
        face->ny = n[1] / length;
        face->nz = n[2] / length;
    }
    return true;
}

// Builds one 3DO mesh from all the primitives of a glTF mesh. It is named after the glTF mesh, or
// the node when the mesh has no name, and returns its index in the model's meshes.
int TSceneBuilder::AddMesh(int gltfMesh, int node, const TVec3& scale, bool raw,
                           const std::string& fallbackName) {
    const TPrimitives read = ReadPrimitives(gltfMesh, node, false);
    std::unique_ptr<T3DOMesh> mesh = T3DO::NewMesh();
    mesh->name = UniqueName(StorableName(read.name.empty() ? fallbackName : read.name,
                                         kMostNameChars, fallbackName),
                            kMostNameChars, meshNames_);
    // An odd number of negative scale factors turns the faces inside out, so each triangle swaps
    // two corners. For example, (-1, 1, 1) gives a product of -1 and the corners become 0, 2, 1.
    const bool mirrored = scale[0] * scale[1] * scale[2] < 0.0;
    std::map<std::array<double, 3>, TVertex*> welded;
    std::size_t skipped = 0;
    for (const TPrimitive& primitive : read.primitives) {
        for (std::array<std::uint32_t, 3> triangle : primitive.triangles) {
            if (mirrored) {
                std::swap(triangle[1], triangle[2]);
            }
            std::array<TVec3, 3> at;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t i = triangle[k];
                // The scale multiplies before the axis change because its components are along
                // glTF's axes.
                at[k] = Convert(TVec3{primitive.positions[3 * i] * scale[0],
                                      primitive.positions[3 * i + 1] * scale[1],
                                      primitive.positions[3 * i + 2] * scale[2]},
                                raw);
            }
            skipped += AddTriangle(*mesh, welded, primitive, triangle, at) ? 0U : 1U;
        }
    }
    if (skipped != 0) {
        out_.warnings.push_back(read.part + ": " + std::to_string(skipped) +
                                " triangles without area left out");
    }
    out_.model->AddMesh(std::move(mesh));
    return out_.model->Meshes().Count() - 1;
}

// Counts hierarchy nodes from the joint's node up to and including its root, so a root joint has
// depth 1. It relies on AddSkinnedMesh having checked that every joint has a node.
int TSceneBuilder::Depth(std::size_t joint, const tinygltf::Skin& skin) const {
    if (joint >= skin.joints.size()) {
        return 0;
    }
    int depth = 0;
    for (int at = scene_.nodes[static_cast<std::size_t>(skin.joints[joint])].hnode; at >= 0;
         at = out_.model->hnodes().GetItem(at)->parent) {
        ++depth;
    }
    return depth;
}

// Splits a skinned mesh into one rigid mesh per joint, each hung from that joint's node. Vertices
// are taken into the joint's frame through its inverse bind matrix, then scaled and converted as
// the joint's node was.
void TSceneBuilder::AddSkinnedMesh(int node) {
    const tinygltf::Node& n = document_.nodes[static_cast<std::size_t>(node)];
    const std::string part = NodePart(node);
    if (n.skin < 0 || static_cast<std::size_t>(n.skin) >= document_.skins.size()) {
        Fail(file_, part, "its skin " + std::to_string(n.skin) + " is not in the file");
    }
    const tinygltf::Skin& skin = document_.skins[static_cast<std::size_t>(n.skin)];
    std::vector<double> inverseBind;
    // Without inverse bind matrices, positions are used as given.
    if (skin.inverseBindMatrices >= 0) {
        inverseBind = ReadFloats(document_, skin.inverseBindMatrices, 16, file_, part + " skin");
        if (inverseBind.size() != skin.joints.size() * 16) {
            Fail(file_, part + " skin", "its inverse bind matrices and joints differ in number");
        }
    }
    // Every joint must have become a hierarchy node; a folded node or a left-out axis root fails
    // here.
    for (const int joint : skin.joints) {
        if (joint < 0 || static_cast<std::size_t>(joint) >= document_.nodes.size() ||
            scene_.nodes[static_cast<std::size_t>(joint)].hnode < 0) {
            Fail(file_, part + " skin", "its joint " + std::to_string(joint) + " is not a node of the model");
        }
    }
    const TPrimitives read = ReadPrimitives(n.mesh, node, true);
    std::vector<int> depths;
    for (std::size_t joint = 0; joint < skin.joints.size(); ++joint) {
        depths.push_back(Depth(joint, skin));
    }
    // Per joint: the mesh its vertices go to and the vertices already there.
    struct TJointMesh {
        std::unique_ptr<T3DOMesh> mesh;
        std::map<std::array<double, 3>, TVertex*> welded;
    };
    std::map<std::size_t, TJointMesh> meshes;
    std::size_t skipped = 0;
    for (const TPrimitive& primitive : read.primitives) {
        for (std::array<std::uint32_t, 3> triangle : primitive.triangles) {
            // The face goes whole to the corners' joint nearest the root, so a face across a
            // bend stays with the part before the bend, and a quad's two triangles stay together.
            std::size_t joint = primitive.joint[triangle[0]];
            for (const std::uint32_t corner : triangle) {
                const std::size_t other = primitive.joint[corner];
                if (other < depths.size() && (joint >= depths.size() || depths[other] < depths[joint])) {
                    joint = other;
                }
            }
            if (joint >= skin.joints.size()) {
                Fail(file_, primitive.part, "a vertex names joint " + std::to_string(joint) +
                                                ", which the skin does not have");
            }
            const int jointNode = skin.joints[joint];
            const TNodeMap& map = scene_.nodes[static_cast<std::size_t>(jointNode)];
            // The joint's frame is mirrored, so the winding is swapped as AddMesh does for a
            // negative scale.
            if (map.scale < 0.0) {
                std::swap(triangle[1], triangle[2]);
            }
            std::array<TVec3, 3> at;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t i = triangle[k];
                TVec3 p{primitive.positions[3 * i], primitive.positions[3 * i + 1], primitive.positions[3 * i + 2]};
                if (!inverseBind.empty()) {
                    // An affine transform with column-stored values; the bottom row is not used.
                    const double* m = &inverseBind[joint * 16]; // column-major
                    p = {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12],
                         m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
                         m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
                }
                at[k] = Convert(TVec3{p[0] * map.scale, p[1] * map.scale, p[2] * map.scale}, map.raw);
            }
            // Meshes are created on first use, so joints with no faces get none. Since `meshes` is
            // a std::map, they are added in order of joint index.
            TJointMesh& target = meshes[joint];
            if (target.mesh == nullptr) {
                target.mesh = T3DO::NewMesh();
            }
            skipped += AddTriangle(*target.mesh, target.welded, primitive, triangle, at) ? 0U : 1U;
        }
    }
    if (skipped != 0) {
        out_.warnings.push_back(read.part + ": " + std::to_string(skipped) +
                                " triangles without area left out");
    }
    // Each joint's mesh goes to the joint's node and is named after it, made unique among mesh
    // names.
    for (auto& [joint, target] : meshes) {
        const int jointNode = skin.joints[joint];
        int carrier = scene_.nodes[static_cast<std::size_t>(jointNode)].hnode;
        const std::string jointName = out_.model->hnodes().GetItem(carrier)->hnodename;
        target.mesh->name = UniqueName(jointName, kMostNameChars, meshNames_);
        // Five characters of the name are left for "_SKIN", so that the new node's name fits in
        // kMostNameChars.
        if (out_.model->hnodes().GetItem(carrier)->mesh >= 0) {
            // A node carries one mesh: the joint's part of the skin hangs from it.
            if (out_.model->hnodes().Count() >= kMostNodes) {
                Fail(file_, part, "the hierarchy has more than " + std::to_string(kMostNodes) +
                                      " nodes, the most a model's posing holds");
            }
            T3DOHNode child;
            child.hnodename = UniqueName(jointName.substr(0, kMostNameChars - 5) + "_SKIN", kMostNameChars, nodeNames_);
            child.parent = carrier;
            child.mesh = -1;
            out_.model->AddNode(child);
            carrier = out_.model->hnodes().Count() - 1;
        }
        out_.model->AddMesh(std::move(target.mesh));
        out_.model->hnodes().GetItem(carrier)->mesh = out_.model->Meshes().Count() - 1;
    }
}

// CheckTree must come first: LocalOf errors and Roots both need parent_, and AddNode needs locals_
// and scene_.nodes sized to the node count.
TScene TSceneBuilder::Build() {
    CheckTree();
    scene_.nodes.assign(document_.nodes.size(), TNodeMap{});
    locals_.reserve(document_.nodes.size());
    // Transforms are read for every node, including nodes outside the chosen scene, so a bad one
    // anywhere fails the import.
    for (std::size_t node = 0; node < document_.nodes.size(); ++node) {
        locals_.push_back(LocalOf(document_.nodes[node], file_, NodePart(static_cast<int>(node))));
    }
    // An axis root itself is left out with hnode -1; its children become roots with raw set and
    // the import scale.
    for (const int root : Roots()) {
        if (IsAxisRoot(root)) {
            for (const int child : document_.nodes[static_cast<std::size_t>(root)].children) {
                AddNode(child, -1, options_.scale, true);
            }
        } else {
            AddNode(root, -1, options_.scale, false);
        }
    }
    for (const int node : skinned_) {
        AddSkinnedMesh(node);
    }
    // The material list in the order of the glTF materials.
    for (const int material : usedMaterials_) {
        scene_.materialIndex[material] = static_cast<int>(out_.model->Mats.size());
        out_.model->Mats.emplace_back();
    }
    for (T3DOMesh* mesh : out_.model->Meshes()) {
        for (T3DOFace* face : mesh->faces()) {
            // Every face's glTF index is in the map, because ReadPrimitives recorded the material
            // of each primitive that yields faces.
            face->Material = scene_.materialIndex.at(face->Material);
        }
    }
    return scene_;
}

} // namespace

TScene ConvertScene(const tinygltf::Model& document, const std::set<int>& animated,
                    const TImportOptions& options, const std::string& file, TImported& out) {
    // The builder lives only for this call; the TScene it filled is returned.
    return TSceneBuilder(document, animated, options, file, out).Build();
}

} // namespace spindrel::import
