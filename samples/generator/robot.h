#pragma once
// The demo figure: a small robot of sixteen jointed parts, in two geosets (a detailed
// one and a plain one of boxes), and the names it is known by.

#include "mesh_data.h"

namespace spindrel::samples {

// The materials, in the model's order (face material indices refer to it).
enum TRobotMaterial { kPanel, kStripe, kCheck, kFace, kGlow, kDark, kMaterialCount };

// The material file names, in the order of TRobotMaterial.
const std::vector<std::string>& RobotMaterialNames();

// The whole figure.
TModelData MakeRobot();

} // namespace spindrel::samples
