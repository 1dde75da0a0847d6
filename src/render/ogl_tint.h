#pragma once
// The tint over a highlighted mesh (the one selected in the viewer): its faces filled again
// in one colour, half see-through, over what was drawn of them. Calls OpenGL through the
// bound entry points: include only in the renderer's own files.

#include "model/mesh3do.h"
#include "render/look.h"

namespace spindrel {

inline constexpr TColour kHighlightColour{255, 200, 0};
// How much of the highlight colour covers the face: 0 none, 1 all.
inline constexpr float kHighlightOpacity = 0.55F;

// Fills every face of `mesh` at its placed coordinates with kHighlightColour at
// kHighlightOpacity over what is drawn there, where the faces themselves are in front
// (depth test, equal depth passes). Where blending is missing, the faces take the colour
// whole. Leaves texturing unbound, the depth test at "less", blending off, white as the
// current colour.
void DrawTint(const T3DOMesh& mesh);

} // namespace spindrel
