#include "render/mesh_pick.h"

#include <cmath>
#include <numbers>

namespace spindrel {

namespace {

TVector3 Minus(const TVector3& a, const TVector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

TVector3 Cross(const TVector3& a, const TVector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(const TVector3& a, const TVector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double Length(const TVector3& a) {
    return std::sqrt(Dot(a, a));
}

bool Finite(const TVector3& a) {
    return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
}

// Turns `v` by `degrees` about the X or the Z axis, by the right-hand rule (as glRotated).
TVector3 TurnX(const TVector3& v, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {v.x, v.y * std::cos(a) - v.z * std::sin(a), v.y * std::sin(a) + v.z * std::cos(a)};
}
TVector3 TurnZ(const TVector3& v, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}

} // namespace

TRay PickRay(const T3DORenderer& camera, double x, double y, double width, double height) {
    TRay ray;
    ray.origin = {camera.CamX, camera.CamY, camera.CamZ};
    if (!(width > 0.0) || !(height > 0.0)) {
        return ray;
    }
    // The point in the view's own space (looking along -Z, Y up), at distance 1.
    const double halfHeight = std::tan(42.5 * std::numbers::pi / 180.0);
    const double aspect = camera.FOV / 85.0;
    const double across = (2.0 * x / width - 1.0) * halfHeight * aspect;
    const double up = (1.0 - 2.0 * y / height) * halfHeight;
    // Undo the view's turns (-90 and -CamPitch about X, -CamYaw about Z) in reverse order.
    TVector3 direction{across, up, -1.0};
    direction = TurnX(direction, 90.0);
    direction = TurnX(direction, camera.CamPitch);
    direction = TurnZ(direction, camera.CamYaw);
    const double length = Length(direction);
    if (!Finite(direction) || !(length > 0.0) || !Finite(ray.origin)) {
        return ray;
    }
    ray.direction = {direction.x / length, direction.y / length, direction.z / length};
    return ray;
}

std::optional<double> RayMeetsTriangle(const TRay& ray, const TVector3& a, const TVector3& b,
                                       const TVector3& c) {
    // Moeller and Trumbore's test. The determinant is minus the ray's direction dotted with
    // the face's normal: positive exactly when the face is turned towards the ray.
    const TVector3 ab = Minus(b, a);
    const TVector3 ac = Minus(c, a);
    const TVector3 p = Cross(ray.direction, ac);
    const double det = Dot(ab, p);
    // Relative to the sizes involved, so a sliver of no area is refused at any scale.
    const double scale = Length(ab) * Length(ac) * Length(ray.direction);
    if (!(det > scale * 1e-12)) {
        return std::nullopt; // back face, no area, no ray, or NaN
    }
    const TVector3 s = Minus(ray.origin, a);
    const double u = Dot(s, p) / det;
    if (!(u >= 0.0 && u <= 1.0)) {
        return std::nullopt;
    }
    const TVector3 q = Cross(s, ab);
    const double v = Dot(ray.direction, q) / det;
    if (!(v >= 0.0 && u + v <= 1.0)) {
        return std::nullopt;
    }
    const double t = Dot(ac, q) / det;
    if (!(t > 0.0) || !std::isfinite(t)) {
        return std::nullopt;
    }
    return t;
}

TMeshHit PickMesh(const T3DO& model, const TRay& ray) {
    TMeshHit nearest;
    const T3DOMeshes& meshes = model.Meshes();
    for (int m = 0; m < meshes.Count(); ++m) {
        for (const T3DOFace* face : meshes.GetItem(m)->faces()) {
            const TVertices& corners = face->Vertices();
            if (corners.Count() < 3) {
                continue;
            }
            const auto placed = [&corners](int i) {
                const TVertex& v = *corners.GetItem(i);
                return TVector3{v.px, v.py, v.pz};
            };
            const TVector3 first = placed(0);
            for (int i = 1; i + 1 < corners.Count(); ++i) {
                const std::optional<double> t = RayMeetsTriangle(ray, first, placed(i),
                                                                 placed(i + 1));
                if (t && (nearest.mesh < 0 || *t < nearest.distance)) {
                    nearest.mesh = m;
                    nearest.distance = *t;
                }
            }
        }
    }
    return nearest;
}

} // namespace spindrel
