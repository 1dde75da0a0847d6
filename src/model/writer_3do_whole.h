#pragma once
// The whole 3DO writer: a model written back as its file held it, so that reading the
// written file gives the model again (T3DO::SaveToFile, by contrast, writes a fixed layout
// of one geoset and a flat hierarchy).

#include <string>

#include "model/model3do.h"

namespace spindrel {

// Writes `model` as a 3DO file at the plain disk path `path` (CR LF line ends, numbers by
// FormatText), its first line "# " and `comment` (one line; empty: "MODEL <path> created
// by" the writer, as T3DO::SaveToFile begins), replacing an existing file whole like
// T3DO::SaveToFile. What the reader kept is written back as it was: the materials; every
// GEOMETRYDEF section (T3DO::geometryDefs_) with its radius, insert offset, GEOSETS count
// and every geoset in file order, the drawn one's meshes taken from Meshes(); and every
// hierarchy node with its flags, type, mesh, parent, child, sibling, child count, position,
// angles, pivot and name. A model made in code (no sections) gets one section with its
// Meshes() as geoset 0. Values the file lacked are made up: a radius from the vertices
// (FindRadius), the mesh modes 4, 3 and 1. Numbers are written with 6 decimals (what the
// format holds), singles (texture coordinates, extra light) with the fewest of up to 6 that
// read back as the same single; texture vertices are pooled by exact value. Normals are
// computed afresh: a face's by Newell's method from its corners, unit length (zero for a
// face without area), a vertex's as the unit average of the normals of the faces around it;
// the model's nx, ny, nz are not used.
// Sets the scratch fields TVertex::num and TTXVertex::num; nothing else of the model
// changes. Throws EInOutError when the file cannot be created or written; Exception when a
// face uses a vertex that is not in its mesh's list, when a material, mesh or node name
// holds a blank, a control character or "#", and when a line would be longer than the
// reader reads (4096 bytes): such a file would read back as another model.
void SaveWhole3DO(const T3DO& model, const std::string& path, const std::string& comment = {});

} // namespace spindrel
