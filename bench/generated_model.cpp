/*
 * Builds the side-by-side benchmark's geometry in memory. MakeTorus produces one parametric torus
 * mesh. SingleMeshModel puts one torus under a single node. PosingModel copies one torus into a
 * separate mesh for each node and links the nodes as a chain or a flat tree. FaceNormal derives a
 * triangle's normal from its vertex positions. Only standard math is used, with no randomness.
 */
#include "generated_model.h"

#include <cmath>
#include <numbers>

namespace spindrel::bench {

namespace {

TGenVector Sub(const TGenVector& a, const TGenVector& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

} // namespace

TGenMesh MakeTorus(const std::string& name, int around, int across) {
    constexpr double kRadius = 1.0;
    constexpr double kTube = 0.3;
    TGenMesh mesh;
    mesh.name = name;
    const auto count = static_cast<std::size_t>(around) * static_cast<std::size_t>(across);
    mesh.vertices.reserve(count);
    mesh.normals.reserve(count);
    mesh.uvs.reserve(count);
    for (int i = 0; i < around; ++i) {
        const double a = 2.0 * std::numbers::pi * i / around;
        for (int j = 0; j < across; ++j) {
            const double b = 2.0 * std::numbers::pi * j / across;
            // a turns around the main circle and b around the tube, and ring is the distance from
            // the central axis: 1.3 at b = 0 (outer edge) and 0.7 at b = π (inner edge).
            const double ring = kRadius + kTube * std::cos(b);
            mesh.vertices.push_back({ring * std::cos(a), ring * std::sin(a), kTube * std::sin(b)});
            mesh.normals.push_back(
                {std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b)});
            mesh.uvs.push_back({static_cast<double>(i) / around, static_cast<double>(j) / across});
        }
    }
    mesh.triangles.reserve(2 * count);
    // The modulo joins the last row and column back to the first, which closes the surface. With
    // around = 25, i + 1 = 25 wraps to row 0.
    const auto index = [&](int i, int j) { return (i % around) * across + (j % across); };
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < across; ++j) {
            // Each grid cell is split into two triangles along the diagonal from (i, j) to (i + 1,
            // j + 1).
            mesh.triangles.push_back({index(i, j), index(i + 1, j), index(i + 1, j + 1)});
            mesh.triangles.push_back({index(i, j), index(i + 1, j + 1), index(i, j + 1)});
        }
    }
    return mesh;
}

TGenModel SingleMeshModel(const std::string& name, int around, int across) {
    TGenModel model;
    model.meshes.push_back(MakeTorus(name, around, across));
    TGenNode node;
    node.name = name;
    node.mesh = 0;
    model.nodes.push_back(node);
    return model;
}

TGenModel PosingModel(int nodes, int around, int across, bool chain) {
    TGenModel model;
    const TGenMesh torus = MakeTorus("part", around, across);
    for (int n = 0; n < nodes; ++n) {
        TGenMesh mesh = torus;
        mesh.name = "part" + std::to_string(n);
        model.meshes.push_back(std::move(mesh));
        TGenNode node;
        node.name = "node" + std::to_string(n);
        node.mesh = n;
        node.parent = n == 0 ? -1 : (chain ? n - 1 : 0);
        // The root sits at the origin and every other node sits 0.5 along y. Yaw cycles through 0,
        // 3, 6, 9 and 12, so node 7 gets 6.
        node.position = {0.0, n == 0 ? 0.0 : 0.5, 0.0};
        node.angles = {2.0, 3.0 * (n % 5), 1.0};
        model.nodes.push_back(node);
    }
    return model;
}

TGenVector FaceNormal(const TGenMesh& mesh, std::size_t t) {
    const auto& tri = mesh.triangles[t];
    const TGenVector& a = mesh.vertices[static_cast<std::size_t>(tri[0])];
    const TGenVector e1 = Sub(mesh.vertices[static_cast<std::size_t>(tri[1])], a);
    const TGenVector e2 = Sub(mesh.vertices[static_cast<std::size_t>(tri[2])], a);
    TGenVector n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // A degenerate triangle gives a zero cross product, which is returned as is rather than
    // divided by zero.
    if (length > 0.0) {
        n = {n.x / length, n.y / length, n.z / length};
    }
    return n;
}

} // namespace spindrel::bench
