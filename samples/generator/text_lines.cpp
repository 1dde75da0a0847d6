/*
 * Number formatting for the generator's text files: RoundTo rounds and drops negative zero, and
 * Fixed prints that result.
 */
#include "text_lines.h"

#include <cmath>
#include <cstdio>

namespace spindrel::samples {

double RoundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // -0.0 would print as "-0.000000".
    return rounded == 0.0 ? 0.0 : rounded;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    // Rounding before printing makes the digits follow RoundTo's halves-away rule.
    std::snprintf(text, sizeof text, "%.*f", decimals, RoundTo(value, decimals));
    return text;
}

} // namespace spindrel::samples
