#pragma once
// The pieces of the glTF export, each filling its part of one document (see gltf_export.h).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <tiny_gltf.h>

namespace spindrel {
class T3DO;
class TKeyFile;
} // namespace spindrel

namespace spindrel {

// glTF's (x, y, z, w) quaternion of the rotation the model applies for these angles
// (degrees): yaw about Z after pitch about X after roll about Y.
std::array<double, 4> AngleQuaternion(double pitch, double yaw, double roll);

// Appends `values` (count x components floats) as a new buffer view and accessor of type
// `type` (TINYGLTF_TYPE_*) to buffer 0; with `bounds`, the accessor gets min and max; a
// `target` other than 0 marks the view as vertex data (TINYGLTF_TARGET_ARRAY_BUFFER).
// Returns the accessor index.
int AddFloatAccessor(tinygltf::Model& document, const std::vector<float>& values, int type,
                     bool bounds, int target = 0);
// Appends raw bytes to buffer 0 as a new buffer view; returns its index.
int AddBytesView(tinygltf::Model& document, const std::vector<std::uint8_t>& bytes);

// One material per entry of model.Mats, in order (so a face's material index is the glTF
// one). Returns, per material, its texture size (0 x 0 when it has none or is unreadable)
// for the texture coordinates.
struct TTextureSize {
    int width = 0;
    int height = 0;
    bool textured = false; // whether the material shows a texture
};
std::vector<TTextureSize> AddMaterials(tinygltf::Model& document, const T3DO& model);

// The root node, one node per hierarchy node (node i of the model is glTF node
// NodeOffset + i) and the mesh nodes and meshes. Throws as BuildGltf.
inline constexpr int kNodeOffset = 1;
void AddHierarchy(tinygltf::Model& document, const T3DO& model,
                  const std::vector<TTextureSize>& textures);

// One animation named `name` driving the hierarchy nodes `key` poses.
void AddAnimation(tinygltf::Model& document, const T3DO& model, const TKeyFile& key,
                  const std::string& name);

} // namespace spindrel
