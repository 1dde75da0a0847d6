// The node hierarchy and the meshes it carries as glTF nodes and meshes.

#include <cstdint>
#include <map>
#include <numbers>

#include "base/exceptions.h"
#include "model/model3do.h"
#include "export/gltf_parts.h"

namespace spindrel {

namespace {

// Throws unless every parent index is a node or -1, no chain loops and every mesh index is
// a mesh or -1: glTF holds trees only.
void CheckTree(const T3DO& model) {
    const T3DOHNodes& nodes = model.hnodes();
    const int count = nodes.Count();
    for (int i = 0; i < count; ++i) {
        const T3DOHNode& node = *nodes.GetItem(i);
        if (node.mesh < -1 || node.mesh >= model.Meshes().Count()) {
            throw Exception("Cannot export node " + node.hnodename + ": its mesh " +
                            std::to_string(node.mesh) + " is not in the model");
        }
        const T3DOHNode* at = &node;
        int steps = 0;
        for (; at->parent != -1 && steps <= count; ++steps) {
            if (at->parent < 0 || at->parent >= count) {
                throw Exception("Cannot export node " + at->hnodename + ": its parent " +
                                std::to_string(at->parent) + " is not in the model");
            }
            at = nodes.GetItem(at->parent);
        }
        if (steps > count) {
            throw Exception("Cannot export node " + node.hnodename +
                            ": its chain of parents loops");
        }
    }
}

// A glTF mesh of the faces of `mesh`, one triangle-list primitive per material; -1 when
// the mesh has no face with three corners or more.
int AddMesh(tinygltf::Model& document, const T3DOMesh& mesh, int materials,
            const std::vector<TTextureSize>& textures) {
    struct TCorners {
        std::vector<float> positions;
        std::vector<float> uvs;
        bool textured = false;
    };
    std::map<int, TCorners> byMaterial;
    for (const T3DOFace* face : mesh.faces()) {
        const int corners = face->Vertices().Count();
        if (corners < 3) {
            continue;
        }
        const int material =
            face->Material >= 0 && face->Material < materials ? face->Material : -1;
        // The renderer divides by the texture's size, or by 1 where it has none.
        double uScale = 1.0;
        double vScale = 1.0;
        if (material >= 0) {
            const TTextureSize& size = textures[static_cast<std::size_t>(material)];
            uScale = size.width != 0 ? 1.0 / size.width : 1.0;
            vScale = size.height != 0 ? 1.0 / size.height : 1.0;
        }
        TCorners& out = byMaterial[material];
        out.textured = material >= 0 && textures[static_cast<std::size_t>(material)].textured;
        // A fan keeps the polygon's counter-clockwise front.
        for (int j = 1; j + 1 < corners; ++j) {
            for (const int corner : {0, j, j + 1}) {
                const TVertex& v = *face->Vertices().GetItem(corner);
                const TTXVertex& tx = *face->TXVertices().GetItem(corner);
                out.positions.insert(
                    out.positions.end(),
                    {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)});
                out.uvs.insert(out.uvs.end(), {static_cast<float>(tx.u * uScale),
                                               static_cast<float>(tx.v * vScale)});
            }
        }
    }
    if (byMaterial.empty()) {
        return -1;
    }
    tinygltf::Mesh gltfMesh;
    gltfMesh.name = mesh.name;
    for (const auto& [material, corners] : byMaterial) {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = material;
        primitive.attributes["POSITION"] = AddFloatAccessor(
            document, corners.positions, TINYGLTF_TYPE_VEC3, true, TINYGLTF_TARGET_ARRAY_BUFFER);
        // Texture coordinates only where a texture uses them.
        if (corners.textured) {
            primitive.attributes["TEXCOORD_0"] = AddFloatAccessor(
                document, corners.uvs, TINYGLTF_TYPE_VEC2, false, TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        gltfMesh.primitives.push_back(primitive);
    }
    document.meshes.push_back(gltfMesh);
    return static_cast<int>(document.meshes.size()) - 1;
}

} // namespace

void AddHierarchy(tinygltf::Model& document, const T3DO& model,
                  const std::vector<TTextureSize>& textures) {
    CheckTree(model);
    const T3DOHNodes& nodes = model.hnodes();
    const int count = nodes.Count();

    tinygltf::Node root;
    root.name = "Z_UP";
    // A model stands with +Z up and faces +Y (its right hand at +X); a glTF asset stands
    // with +Y up and faces +Z (its right hand at -X). Half a turn about the diagonal
    // between +Y and +Z takes one to the other: (x, y, z) becomes (-x, z, y).
    root.rotation = {0.0, std::numbers::sqrt2 / 2.0, std::numbers::sqrt2 / 2.0, 0.0};
    document.nodes.push_back(root);
    for (int i = 0; i < count; ++i) {
        const T3DOHNode& node = *nodes.GetItem(i);
        tinygltf::Node gltfNode;
        gltfNode.name = node.hnodename;
        gltfNode.translation = {node.x, node.y, node.z};
        const std::array<double, 4> q = AngleQuaternion(node.pitch, node.yaw, node.roll);
        gltfNode.rotation.assign(q.begin(), q.end());
        document.nodes.push_back(gltfNode);
    }
    for (int i = 0; i < count; ++i) {
        const int parent = nodes.GetItem(i)->parent;
        document.nodes[static_cast<std::size_t>(parent == -1 ? 0 : parent + kNodeOffset)]
            .children.push_back(i + kNodeOffset);
    }

    // A mesh carried by several nodes ends where the last of them places it.
    std::vector<int> carrier(static_cast<std::size_t>(model.Meshes().Count()), -1);
    for (int i = 0; i < count; ++i) {
        const int mesh = nodes.GetItem(i)->mesh;
        if (mesh >= 0) {
            carrier[static_cast<std::size_t>(mesh)] = i;
        }
    }
    for (int i = 0; i < count; ++i) {
        const T3DOHNode& node = *nodes.GetItem(i);
        if (node.mesh < 0 || carrier[static_cast<std::size_t>(node.mesh)] != i) {
            continue;
        }
        const int mesh = AddMesh(document, *model.Meshes().GetItem(node.mesh),
                                 static_cast<int>(model.Mats.size()), textures);
        if (mesh < 0) {
            continue;
        }
        // The pivot moves the mesh before the node's own rotation: a child node.
        tinygltf::Node meshNode;
        meshNode.name = node.hnodename + "_mesh";
        meshNode.mesh = mesh;
        if (node.pivotx != 0.0 || node.pivoty != 0.0 || node.pivotz != 0.0) {
            meshNode.translation = {node.pivotx, node.pivoty, node.pivotz};
        }
        document.nodes.push_back(meshNode);
        const int nodeIndex = i + kNodeOffset;
        document.nodes[static_cast<std::size_t>(nodeIndex)].children.push_back(
            static_cast<int>(document.nodes.size()) - 1);
    }
}

} // namespace spindrel
