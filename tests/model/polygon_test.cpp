/*
 * Tests the out-of-range errors of the typed lists, and TPolygon's handling of its corners. A
 * polygon keeps two parallel lists, corner vertex pointers and texture vertices, and AddVertex,
 * InsertVertex and DeleteVertex keep them the same length and order. The fixture builds a triangle
 * A, B, C whose texture vertices carry u = 1, 2, 3, so the tests can see the pairing. Further
 * cases cover wrapping neighbour indices, SurfRad, IsOnPlane by normal direction, plane queries on
 * a polygon without corners, and TTXVertex::Assign.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/mesh3do.h"
#include "model/model3do.h"
#include "model/polygon.h"

namespace spindrel {
namespace {

// Only EListError is caught, so any other exception escapes and fails the test.
void ExpectListError(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no EListError, expected \"" << message << "\"";
    } catch (const EListError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

TEST(TypedLists, OutOfRangeAccessNamesTheKindAndIndex) {
    TVertex vertex;
    TTXVertex txVertex;
    TPolygon polygon;
    T3DOFace face;
    T3DOMesh mesh;
    T3DOHNode node;
    TVertices vertices;
    TTXVertices txVertices;
    TPolygons polygons;
    T3DOFaces faces;
    T3DOMeshes meshes;
    T3DOHNodes nodes;
    // Only these three lists hold one item, so index 1 is out of range for them. The other three
    // lists are empty and fail even at 0.
    vertices.Add(&vertex);
    polygons.Add(&polygon);
    meshes.Add(&mesh);

    struct Case {
        std::function<void()> action;
        std::string message;
    };
    // Each list names its own kind, except that texture vertex lists share the plain "Vertex"
    // wording.
    const Case cases[] = {
        {[&] { vertices.GetItem(-1); }, "Vertex Index is out of bounds: -1"},
        {[&] { vertices.SetItem(1, &vertex); }, "Vertex Index is out of bounds: 1"},
        {[&] { txVertices.GetItem(0); }, "Vertex Index is out of bounds: 0"},
        {[&] { txVertices.SetItem(-1, &txVertex); }, "Vertex Index is out of bounds: -1"},
        {[&] { polygons.GetItem(-1); }, "Polygon Index is out of bounds: -1"},
        {[&] { polygons.SetItem(1, &polygon); }, "Polygon Index is out of bounds: 1"},
        {[&] { faces.GetItem(-1); }, "3DO Face Index is out of bounds: -1"},
        {[&] { faces.SetItem(0, &face); }, "3DO Face Index is out of bounds: 0"},
        {[&] { meshes.GetItem(-1); }, "3DO Mesh Index is out of bounds: -1"},
        {[&] { meshes.SetItem(1, &mesh); }, "3DO Mesh Index is out of bounds: 1"},
        {[&] { nodes.GetItem(-1); }, "3DO Node Index is out of bounds: -1"},
        {[&] { nodes.SetItem(0, &node); }, "3DO Node Index is out of bounds: 0"},
    };
    for (const Case& c : cases) {
        ExpectListError(c.action, c.message);
    }
}

// A polygon over corners A, B, C that belong to a vertex array owned by the test.
class PolygonTest : public testing::Test {
protected:
    void SetUp() override {
        // Adding a corner also appends its texture vertex, which is why TXVertices has three
        // entries to label below.
        for (TVertex& v : corners) {
            polygon.AddVertex(&v);
        }
        for (int i = 0; i < 3; ++i) {
            polygon.TXVertices().GetItem(i)->u = static_cast<float>(i + 1);
        }
    }
    std::vector<TVertex*> Corners() const {
        return {polygon.Vertices().begin(), polygon.Vertices().end()};
    }
    std::vector<float> Us() const {
        std::vector<float> us;
        for (const TTXVertex* tx : polygon.TXVertices()) {
            us.push_back(tx->u);
        }
        return us;
    }

    // The polygon holds pointers into this array. Being declared before polygon, the array is
    // destroyed after it.
    std::array<TVertex, 3> corners{};
    TVertex& a = corners[0];
    TVertex& b = corners[1];
    TVertex& c = corners[2];
    TPolygon polygon;
};

TEST_F(PolygonTest, AddAppendsACornerWithAFreshTextureVertex) {
    TVertex d;
    // AddVertex returns the new corner's index, here 3 after A, B and C.
    EXPECT_EQ(polygon.AddVertex(&d), 3);
    ASSERT_EQ(polygon.TXVertices().Count(), 4);
    EXPECT_EQ(polygon.TXVertices().GetItem(3)->u, 0.0F);
    EXPECT_EQ(polygon.TXVertices().GetItem(3)->v, 0.0F);
    EXPECT_EQ(polygon.Vertices().GetItem(3), &d);
}

TEST_F(PolygonTest, InsertAndDeleteKeepCornersAndTextureVerticesPaired) {
    TVertex d;
    // InsertVertex returns the index it inserted at. The new texture vertex has u = 0, which shows
    // as the 0 in the second place of Us.
    EXPECT_EQ(polygon.InsertVertex(1, &d), 1);
    EXPECT_EQ(Corners(), (std::vector<TVertex*>{&a, &d, &b, &c}));
    EXPECT_EQ(Us(), (std::vector<float>{1, 0, 2, 3}));

    polygon.DeleteVertex(2); // B goes, with its own texture vertex; B itself lives on
    EXPECT_EQ(Corners(), (std::vector<TVertex*>{&a, &d, &c}));
    EXPECT_EQ(Us(), (std::vector<float>{1, 0, 3}));
}

TEST_F(PolygonTest, BadInsertOrDeleteIndexChangesNothing) {
    TVertex d;
    // These failures use the general list wording, with the index in parentheses, and not the
    // kind-named wording of GetItem.
    ExpectListError([&] { polygon.InsertVertex(4, &d); }, "List index out of bounds (4)");
    ExpectListError([&] { polygon.InsertVertex(-1, &d); }, "List index out of bounds (-1)");
    ExpectListError([&] { polygon.DeleteVertex(3); }, "List index out of bounds (3)");
    // After the failed calls, both lists are just as the fixture left them.
    EXPECT_EQ(Corners(), (std::vector<TVertex*>{&a, &b, &c}));
    EXPECT_EQ(Us(), (std::vector<float>{1, 2, 3}));
}

TEST_F(PolygonTest, NeighboursWrapAround) {
    // The neighbours wrap around: after the last corner comes 0, and before 0 comes the last.
    EXPECT_EQ(polygon.NextVx(0), 1);
    EXPECT_EQ(polygon.NextVx(2), 0);
    EXPECT_EQ(polygon.PrevVx(0), 2);
    EXPECT_EQ(polygon.PrevVx(2), 1);
    const TPolygon empty;
    // With no corners, NextVx(0) gives 0 but PrevVx(0) gives -1.
    EXPECT_EQ(empty.NextVx(0), 0);
    EXPECT_EQ(empty.PrevVx(0), -1);
}

TEST(Polygon, SurfRadIsTheLargestDistanceFromTheCentroid) {
    std::array<TVertex, 3> corners{};
    corners[1].x = 4;
    corners[2].x = 2;
    // Corners at x = 0, 4 and 2 have their centroid at x = 2, with the farthest corners 2 away.
    // Every order of adding them gives the same radius.
    std::array<int, 3> order = {0, 1, 2};
    do {
        TPolygon polygon;
        for (const int i : order) {
            polygon.AddVertex(&corners[static_cast<std::size_t>(i)]);
        }
        EXPECT_DOUBLE_EQ(polygon.SurfRad(), 2.0);
    } while (std::next_permutation(order.begin(), order.end()));
    // A polygon without corners has a radius of 0.
    EXPECT_EQ(TPolygon().SurfRad(), 0.0);
}

TEST(Polygon, IsOnPlaneByNormalDirection) {
    struct Case {
        double nx, ny, nz;
        TVertex first;
        double x, y, z;
        bool on;
    };
    // A zero normal (what every polygon has in practice) compares z with the first corner.
    const Case cases[] = {
        {0, 0, 0, {1, 2, 3}, 9, 9, 3.00005, true}, {0, 0, 0, {1, 2, 3}, 1, 2, 3.001, false},
        {0, 1, 0, {1, 2, 3}, 9, 2, 9, true},       {0, 1, 0, {1, 2, 3}, 1, 2.5, 3, false},
        {1, 0, 0, {1, 2, 3}, 1, 9, 9, true},       {1, 0, 0, {1, 2, 3}, 2, 2, 3, false},
        {1, 1, 1, {1, 0, 0}, 0, 0, 1, true},       {1, 1, 1, {1, 0, 0}, 1, 1, 1, false},
        {1, 0, 1, {1, 0, 0}, 0, 7, 1, true},       {0, 1, 1, {0, 1, 0}, 5, 0, 1, true},
    };
    for (const Case& c : cases) {
        TVertex first = c.first;
        TPolygon polygon;
        polygon.AddVertex(&first);
        // Only the first corner and the normal matter. For example, with normal (1, 1, 1) through
        // (1, 0, 0), the point (0, 0, 1) has the same dot product, 1, while (1, 1, 1) gives 3 and
        // is off the plane.
        polygon.nx = c.nx;
        polygon.ny = c.ny;
        polygon.nz = c.nz;
        EXPECT_EQ(polygon.IsOnPlane(c.x, c.y, c.z), c.on)
            << "normal (" << c.nx << "," << c.ny << "," << c.nz << ") point (" << c.x << "," << c.y
            << "," << c.z << ")";
    }
}

TEST(Polygon, PlaneOfAPolygonWithoutCornersIsAListError) {
    const TPolygon polygon;
    // Both calls need the first corner, so on an empty polygon they raise the vertex list's error
    // for index 0.
    ExpectListError([&] { polygon.CalcD(); }, "Vertex Index is out of bounds: 0");
    ExpectListError([&] { polygon.IsOnPlane(0, 0, 0); }, "Vertex Index is out of bounds: 0");
}

TEST(TXVertex, AssignCopiesCoordinatesButNotTheNumber) {
    TTXVertex source;
    source.u = 1.5F;
    source.v = 2.5F;
    source.num = 7;
    TTXVertex target;
    target.num = 3;
    // Assign copies u and v only, so the target keeps its own num of 3.
    target.Assign(source);
    EXPECT_EQ(target.u, 1.5F);
    EXPECT_EQ(target.v, 2.5F);
    EXPECT_EQ(target.num, 3);
}

} // namespace
} // namespace spindrel
