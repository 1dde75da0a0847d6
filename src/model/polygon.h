#pragma once
// A polygon: corners that reference shared vertices, each with its own texture vertex.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/typed_list.h"
#include "model/vertex.h"

namespace spindrel {

// Invariant: Vertices() and TXVertices() always have the same count, and entry i of one
// belongs to entry i of the other. The corner vertices belong to someone else (the mesh's
// vertex list); the texture vertices belong to the polygon and die with it. The lists can
// only be changed through AddVertex / InsertVertex / DeleteVertex, which keep the invariant;
// the elements themselves are reachable for writing through GetItem.
class TPolygon {
public:
    TPolygon() = default;
    virtual ~TPolygon() = default;
    TPolygon(const TPolygon&) = delete;
    TPolygon& operator=(const TPolygon&) = delete;

    // Plane normal (a, b, c of a*x + b*y + c*z = D). Nothing computes it; it stays as set.
    double nx = 0.0;
    double ny = 0.0;
    double nz = 0.0;

    const TVertices& Vertices() const { return vertices_; }
    const TTXVertices& TXVertices() const { return txVertices_; }

    // Appends `vertex` (not owned) and a new texture vertex (0, 0). Returns the old count.
    int AddVertex(TVertex* vertex);
    // Makes room for `count` more corners at once (nothing for count <= 0); the caller
    // bounds the count.
    void ReserveCorners(int count);
    // Inserts `vertex` and a new texture vertex (0, 0) at `index`; returns index. Throws
    // EListError(kListIndexError) unless 0 <= index <= count, changing nothing.
    int InsertVertex(int index, TVertex* vertex);
    // Removes corner `index` and frees its texture vertex; the vertex itself lives on.
    // Throws EListError(kListIndexError) unless 0 <= index < count, changing nothing.
    void DeleteVertex(int index);

    // The corner after / before i, wrapping around: NextVx(count - 1) = 0, PrevVx(0) =
    // count - 1 (so -1 on a polygon without corners).
    int NextVx(int i) const;
    int PrevVx(int i) const;

    // Hook for computing the normal; does nothing, the normal keeps its value.
    void CalcNormal() {}
    // Recomputes derived data: calls CalcNormal.
    void ReCalc() { CalcNormal(); }
    // D = normal . first corner (model coordinates). Throws EListError "Vertex Index is out
    // of bounds: 0" on a polygon without corners.
    double CalcD() const;
    // Largest distance of a corner from the corners' centroid (model coordinates); 0 for a
    // polygon without corners.
    double SurfRad() const;
    // Whether (x, y, z) lies on the polygon's plane within FEqual's tolerance. With a zero
    // normal this compares z with the first corner's z. Throws like CalcD.
    bool IsOnPlane(double x, double y, double z) const;

private:
    // A new texture vertex (0, 0) owned by the polygon, and the freeing of one.
    TTXVertex* NewTXVertex();
    void FreeTXVertex(TTXVertex* tx);

    TTXVertices txVertices_;
    TVertices vertices_;
    // What txVertices_ points to: up to kInlineCorners texture vertices live in the polygon
    // itself (a face of the game has three or four corners, so it needs no allocation for
    // them), any more one by one. Bit i of inlineUsed_ says whether inlineTX_[i] is taken.
    static constexpr std::size_t kInlineCorners = 4;
    std::array<TTXVertex, kInlineCorners> inlineTX_{};
    std::uint8_t inlineUsed_ = 0;
    std::vector<std::unique_ptr<TTXVertex>> ownedTXVertices_;
};

// A non-owning list of polygons of kind T, with the vertex list they share.
template <typename T> class TPolygonList : public TTypedList<T> {
public:
    explicit TPolygonList(const char* indexMessage) : TTypedList<T>(indexMessage) {}

    // The vertex list the polygons' corners point into; neither created nor freed here.
    const TVertices* VXList = nullptr;
};

// Non-owning. GetItem/SetItem raise EListError "Polygon Index is out of bounds: %d".
class TPolygons : public TPolygonList<TPolygon> {
public:
    TPolygons() : TPolygonList("Polygon Index is out of bounds: %d") {}
};

} // namespace spindrel
