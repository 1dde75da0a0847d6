// The built-in palette, and the current palette that starts as its copy. Both live in this
// one file so the copy is made after the default exists, whatever the order in which the
// program's files are initialised.

#include <cstddef>

#include "texture/palette.h"

namespace spindrel {

namespace {

struct TRGB {
    int r;
    int g;
    int b;
};

constexpr void Set(TPalette& pal, int index, TRGB c) {
    const auto at = static_cast<std::size_t>(index) * 3;
    pal[at] = static_cast<std::uint8_t>(c.r);
    pal[at + 1] = static_cast<std::uint8_t>(c.g);
    pal[at + 2] = static_cast<std::uint8_t>(c.b);
}

// `count` entries from `first` on, from `light` down to `dark` in even steps (rounded to
// the nearest level), the way the game's palettes run their shades.
constexpr void Ramp(TPalette& pal, int first, int count, TRGB light, TRGB dark) {
    const int steps = count - 1;
    const auto level = [steps](int from, int to, int k) {
        return from + ((to - from) * 2 * k + (to >= from ? steps : -steps)) / (2 * steps);
    };
    for (int k = 0; k < count; ++k) {
        Set(pal, first + k,
            {level(light.r, dark.r, k), level(light.g, dark.g, k), level(light.b, dark.b, k)});
    }
}

constexpr TPalette BuildDefaultPalette() {
    TPalette pal{};
    Set(pal, 0, {0, 0, 0});
    // 1..5 greens, 6..10 reds: bright first.
    constexpr int shades[5] = {255, 203, 155, 107, 59};
    for (int k = 0; k < 5; ++k) {
        Set(pal, 1 + k, {0, shades[k], 0});
        Set(pal, 6 + k, {shades[k], 0, 0});
    }
    // 11..15 and 17..30: the other pure and mixed colours, for markers and flat shading.
    Set(pal, 11, {255, 255, 0});
    Set(pal, 12, {0, 255, 255});
    Set(pal, 13, {255, 128, 0});
    Set(pal, 14, {128, 0, 255});
    Set(pal, 15, {0, 128, 255});
    Set(pal, 16, {255, 255, 255});
    Ramp(pal, 17, 7, {255, 255, 128}, {128, 128, 0}); // yellows
    Ramp(pal, 24, 7, {128, 255, 255}, {0, 128, 128}); // cyans
    Set(pal, 31, {0, 0, 255});
    // 32..63: the grey ramp, white down to black.
    constexpr int greys[32] = {253, 247, 239, 227, 219, 211, 203, 195, 187, 179, 171,
                               163, 155, 147, 139, 131, 123, 115, 107, 99,  87,  79,
                               71,  63,  55,  47,  39,  31,  23,  15,  7,   0};
    for (int k = 0; k < 32; ++k) {
        Set(pal, 32 + k, {greys[k], greys[k], greys[k]});
    }
    // 64..191: eight ramps of sixteen shades, light to dark.
    Ramp(pal, 64, 16, {200, 212, 232}, {20, 26, 40});  // blue-greys
    Ramp(pal, 80, 16, {255, 220, 190}, {70, 40, 24});  // skin tones
    Ramp(pal, 96, 16, {255, 248, 160}, {90, 70, 0});   // yellows
    Ramp(pal, 112, 16, {210, 160, 110}, {40, 22, 8});  // browns
    Ramp(pal, 128, 16, {160, 190, 255}, {0, 8, 60});   // blues
    Ramp(pal, 144, 16, {230, 170, 255}, {40, 0, 60});  // purples
    Ramp(pal, 160, 16, {190, 240, 170}, {10, 50, 10}); // foliage greens
    Ramp(pal, 176, 16, {255, 190, 140}, {80, 20, 0});  // oranges and rust
    // 192..254: magenta, the colour that shows a texture reaching past its palette.
    for (int k = 192; k < 255; ++k) {
        Set(pal, k, {255, 0, 255});
    }
    Set(pal, 255, {255, 255, 255});
    return pal;
}

} // namespace

const TPalette DefaultPalette = BuildDefaultPalette();
TPalette CurrentPalette = DefaultPalette;

} // namespace spindrel
