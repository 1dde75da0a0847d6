#pragma once
// 3DO text in the game's layout: header, material list, every geoset with its meshes
// (vertices, texture vertices, vertex normals, faces, face normals) and the hierarchy with
// its child, sibling and child-count columns.

#include <string>

#include "mesh_data.h"

namespace spindrel::samples {

// The 3DO file `fileName` (named in its first comment) for `model`.
std::string Make3DO(const TModelData& model, const std::string& fileName);

} // namespace spindrel::samples
