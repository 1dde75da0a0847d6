#pragma once
// The node pivots over a picture of the model: a marker where each hierarchy node turns
// and its name beside it, drawn with a QPainter over what the renderer drew (the view on
// screen, or a saved picture), so the names are plain text whatever OpenGL offers.

#include <QColor>

class QPainter;

namespace spindrel {

class T3DO;
class T3DORenderer;

// The markers' colour, and their radius in the painter's units.
inline const QColor kPivotColour{0, 220, 255};
inline constexpr double kPivotRadius = 3.5;

// Paints the pivots of `model` at its current pose seen through `camera` (as framed for a
// picture `width` x `height` in the painter's units). Pivots behind the camera are left
// out; names may overlap where nodes share a pivot.
void PaintNodePivots(QPainter& painter, const T3DO& model, const T3DORenderer& camera,
                     double width, double height);

} // namespace spindrel
