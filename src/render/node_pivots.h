#pragma once
// Where a model's hierarchy nodes turn, and where a point of the world shows in a picture:
// the arithmetic behind the viewer's node markers, kept apart from any drawing so it can be
// checked on its own.
//
// Safe on any model: a parent index that is no node, or a parent chain that loops, leaves
// the nodes on it out instead of failing, and each node is visited a bounded number of
// times. NaN or infinity in gives NaN or infinity out, never a trap.

#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/model3do.h"
#include "render/renderer.h"

namespace spindrel {

// A node's pivot: the origin of its frame, the point its rotation turns its mesh (and its
// children) about, in world (placed) coordinates at the current pose.
struct TNodePivot {
    int node = 0;     // index into T3DO::hnodes()
    std::string name; // the node's name as read
    TVector3 position;
};

// Every node's pivot at the model's current pose (offx..offroll), in node order. A node
// whose parent chain reaches a parent index that is no node, or loops, is left out.
std::vector<TNodePivot> NodePivots(const T3DO& model);

// Where `point` (world coordinates) shows in a picture `width` x `height` pixels seen
// through `camera` as BeginScene sets up the view (CamX..CamYaw, a vertical angle of 85
// degrees, the picture's proportions): x to the right and y down from the picture's top
// left corner, in the picture's pixels. False when the point lies behind the camera or
// nearer than the near plane, or the picture has no area; x and y are then unchanged.
bool ProjectToPicture(const T3DORenderer& camera, double width, double height,
                      const TVector3& point, double& x, double& y);

} // namespace spindrel
