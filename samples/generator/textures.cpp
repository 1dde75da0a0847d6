#include "textures.h"

#include <algorithm>
#include <cstdint>

namespace spindrel::samples {

namespace {

// Grey `level` (0 lightest ... 31 black) at `shade` (0 ... 3), four steps darker a shade.
std::uint8_t Grey(int level, int shade) {
    return static_cast<std::uint8_t>(32 + std::clamp(level + 4 * shade, 0, 31));
}
// The red and green ramps have five entries, lightest first.
std::uint8_t Red(int shade) {
    return static_cast<std::uint8_t>(6 + shade);
}
std::uint8_t Green(int shade) {
    return static_cast<std::uint8_t>(1 + shade);
}
// Entry `level` (0 lightest ... 15 darkest) of the 16-entry ramp from `first`, at `shade`.
std::uint8_t Ramp16(int first, int level, int shade) {
    return static_cast<std::uint8_t>(first + std::clamp(level + 3 * shade, 0, 15));
}
constexpr int kLeafGreens = 160; // a ramp both palettes share

// A small deterministic hash of a pixel position, for the plates' grain.
unsigned Grain(int x, int y) {
    // Unsigned arithmetic: the products wrap around by design.
    auto h = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Fills `image` tile by tile: `pixel(x, y, shade)` gives the entry at (x, y) of a tile.
template <typename Pixel> TIndexImage Tiled(int size, Pixel pixel) {
    TIndexImage image(size, size);
    const int tile = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int shade = (x / tile) + 2 * (y / tile);
            image.At(x, y) = pixel(x % tile, y % tile, shade);
        }
    }
    return image;
}

} // namespace

TIndexImage MakePanelTexture() {
    return Tiled(64, [](int x, int y, int shade) {
        // Four plates of 16 x 16 per tile.
        const int px = x % 16;
        const int py = y % 16;
        if (px == 0 || py == 0) {
            return Grey(22, shade); // seam
        }
        const bool rivetX = px == 3 || px == 12;
        const bool rivetY = py == 3 || py == 12;
        if (rivetX && rivetY) {
            return Grey(0, shade);
        }
        if ((px == 4 || px == 13) && (py == 4 || py == 13)) {
            return Grey(17, shade); // the rivet's shadow
        }
        if (px == 1 || py == 1) {
            return Grey(3, shade); // bevel catching the light
        }
        if (px == 15 || py == 15) {
            return Grey(13, shade); // bevel in shadow
        }
        // Neighbouring plates differ a little, and each has a faint grain.
        const int base = ((x / 16) + (y / 16)) % 2 == 0 ? 7 : 9;
        return Grey(base + static_cast<int>(Grain(x, y) % 4 == 0), shade);
    });
}

TIndexImage MakeStripeTexture() {
    return Tiled(64, [](int x, int y, int shade) {
        const int band = (x + y) % 12;
        if (band < 6) {
            return Red(shade);
        }
        return Grey(band == 6 ? 6 : 2, shade); // a soft edge where the red ends
    });
}

TIndexImage MakeCheckTexture() {
    return Tiled(32, [](int x, int y, int shade) {
        const bool green = ((x / 4) + (y / 4)) % 2 == 0;
        if (green) {
            return (x % 4 == 0 || y % 4 == 0) ? Ramp16(kLeafGreens, 3, shade)
                                              : Ramp16(kLeafGreens, 2, shade);
        }
        return Grey(19, shade);
    });
}

TIndexImage MakeFaceTexture() {
    TIndexImage image(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int edge = std::min({x, y, 63 - x, 63 - y});
            std::uint8_t c = 0;
            if (edge < 4) {
                c = Grey(edge == 0 ? 12 : 5, 0); // the steel frame
            } else if (edge == 4) {
                c = Grey(20, 0);
            } else {
                c = Grey(y % 4 == 0 ? 26 : 28, 0); // the visor, with faint scan lines
            }
            // Eyes, on doubled coordinates so that both sides mirror exactly.
            const int x2 = 2 * x + 1;
            const int y2 = 2 * y + 1;
            for (const int eyeX : {41, 85}) {
                const int dx = x2 - eyeX;
                const int dy = y2 - 53;
                const int d2 = dx * dx + dy * dy; // four times the squared distance
                if (d2 <= 4 * 9) {
                    c = Green(0);
                } else if (d2 <= 4 * 25) {
                    c = Green(1);
                } else if (d2 <= 4 * 49) {
                    c = Green(3);
                }
            }
            // Mouth grille: lit slats between dark gaps.
            if (y >= 42 && y <= 49 && x >= 20 && x <= 43) {
                c = (x % 3 == 2 || y == 42 || y == 49) ? Grey(24, 0) : Grey(10, 0);
            }
            // Two small red lamps on the cheeks.
            if (y >= 39 && y <= 40 && ((x >= 11 && x <= 12) || (x >= 51 && x <= 52))) {
                c = Red(0);
            }
            image.At(x, y) = c;
        }
    }
    // A glint in each eye.
    image.At(19, 24) = 16;
    image.At(41, 24) = 16;
    return image;
}

} // namespace spindrel::samples
