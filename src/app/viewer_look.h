#pragma once
// What the View menu switches, and its memory between runs: the renderer's look (grid,
// axes, edges, light, background) and the node pivots with their names drawn over the
// picture. Kept in the settings store beside the archive paths (app/settings.h), under the
// group "Viewer"; a value that is missing or was edited into nonsense reads as the plain
// look's, and a store that cannot be written is passed over.

#include "render/look.h"

namespace spindrel {

struct TViewerLook {
    TLook look;             // the plain picture unless switched
    bool nodePivots = false; // markers at the nodes' pivots, with their names
    bool operator==(const TViewerLook&) const = default;
};

// The View menu's switches.
enum class TLookSwitch { Grid, Axes, Edges, EdgesOnly, Light, NodePivots };

// Whether `what` is on in `look`. Edges is on while the edges are drawn over the faces,
// EdgesOnly while they are drawn alone.
bool IsOn(const TViewerLook& look, TLookSwitch what);
// `look` with `what` turned the other way. The two edge switches exclude each other:
// turning one on turns the other off; turning it off leaves the faces without edges.
TViewerLook Switched(TViewerLook look, TLookSwitch what);

TViewerLook ReadViewerLook();
void SaveViewerLook(const TViewerLook& look);

} // namespace spindrel
