#pragma once
// The pieces of the glTF import (see gltf_import.h), each converting its part of one
// document.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "import/gltf_import.h"

namespace spindrel::import {

// Exception "<file>: <part>: <why>".
[[noreturn]] void Fail(const std::string& file, const std::string& part, const std::string& why);

// ---- Reading accessors (gltf_accessors.cpp): every range checked against its buffer.

// The accessor's elements as doubles, `components` per element (normalised integers scaled as
// glTF says). Throws for an accessor index, view or buffer out of range, a type with another
// number of components, a sparse accessor and a view too short for its elements.
std::vector<double> ReadFloats(const tinygltf::Model& document, int accessor, int components,
                               const std::string& file, const std::string& part);
// Unsigned integer scalars (indices).
std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& document, int accessor,
                                       const std::string& file, const std::string& part);

// ---- Rotations (import_math.cpp). Quaternions are (x, y, z, w).

using TQuat = std::array<double, 4>;
using TVec3 = std::array<double, 3>;

TQuat QuatMultiply(const TQuat& a, const TQuat& b);
TQuat QuatNormalized(const TQuat& q); // identity for a zero quaternion
TQuat QuatConjugate(const TQuat& q);
TVec3 QuatRotate(const TQuat& q, const TVec3& v);
TQuat QuatSlerp(const TQuat& a, const TQuat& b, double t);
// The game's pitch, yaw and roll (degrees) of `q`: Rz(yaw) * Rx(pitch) * Ry(roll) = q. Of the
// two sets of angles that give one rotation, the one nearest `near` (each angle also moved by
// whole turns towards it), so a track's angles run on smoothly.
TVec3 QuatAngles(const TQuat& q, const TVec3& near);
// glTF's axes to the game's: +Y up to +Z up, +Z front to +Y front.
extern const TQuat kGltfToGame;

// ---- The scene (import_scene.cpp).

// How one glTF node became part of the model.
struct TNodeMap {
    int hnode = -1;          // the model's node for this glTF node; -1 when left out or folded
    bool raw = false;        // its values are in the game's axes already (below a left-out axis root)
    double parentScale = 1;  // the uniform scale its translation is multiplied by
    double scale = 1;        // the uniform scale of its own frame (its parent's times its own)
    bool folded = false;     // a mesh child folded into its parent as the parent's mesh
};

struct TScene {
    std::vector<TNodeMap> nodes; // per glTF node
    // glTF material index (-1 for the default material) -> index in model.Mats.
    std::map<int, int> materialIndex;
};

// Builds the hierarchy and meshes into `out.model`; fills the material list with
// placeholders that ConvertMaterials names. `animated` holds the glTF nodes any animation
// moves.
TScene ConvertScene(const tinygltf::Model& document, const std::set<int>& animated,
                    const TImportOptions& options, const std::string& file, TImported& out);

// ---- Materials (import_textures.cpp): names the model's materials and makes their MATs;
// sets the texture vertices of faces from the normalised coordinates the scene left in them
// (multiplying by each MAT's size).
void ConvertMaterials(const tinygltf::Model& document, const TScene& scene,
                      const TImportOptions& options, const std::string& file, TImported& out);

// ---- Animations (import_animations.cpp).
void ConvertAnimations(const tinygltf::Model& document, const TScene& scene,
                       const TImportOptions& options, const std::string& file, TImported& out);

// ---- Names (import_names.cpp).
// A name the formats can hold: upper case ASCII letters, digits, '_' and '-' (others become
// '_'), at most `most` characters, `fallback` when nothing is left.
std::string StorableName(const std::string& name, std::size_t most, const std::string& fallback);
// `name`, or with a number replacing its tail, so that it is not in `taken` (compared in upper
// case); adds the result to `taken`.
std::string UniqueName(const std::string& name, std::size_t most, std::set<std::string>& taken);

} // namespace spindrel::import
