#pragma once
// Shapes the figure is built of, added to a mesh with their faces textured.
//
// How a face is textured is a TSkin: a material, the size of its (square) texture, and
// whether the texture holds four shade tiles (see textures.h) or one picture that the face
// shows whole. Tiled faces take the tile by how they turn towards a light from the front,
// above and the figure's right, and show the pattern at a fixed number of texture pixels
// per unit, as far as the tile reaches.

#include <functional>
#include <utility>
#include <vector>

#include "mesh_data.h"

namespace spindrel::samples {

struct TSkin {
    int material = 0;
    int textureSize = 64;
    bool tiled = true; // four shade tiles; false: the whole texture on the face
};

// Chooses the skin of a face from its outward unit normal (in the mesh's frame).
using TSkinChooser = std::function<TSkin(TVec normal)>;

// One skin for every face.
TSkinChooser Uniform(TSkin skin);

// A prism standing on Z: the outline `ring` (counter-clockwise seen from above, points in
// the XY plane) at z = centre.z - halfHeight, the same outline scaled by `topScale` at
// centre.z + halfHeight, both moved by centre.x, centre.y. Closed by a top and a bottom
// face.
void AddPrism(TMeshData& mesh, const std::vector<std::pair<double, double>>& ring, double topScale,
              TVec centre, double halfHeight, const TSkinChooser& skin);

// The outline of a box of half sizes hx, hy whose four upright edges are cut off by
// `chamfer` (0: a plain rectangle).
std::vector<std::pair<double, double>> ChamferedRect(double hx, double hy, double chamfer);

// An octahedron of `radius` around `centre`.
void AddOctahedron(TMeshData& mesh, TVec centre, double radius, const TSkinChooser& skin);

} // namespace spindrel::samples
