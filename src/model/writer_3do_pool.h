#pragma once
// The 3DO writer's pool of a mesh's distinct texture vertices.

#include <vector>

#include "model/mesh3do.h"

namespace spindrel {

// Collects the distinct texture vertices of the mesh's face corners, in the order in which
// they first occur (faces in order, corners in order), and sets every corner's
// TTXVertex::num to its entry's index. Two texture vertices are one entry when their u and
// their v each differ by at most 0.0001; the entry keeps the first corner's values. An
// entry is found by bisection in a list ordered by (u, v) under that tolerance. Returns
// the entries: the faces' own texture vertices, not copies. Safe for any values (NaN
// included).
std::vector<const TTXVertex*> PoolTextureVertices(const T3DOMesh& mesh);

} // namespace spindrel
