#pragma once
// A small model with what only a whole save keeps, shared by the writer's tests and the tool's
// saving fixtures.

#include <string>

namespace spindrel::test {

// The arm, as 3DO text (LF line ends), beginning with the comment line "# The arm: ...":
// three geosets, the drawn geoset 0's two meshes under a hierarchy of a child node under a
// root with links, flags, offsets, angles and pivots; modes other than the fixed layout's
// (and none in a mesh), radii, an insert offset, texture coordinates closer together than
// the fixed layout tells apart, and normals the writer computes afresh. `lastGeoset` is the
// text of geoset 2, from "GEOSET 2" on: the writer's tests want one that lacks the elbow's
// mesh, the tool's round trip one that every command reads without a warning.
std::string ArmModel(const std::string& lastGeoset);

} // namespace spindrel::test
