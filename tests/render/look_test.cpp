// The look's arithmetic: colours by name, the ground grid's size, face normals and light.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "render/look.h"

namespace spindrel {
namespace {

// ParseColour takes #rrggbb, bare rrggbb, or #rgb with each digit doubled (#1a2 becomes 11aa22),
// and takes names in any letter case. Three bare digits, wrong lengths, a sign and non-hex
// characters all fail.
TEST(Look, ColoursByHexOrName) {
    struct TCase {
        const char* text;
        bool ok;
        TColour colour;
    };
    const TCase cases[] = {
        {"#102030", true, {0x10, 0x20, 0x30}}, {"a0B0c0", true, {0xa0, 0xb0, 0xc0}},
        {"#fff", true, {255, 255, 255}},       {"#1a2", true, {0x11, 0xaa, 0x22}},
        {"White", true, {255, 255, 255}},      {"gray", true, {128, 128, 128}},
        {"", false, {}},                       {"#", false, {}},
        {"#12345", false, {}},                 {"#1234567", false, {}},
        {"fff", false, {}},                    {"#gg0000", false, {}},
        {"ultraviolet", false, {}},            {"#-12345", false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Seeded with 1, 2, 3 so the check below proves that a failed parse leaves the colour
        // untouched.
        TColour colour{1, 2, 3};
        EXPECT_EQ(ParseColour(c.text, colour), c.ok);
        const TColour expected = c.ok ? c.colour : TColour{1, 2, 3};
        EXPECT_EQ(colour, expected);
    }
    // ColourName writes two lowercase, zero-padded hex digits per channel.
    EXPECT_EQ(ColourName({255, 0, 16}), "#ff0010");
}

TEST(Look, GridFitsTheModelsFootprint) {
    // 2 wide, 1 deep, standing on z = 0.5: lines every 0.2 well beyond the footprint.
    const TGroundGrid grid = GroundGrid(TBox{-1.0F, 1.0F, 0.0F, 1.0F, 0.5F, 3.0F});
    EXPECT_DOUBLE_EQ(grid.spacing, 0.2);
    // The grid lies at the box's lowest z.
    EXPECT_DOUBLE_EQ(grid.z, 0.5);
    EXPECT_LE(grid.xFrom, -2.0 + 1e-9);
    EXPECT_GE(grid.xTo, 2.0 - 1e-9);
    EXPECT_LE(grid.yFrom, -0.5);
    EXPECT_GE(grid.yTo, 1.5);
    // The last line falls exactly on the far end: from + (lines - 1) × spacing.
    EXPECT_NEAR(grid.xFrom + (grid.linesX - 1) * grid.spacing, grid.xTo, 1e-9);
    EXPECT_NEAR(grid.yFrom + (grid.linesY - 1) * grid.spacing, grid.yTo, 1e-9);
    // Spacing follows the size: 1, 2 or 5 times a power of ten.
    EXPECT_DOUBLE_EQ(GroundGrid(TBox{0.0F, 300.0F, 0.0F, 10.0F, 0.0F, 1.0F}).spacing, 20.0);
    EXPECT_DOUBLE_EQ(GroundGrid(TBox{0.0F, 0.06F, 0.0F, 0.0F, 0.0F, 1.0F}).spacing, 0.005);
}

// Degenerate boxes (NaN, infinite, largest float, tiny, inverted) must still yield a positive
// spacing, finite ends, and between 2 and 64 lines, with the same count on both axes.
TEST(Look, GridOfAnyBoxIsSmall) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    const TBox boxes[] = {
        {},
        {nan, nan, nan, nan, nan, nan},
        {-inf, inf, 0, 0, 0, 0},
        {-big, big, -big, big, -big, big},
        {1e-30F, 2e-30F, 0, 0, 0, 0},
        {5, 3, 5, 3, 5, 3}, // upside down
    };
    for (const TBox& box : boxes) {
        const TGroundGrid grid = GroundGrid(box);
        EXPECT_GT(grid.spacing, 0.0);
        EXPECT_TRUE(std::isfinite(grid.xFrom) && std::isfinite(grid.yTo) && std::isfinite(grid.z));
        EXPECT_GE(grid.linesX, 2);
        EXPECT_LE(grid.linesX, 64);
        EXPECT_EQ(grid.linesX, grid.linesY);
        // AxisLength has to stay positive and finite for these same boxes.
        const double length = AxisLength(box);
        EXPECT_TRUE(length > 0.0 && std::isfinite(length));
    }
    EXPECT_DOUBLE_EQ(AxisLength(TBox{-1, 1, -1, 1, 0, 2}), 2.2);
}

// FaceNormal takes its direction from the corner order and returns a unit vector. Corners on a
// line, or no corners at all, give the zero vector.
TEST(Look, FaceNormalAndLight) {
    // Counter-clockwise seen from +Z.
    const std::vector<TVector3> square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    const TVector3 n = FaceNormal(square);
    EXPECT_DOUBLE_EQ(n.x, 0.0);
    EXPECT_DOUBLE_EQ(n.y, 0.0);
    EXPECT_DOUBLE_EQ(n.z, 1.0);
    const TVector3 none = FaceNormal({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
    EXPECT_EQ(none.x * none.x + none.y * none.y + none.z * none.z, 0.0);
    EXPECT_EQ(FaceNormal({}).z, 0.0);

    const TVector3 centre{1, 1, 0};
    // Brightness is 0.25 plus 0.75 times the cosine between the normal and the direction to the
    // light. Straight above gives 1. The light at (6, 1, 5) lies along (5, 0, 5) from the centre,
    // 45 degrees off, giving about 0.780. From behind, the value stays at 0.25.
    EXPECT_DOUBLE_EQ(FaceBrightness(n, centre, {1, 1, 5}), 1.0);
    const double slanted = FaceBrightness(n, centre, {6, 1, 5}); // 45 degrees
    EXPECT_NEAR(slanted, 0.25 + 0.75 * std::sqrt(0.5), 1e-12);
    EXPECT_DOUBLE_EQ(FaceBrightness(n, centre, {1, 1, -5}), 0.25); // from behind
    // A zero normal, a light at the face's own centre, or a NaN light position all fall back to
    // full brightness.
    EXPECT_DOUBLE_EQ(FaceBrightness(none, centre, {1, 1, 5}), 1.0);
    EXPECT_DOUBLE_EQ(FaceBrightness(n, centre, centre), 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_DOUBLE_EQ(FaceBrightness(n, centre, {nan, 0, 0}), 1.0);
}

} // namespace
} // namespace spindrel
