#pragma once
// How a picture looks beyond the model's own faces: the background, a ground grid, the
// world axes, edges over or instead of the faces, and shading by a light at the camera.
// The default look is the plain one: black background, textured faces, nothing else.
//
// The arithmetic here (grid spacing, face normals, light) needs no OpenGL, so it is tested
// on its own; the OpenGL renderer draws with it. Safe on any numbers: NaN or infinity in
// gives a harmless value out, never a trap, and the grid's line count is bounded whatever
// the box.

#include <cstdint>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/model3do.h"

namespace spindrel {

struct TColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const TColour&) const = default;
};

enum class TEdges {
    None,   // faces only
    Over,   // faces, their edges drawn over them
    Only,   // the edges alone (wireframe)
};

struct TLook {
    TColour background{0, 0, 0};
    bool grid = false;
    bool axes = false;
    TEdges edges = TEdges::None;
    bool light = false;
    bool operator==(const TLook&) const = default;
};

// The colours of the overlays: the grid lines, its two centre lines, the edges, and the
// axes X, Y, Z as red, green, blue.
inline constexpr TColour kGridColour{110, 110, 110};
inline constexpr TColour kGridCentreColour{170, 170, 170};
inline constexpr TColour kEdgeColour{255, 140, 0};
inline constexpr TColour kAxisColours[3] = {{230, 40, 40}, {40, 200, 40}, {60, 90, 255}};

// "#RRGGBB", "RRGGBB", "#RGB" (hexadecimal, either case) or one of the names black, white,
// grey (gray), silver, red, green, blue, yellow, cyan, magenta, orange, navy, teal, purple,
// maroon, olive (any case). False for anything else, and `colour` is left alone.
bool ParseColour(const std::string& text, TColour& colour);
// "#rrggbb".
std::string ColourName(const TColour& colour);

// A square grid on the ground (z = the box's bottom) under the box: lines every `spacing`
// (1, 2 or 5 times a power of ten, about a tenth of the box's larger horizontal side) from
// `from` to `to` on both x and y, covering the box's footprint with a margin. A box of no
// size (or not finite) gets a grid of spacing 1 around its centre, or around the origin.
struct TGroundGrid {
    double spacing = 1.0;
    double xFrom = 0.0;
    double xTo = 0.0;
    double yFrom = 0.0;
    double yTo = 0.0;
    double z = 0.0;
    int linesX = 0; // lines of constant x, from xFrom in steps of spacing
    int linesY = 0; // lines of constant y
};
TGroundGrid GroundGrid(const TBox& box);

// The length of the drawn world axes for a model framed by `box`: long enough to reach out
// of the box from the origin, at least the box's half-diagonal; 1 for an empty box.
double AxisLength(const TBox& box);

// The normal of a polygon (Newell's method, robust for non-planar and concave faces),
// pointing towards the side from which its corners run counter-clockwise; unit length, or
// (0, 0, 0) for a face of no area.
TVector3 FaceNormal(const std::vector<TVector3>& corners);

// The brightness (0 to 1) of a face with unit normal `normal` whose centre is at `centre`,
// lit by a light at `eye`: an ambient part plus the cosine of the angle between the normal
// and the direction to the light. A face turned straight at the light is 1; a face of no
// area, or at the light itself, is 1 too (nothing to shade by).
double FaceBrightness(const TVector3& normal, const TVector3& centre, const TVector3& eye);

} // namespace spindrel
