/*
 * Parses and prints colours, and derives the numbers the overlays and shading are drawn from: a
 * ground grid's placement, the world axes' length, a polygon's normal and a face's brightness.
 * Each function works only on its arguments and shares no state. Boxes, vectors or distances that
 * are not finite fall back to fixed values (spacing 1 around the origin, length 1, a zero normal,
 * full brightness), so NaN never reaches the caller. FaceBrightness divides by the normal's length
 * itself, so any non-zero normal works, not only a unit one.
 */
#include "render/look.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

namespace spindrel {

namespace {

// -1 marks a character that is not a hexadecimal digit; ParseColour rejects a channel if either of
// its two digits gives it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

constexpr std::array<std::pair<std::string_view, TColour>, 17> kNamedColours{{
    {"black", {0, 0, 0}},
    {"white", {255, 255, 255}},
    {"grey", {128, 128, 128}},
    {"gray", {128, 128, 128}},
    {"silver", {192, 192, 192}},
    {"red", {255, 0, 0}},
    {"green", {0, 128, 0}},
    {"blue", {0, 0, 255}},
    {"yellow", {255, 255, 0}},
    {"cyan", {0, 255, 255}},
    {"magenta", {255, 0, 255}},
    {"orange", {255, 165, 0}},
    {"navy", {0, 0, 128}},
    {"teal", {0, 128, 128}},
    {"purple", {128, 0, 128}},
    {"maroon", {128, 0, 0}},
    {"olive", {128, 128, 0}},
}};

bool Finite(const TBox& box) {
    return std::isfinite(box.x1) && std::isfinite(box.x2) && std::isfinite(box.y1) &&
           std::isfinite(box.y2) && std::isfinite(box.z1) && std::isfinite(box.z2);
}

// The largest of 1, 2 and 5 times a power of ten that is at most `raw` (> 0, finite).
double RoundSpacing(double raw) {
    // Example: raw 3.7 gives power 1; 5 exceeds 3.7 but 2 does not, so the result is 2. Raw 0.07
    // gives power 0.01 and the result 0.05.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double step : {5.0, 2.0}) {
        if (step * power <= raw) {
            return step * power;
        }
    }
    return power;
}

} // namespace

bool ParseColour(const std::string& text, TColour& colour) {
    std::string_view hex(text);
    if (!hex.empty() && hex.front() == '#') {
        hex.remove_prefix(1);
    }
    // The three-digit form needs the '#', so a bare "abc" falls through to the names below. In the
    // short form each digit is used as both the high and the low half: "#a0f" gives 170, 0, 255.
    if (hex.size() == 6 || (hex.size() == 3 && text.front() == '#')) {
        const bool shortForm = hex.size() == 3;
        int channels[3] = {0, 0, 0};
        bool ok = true;
        // The loop stops at the first bad digit; that channel may then hold a negative sum, but
        // `ok` is false and `colour` is not touched.
        for (std::size_t c = 0; c < 3 && ok; ++c) {
            const int high = HexDigit(hex[shortForm ? c : 2 * c]);
            const int low = HexDigit(hex[shortForm ? c : 2 * c + 1]);
            ok = high >= 0 && low >= 0;
            channels[c] = high * 16 + low;
        }
        if (ok) {
            colour = {static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                      static_cast<std::uint8_t>(channels[2])};
            return true;
        }
    }
    std::string lower;
    for (const char c : text) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& [name, named] : kNamedColours) {
        if (lower == name) {
            colour = named;
            return true;
        }
    }
    return false;
}

std::string ColourName(const TColour& colour) {
    char text[8];
    // Eight bytes hold '#', six digits and the terminator; a uint8 never needs more than two hex
    // digits.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return text;
}

TGroundGrid GroundGrid(const TBox& box) {
    TGroundGrid grid;
    double cx = 0.0;
    double cy = 0.0;
    double side = 0.0;
    // A box that is not finite keeps the centre at the origin and side 0, which gives spacing 1
    // and 5 cells each way.
    if (Finite(box)) {
        cx = (double{box.x1} + box.x2) * 0.5;
        cy = (double{box.y1} + box.y2) * 0.5;
        side = std::max(std::fabs(double{box.x2} - box.x1), std::fabs(double{box.y2} - box.y1));
        grid.z = std::min(box.z1, box.z2);
    }
    grid.spacing = side > 0.0 && std::isfinite(side) ? RoundSpacing(side / 10.0) : 1.0;
    // Half a side beyond the footprint on every side, in whole cells; side / spacing is
    // below 25, so at most 51 lines each way.
    const double cells = std::max(5.0, std::ceil(side / grid.spacing));
    // Snapping the centre to a multiple of spacing puts every line at a whole multiple of spacing.
    // Example: x from 0 to 37 and y from 0 to 20 give side 37 and spacing 2. The cell count is
    // max(5, 19) = 19. cx 18.5 snaps to 18, so x runs from -20 to 56.
    const double snappedX = std::round(cx / grid.spacing) * grid.spacing;
    const double snappedY = std::round(cy / grid.spacing) * grid.spacing;
    grid.xFrom = snappedX - cells * grid.spacing;
    grid.xTo = snappedX + cells * grid.spacing;
    grid.yFrom = snappedY - cells * grid.spacing;
    grid.yTo = snappedY + cells * grid.spacing;
    // One line at each end of the 2 * cells cells: 39 lines in the example above.
    grid.linesX = static_cast<int>(2.0 * cells) + 1;
    grid.linesY = grid.linesX;
    return grid;
}

double AxisLength(const TBox& box) {
    if (!Finite(box)) {
        return 1.0;
    }
    const double reach = std::max({std::fabs(double{box.x1}), std::fabs(double{box.x2}),
                                   std::fabs(double{box.y1}), std::fabs(double{box.y2}),
                                   std::fabs(double{box.z1}), std::fabs(double{box.z2})});
    const double dx = double{box.x2} - box.x1;
    const double dy = double{box.y2} - box.y1;
    const double dz = double{box.z2} - box.z1;
    const double halfDiagonal = 0.5 * std::sqrt(dx * dx + dy * dy + dz * dz);
    // The 1.1 carries the axes a tenth past the coordinate farthest from the origin. Example: a
    // cube from 0 to 10 gives reach 11 and half-diagonal 8.66, so the length is 11.
    const double length = std::max(reach * 1.1, halfDiagonal);
    return length > 0.0 && std::isfinite(length) ? length : 1.0;
}

TVector3 FaceNormal(const std::vector<TVector3>& corners) {
    TVector3 n;
    const std::size_t count = corners.size();
    // Example: the unit square (0,0,0), (1,0,0), (1,1,0), (0,1,0) sums n.z to 2 and gives (0, 0,
    // 1). Fewer than three corners, or collinear ones, give length 0.
    for (std::size_t i = 0; i < count; ++i) {
        const TVector3& a = corners[i];
        const TVector3& b = corners[(i + 1) % count];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (!(length > 0.0) || !std::isfinite(length)) {
        return {};
    }
    return {n.x / length, n.y / length, n.z / length};
}

double FaceBrightness(const TVector3& normal, const TVector3& centre, const TVector3& eye) {
    constexpr double kAmbient = 0.25;
    TVector3 toEye{eye.x - centre.x, eye.y - centre.y, eye.z - centre.z};
    const double distance = std::sqrt(toEye.x * toEye.x + toEye.y * toEye.y + toEye.z * toEye.z);
    const double normalLength =
        std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    if (!(distance > 0.0) || !std::isfinite(distance) || !(normalLength > 0.0) ||
        !std::isfinite(normalLength)) {
        return 1.0;
    }
    const double cosine =
        (normal.x * toEye.x + normal.y * toEye.y + normal.z * toEye.z) / (distance * normalLength);
    // A face turned away gets only the ambient 0.25. A cosine of 0.5 gives 0.25 + 0.75 * 0.5 =
    // 0.625.
    return kAmbient + (1.0 - kAmbient) * std::clamp(cosine, 0.0, 1.0);
}

} // namespace spindrel
