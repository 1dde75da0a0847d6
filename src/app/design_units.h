#pragma once
// Window layouts are written in design units: pixels at 120 pixels per inch. These turn
// them into pixels of the screen in use, so a window keeps its proportions at any DPI.

#include <QFont>
#include <QRect>

namespace spindrel {

// The primary screen's logical DPI divided by 120 (1.0 when there is no screen).
double DesignScale();

// `units` design units in pixels, rounded; never below 1 for a positive size.
int Design(int units);

// A rectangle given in design units, in pixels.
QRect DesignRect(int left, int top, int width, int height);

// The program's window font: the application's font at a character height of `height`
// design units ("height -13" in the layouts), so that text fits the small controls the
// layouts were drawn for.
QFont DesignFont(int height);

} // namespace spindrel
