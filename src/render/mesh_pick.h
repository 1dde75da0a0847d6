#pragma once
// Picking a mesh in the picture: the ray from the camera through a point of the picture, as
// the renderer's view draws it, and the nearest face of the placed model that it meets.
//
// Plain arithmetic on doubles, no OpenGL. Safe on any numbers: a NaN or an infinity in the
// camera, the point or the model's coordinates gives a miss, never a trap.

#include <optional>

#include "model/geometry.h"
#include "model/model3do.h"
#include "render/renderer.h"

namespace spindrel {

struct TRay {
    TVector3 origin;
    TVector3 direction; // unit length, or (0, 0, 0) for no ray
};

// The ray from `camera`'s position through the point (x, y) of a picture `width` x `height`
// pixels (x to the right, y down, (0, 0) the top left corner, in the same units as the
// size), for the view that BeginScene sets: 85 degrees high, FOV / 85 as the width-to-height
// ratio, turned by CamPitch and CamYaw. A picture of no size gives no ray.
TRay PickRay(const T3DORenderer& camera, double x, double y, double width, double height);

// How far along `ray` (in units of its direction) it meets the triangle a, b, c from its
// front: the side from which the corners run counter-clockwise, the side the renderer draws.
// Nothing for a miss, a back face, a triangle of no area, a meeting behind the origin or
// any coordinate that is not finite.
std::optional<double> RayMeetsTriangle(const TRay& ray, const TVector3& a, const TVector3& b,
                                       const TVector3& c);

struct TMeshHit {
    int mesh = -1;         // index into T3DO::Meshes(), -1 for none
    double distance = 0.0; // along the ray
};

// The mesh whose drawn face `ray` meets first, at the placed coordinates (each face a fan of
// triangles from its first corner, as a polygon is filled); mesh -1 when it meets none.
TMeshHit PickMesh(const T3DO& model, const TRay& ray);

} // namespace spindrel
