/*
 * Builds the demo palette from light-to-dark ramps and single colours, and packs it into a CMP
 * file. MakeDemoPalette writes all 256 entries through Put, either directly or through Ramp, which
 * blends with Mix. MakeCMP then builds 64 light tables from the finished palette by nearest-colour
 * search, so the palette must be complete before it is called.
 */
#include "palette.h"

#include <cmath>
#include <cstddef>

namespace spindrel::samples {

namespace {

// Channels stay as doubles while ramps blend them, and are turned into bytes only when written.
struct TRGB {
    double r;
    double g;
    double b;
};

// Clamps to 0 to 255 and rounds halves away from zero; for example 241.92 becomes 242 and -3
// becomes 0.
std::uint8_t Channel(double value) {
    if (value < 0.0) {
        return 0;
    }
    if (value > 255.0) {
        return 255;
    }
    return static_cast<std::uint8_t>(std::lround(value));
}

void Put(TPalette& pal, int index, TRGB c) {
    // Entry `index` occupies bytes 3*index to 3*index+2, so `index` must lie in 0 to 255.
    const auto at = static_cast<std::size_t>(index) * 3;
    pal[at] = Channel(c.r);
    pal[at + 1] = Channel(c.g);
    pal[at + 2] = Channel(c.b);
}

// Straight blend per channel: t = 0 gives `a`, t = 1 gives `b`.
TRGB Mix(TRGB a, TRGB b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// `count` entries from `first`: from `light` to `full` over the first third, then on down
// to `dark`.
void Ramp(TPalette& pal, int first, int count, TRGB light, TRGB full, TRGB dark) {
    // For count 5 the knee is 4/3. Entry 0 is `light`, entry 1 is 0.75 of the way to `full`, entry
    // 2 is 0.25 of the way from `full` to `dark`, and entry 4 is `dark`.
    const double knee = static_cast<double>(count - 1) / 3.0;
    for (int j = 0; j < count; ++j) {
        const double at = static_cast<double>(j);
        const TRGB c = at <= knee ? Mix(light, full, at / knee)
                                  : Mix(full, dark, (at - knee) / (count - 1 - knee));
        Put(pal, first + j, c);
    }
}

} // namespace

TPalette MakeDemoPalette() {
    // Zero-initialised, though the calls below cover every index from 0 to 255.
    TPalette pal{};
    Put(pal, 0, {0, 0, 0});
    Ramp(pal, 1, 5, {150, 255, 200}, {60, 225, 140}, {12, 70, 48}); // greens
    Ramp(pal, 6, 5, {255, 150, 120}, {240, 70, 50}, {90, 18, 16});  // reds
    // 11-15: single marker colours.
    Put(pal, 11, {250, 225, 70}); // yellow
    Put(pal, 12, {80, 225, 235}); // cyan
    Put(pal, 13, {245, 140, 40}); // orange
    Put(pal, 14, {150, 90, 230}); // violet
    Put(pal, 15, {60, 150, 245}); // azure
    Put(pal, 16, {255, 255, 255});
    Ramp(pal, 17, 7, {255, 240, 170}, {225, 180, 60}, {90, 64, 18}); // golds
    Ramp(pal, 24, 7, {200, 250, 255}, {70, 200, 230}, {16, 60, 80}); // cyans
    Put(pal, 31, {50, 110, 255});
    // Steel greys: a touch of blue, lightest first, down to black.
    for (int j = 0; j < 32; ++j) {
        // v runs from 252 at j = 0 down to 0 at j = 31. For j = 0 the entry becomes (234, 242,
        // 252), with red and green scaled a little below blue.
        const double v = 252.0 * static_cast<double>(31 - j) / 31.0;
        Put(pal, 32 + j, {v * 0.93, v * 0.96, v});
    }
    Ramp(pal, 64, 16, {225, 232, 245}, {120, 140, 170}, {24, 30, 44});  // blue-greys
    Ramp(pal, 80, 16, {255, 228, 205}, {225, 170, 130}, {80, 48, 32});  // skin tones
    Ramp(pal, 96, 16, {255, 250, 190}, {250, 220, 40}, {95, 78, 8});    // yellows
    Ramp(pal, 112, 16, {235, 205, 170}, {160, 105, 55}, {45, 26, 12});  // browns
    Ramp(pal, 128, 16, {200, 220, 255}, {60, 110, 230}, {10, 20, 70});  // blues
    Ramp(pal, 144, 16, {235, 205, 255}, {150, 80, 210}, {40, 16, 64});  // purples
    Ramp(pal, 160, 16, {215, 245, 190}, {90, 170, 70}, {14, 46, 12});   // leaf greens
    Ramp(pal, 176, 16, {255, 215, 180}, {245, 125, 35}, {90, 38, 8});   // oranges
    Ramp(pal, 192, 16, {255, 215, 230}, {225, 90, 140}, {70, 18, 40});  // roses
    Ramp(pal, 208, 16, {235, 255, 190}, {150, 205, 50}, {40, 60, 12});  // limes
    Ramp(pal, 224, 16, {215, 240, 255}, {90, 180, 240}, {16, 46, 70});  // sky blues
    Ramp(pal, 240, 15, {245, 238, 228}, {170, 158, 145}, {30, 26, 22}); // warm greys
    Put(pal, 255, {255, 255, 255});
    return pal;
}

std::string MakeCMP(const TPalette& palette) {
    std::string cmp = "CMP ";
    // The header is "CMP " padded with zero bytes to 64, so the palette starts at offset 64.
    cmp.resize(64, '\0');
    cmp.append(palette.begin(), palette.end());
    for (int level = 0; level < 64; ++level) {
        for (int i = 0; i < 256; ++i) {
            // Full brightness maps each entry to itself, so the search is skipped for this table.
            if (level == 63) {
                cmp += static_cast<char>(i);
                continue;
            }
            // Integer arithmetic throughout, so every platform picks the same entries.
            const auto at = static_cast<std::size_t>(i) * 3;
            // The division truncates. For example, red 255 at level 31 gives 7905 / 63 = 125.
            const int r = palette[at] * level / 63;
            const int g = palette[at + 1] * level / 63;
            const int b = palette[at + 2] * level / 63;
            int best = 0;
            long bestDistance = -1;
            for (int c = 0; c < 256; ++c) {
                const auto ca = static_cast<std::size_t>(c) * 3;
                const long dr = palette[ca] - r;
                const long dg = palette[ca + 1] - g;
                const long db = palette[ca + 2] - b;
                const long distance = dr * dr + dg * dg + db * db;
                // Strict less-than keeps the lowest index on a tie. At level 0 every colour scales
                // to black, and entry 0 wins before entry 63.
                if (bestDistance < 0 || distance < bestDistance) {
                    best = c;
                    bestDistance = distance;
                }
            }
            cmp += static_cast<char>(best);
        }
    }
    return cmp;
}

} // namespace spindrel::samples
