#pragma once
// Everything of a model that a whole save (SaveWhole3DO) writes, as text: one line per
// material, section, geoset, mesh, vertex, face and node, with every number as reading
// the save gives it back and values the model lacks as the writer makes them up. Reading a whole save
// back must give the same text, so two models compare whole and a difference shows where.
// Normals are left out (the writer computes them afresh). Needs nothing of GoogleTest.

#include <string>

#include "model/model3do.h"

namespace spindrel::test {

std::string SavedModelText(const T3DO& model);

} // namespace spindrel::test
