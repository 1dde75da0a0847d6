/*
 * Converts design units to screen pixels using the primary screen's logical DPI divided by 120.
 * Example: at 96 DPI the scale is 0.8, so Design(14) is 11 (11.2 rounded), Design(1) stays 1 (0.8
 * rounded) and Design(0) stays 0.
 */
#include "app/design_units.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace spindrel {

double DesignScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->logicalDotsPerInch() <= 0) {
        return 1.0;
    }
    return screen->logicalDotsPerInch() / 120.0;
}

int Design(int units) {
    const int pixels = static_cast<int>(std::lround(units * DesignScale()));
    return units > 0 ? std::max(pixels, 1) : pixels;
}

QRect DesignRect(int left, int top, int width, int height) {
    return {Design(left), Design(top), Design(width), Design(height)};
}

QFont DesignFont(int height) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(Design(height));
    return font;
}

} // namespace spindrel
