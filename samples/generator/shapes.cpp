#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "text_lines.h"

namespace spindrel::samples {

namespace {

// Texture pixels per unit on tiled faces.
constexpr double kDensity = 400.0;
// Corners keep this far (in texture pixels) from a tile's border, so nearest sampling at
// a face's edge never picks up the neighbouring tile.
constexpr double kInset = 0.25;

// The light the tiles are chosen for: from the front (+Y), above and the figure's right
// (+X).
int ShadeTile(TVec normal) {
    const double light = Dot(normal, Normalized({0.4, 0.55, 0.73}));
    if (light >= 0.6) {
        return 0;
    }
    if (light >= 0.42) {
        return 1;
    }
    if (light >= 0.05) {
        return 2;
    }
    return 3;
}

int AddVertex(TMeshData& mesh, TVec v) {
    // Stored as the file will hold them.
    mesh.vertices.push_back({RoundTo(v.x, 6), RoundTo(v.y, 6), RoundTo(v.z, 6)});
    return static_cast<int>(mesh.vertices.size()) - 1;
}

// Newell's normal of the polygon through `corners`.
TVec FaceNormal(const TMeshData& mesh, const std::vector<int>& corners) {
    TVec n;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const TVec a = mesh.vertices[static_cast<std::size_t>(corners[i])];
        const TVec b = mesh.vertices[static_cast<std::size_t>(corners[(i + 1) % corners.size()])];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return Normalized(n);
}

// Adds the face through `corners` with its texture coordinates: the face is seen from
// outside with "up" towards +Z (for tops and bottoms: towards the front, +Y), u grows to
// the right and v downwards, as the texture's rows go.
void AddFace(TMeshData& mesh, const std::vector<int>& corners, const TSkinChooser& chooser) {
    TFaceData face;
    face.normal = FaceNormal(mesh, corners);
    const TSkin skin = chooser(face.normal);
    face.material = skin.material;
    const TVec upRef = std::abs(face.normal.z) < 0.9 ? TVec{0, 0, 1} : TVec{0, 1, 0};
    const TVec right = Normalized(Cross(upRef, face.normal));
    const TVec up = Cross(face.normal, right);
    double minA = std::numeric_limits<double>::max();
    double minB = minA;
    double maxA = -minA;
    double maxB = -minA;
    for (const int c : corners) {
        const TVec p = mesh.vertices[static_cast<std::size_t>(c)];
        minA = std::min(minA, Dot(p, right));
        maxA = std::max(maxA, Dot(p, right));
        minB = std::min(minB, -Dot(p, up));
        maxB = std::max(maxB, -Dot(p, up));
    }
    const double span = skin.tiled ? skin.textureSize / 2.0 : skin.textureSize;
    const double room = span - 2 * kInset;
    const auto scaleFor = [&](double extent) {
        if (extent <= 0.0) {
            return 0.0;
        }
        if (!skin.tiled) {
            return room / extent;
        }
        return std::min(kDensity, room / extent);
    };
    const double scaleA = scaleFor(maxA - minA);
    const double scaleB = scaleFor(maxB - minB);
    const int tile = skin.tiled ? ShadeTile(face.normal) : 0;
    const double u0 = (tile % 2) * span + kInset;
    const double v0 = (tile / 2) * span + kInset;
    for (const int c : corners) {
        const TVec p = mesh.vertices[static_cast<std::size_t>(c)];
        const double u = u0 + (Dot(p, right) - minA) * scaleA;
        const double v = v0 + (-Dot(p, up) - minB) * scaleB;
        face.corners.push_back({c, RoundTo(u, 2), RoundTo(v, 2)});
    }
    mesh.faces.push_back(std::move(face));
}

} // namespace

TSkinChooser Uniform(TSkin skin) {
    return [skin](TVec) { return skin; };
}

std::vector<std::pair<double, double>> ChamferedRect(double hx, double hy, double chamfer) {
    if (chamfer <= 0.0) {
        return {{hx, -hy}, {hx, hy}, {-hx, hy}, {-hx, -hy}};
    }
    const double c = chamfer;
    return {{hx - c, -hy}, {hx, -hy + c}, {hx, hy - c},   {hx - c, hy},
            {-hx + c, hy}, {-hx, hy - c}, {-hx, -hy + c}, {-hx + c, -hy}};
}

void AddPrism(TMeshData& mesh, const std::vector<std::pair<double, double>>& ring, double topScale,
              TVec centre, double halfHeight, const TSkinChooser& skin) {
    const int n = static_cast<int>(ring.size());
    std::vector<int> bottom;
    std::vector<int> top;
    for (const auto& [x, y] : ring) {
        bottom.push_back(AddVertex(mesh, {centre.x + x, centre.y + y, centre.z - halfHeight}));
    }
    for (const auto& [x, y] : ring) {
        top.push_back(AddVertex(
            mesh, {centre.x + x * topScale, centre.y + y * topScale, centre.z + halfHeight}));
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        AddFace(mesh,
                {bottom[static_cast<std::size_t>(i)], bottom[static_cast<std::size_t>(j)],
                 top[static_cast<std::size_t>(j)], top[static_cast<std::size_t>(i)]},
                skin);
    }
    AddFace(mesh, top, skin);
    AddFace(mesh, std::vector<int>(bottom.rbegin(), bottom.rend()), skin);
}

void AddOctahedron(TMeshData& mesh, TVec centre, double radius, const TSkinChooser& skin) {
    const int px = AddVertex(mesh, centre + TVec{radius, 0, 0});
    const int nx = AddVertex(mesh, centre + TVec{-radius, 0, 0});
    const int py = AddVertex(mesh, centre + TVec{0, radius, 0});
    const int ny = AddVertex(mesh, centre + TVec{0, -radius, 0});
    const int pz = AddVertex(mesh, centre + TVec{0, 0, radius});
    const int nz = AddVertex(mesh, centre + TVec{0, 0, -radius});
    for (const int z : {pz, nz}) {
        for (const int x : {px, nx}) {
            for (const int y : {py, ny}) {
                // Counter-clockwise from outside when the signs multiply to +1.
                const bool positive = (x == px) == (y == py) ? z == pz : z != pz;
                if (positive) {
                    AddFace(mesh, {x, y, z}, skin);
                } else {
                    AddFace(mesh, {x, z, y}, skin);
                }
            }
        }
    }
}

} // namespace spindrel::samples
