#pragma once
// glTF 2.0 export of a model and its animations, for today's modelling tools and engines.
//
// The document holds one root node that turns the model's +Z up into glTF's +Y up; below it
// one glTF node per hierarchy node (its name, default position and rotation), and under
// each node that carries a mesh a child node "<NAME>_mesh" placed at the node's pivot that
// holds the mesh, so the placed vertices equal the model's placement exactly. Each mesh with
// faces becomes one glTF mesh (positions and texture coordinates divided by the texture's
// size, one primitive per material); each material a glTF material (textures through the
// current palette as embedded PNG, colour materials as base colour). Each animation becomes
// a glTF animation sampled at every frame, since the format's keys run on by their change
// per frame rather than interpolate between keys.

#include <string>
#include <vector>

#include <tiny_gltf.h>

namespace spindrel {
class T3DO;
class TKeyFile;
} // namespace spindrel

namespace spindrel {

struct TNamedKey {
    std::string name;              // the animation's name in the document
    const TKeyFile* key = nullptr; // not null
};

// Builds the document. Reads the model's structure, default pose and model coordinates
// only (its current pose and placed coordinates are ignored); materials are read through
// the game resource lookup, coloured by CurrentPalette, and one that cannot be read gives a
// warning and a plain white material. Throws Exception "Cannot export <what>: <why>" for a
// hierarchy that glTF cannot hold (a parent index outside the nodes, a loop, a mesh index
// outside the meshes).
tinygltf::Model BuildGltf(const T3DO& model, const std::vector<TNamedKey>& keys);

// Writes `document` to the disk path `path`: binary glTF when the path ends in ".glb"
// (any case), else JSON with the buffer embedded. Throws Exception "Cannot write <path>: <reason>".
void WriteGltf(const tinygltf::Model& document, const std::string& path);

} // namespace spindrel
