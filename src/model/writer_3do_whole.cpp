// The whole 3DO writer: the layout of the fixed writer, filled with what the model kept of
// its file instead of made-up values.

#include "model/writer_3do_whole.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/exceptions.h"
#include "model/writer_3do_lines.h"
#include "text/format_text.h"
#include "text/text_numbers.h"

namespace spindrel {

namespace {

using TNormal = std::array<double, 3>;

// The columns follow kHierarchyColumnLine: flags and type in hex, then mesh, parent, child,
// sibling and child count as integers, nine reals with 6 decimals, and the name last.
constexpr const char* kNodeLine =
    "%d:     0x%x    0x%x    %d     %d      %d      %d        %d            %.6f  %.6f  %.6f  "
    "%.6f    %.6f  %.6f   %.6f     %.6f    %.6f     %s";

// Narrows a size to the 32-bit integer that the lines' %d takes.
std::int32_t Count(std::size_t n) {
    return static_cast<std::int32_t>(n);
}

// A single (texture coordinate, extra light) with as few decimals as read back to the same
// value, at most 6: 41.85F is written 41.85, not 41.849998.
std::string SingleText(float value) {
    // Tries 1 to 5 decimals in turn and keeps the first text that parses back to the same single.
    // For 0.25F, "%.1f" does not read back as 0.25 but "%.2f" gives "0.25", which does.
    static constexpr std::array<const char*, 5> kFormats = {"%.1f", "%.2f", "%.3f", "%.4f", "%.5f"};
    for (const char* format : kFormats) {
        std::string text = FormatText(format, {value});
        float back = 0.0F;
        // A text that does not parse moves on to the next format. A NaN never equals itself, so it
        // always falls through to "%.6f".
        if (ParseFloat(text, back) && back == value) {
            return text;
        }
    }
    return FormatText("%.6f", {value});
}

TNormal Unit(const TNormal& n) {
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A face without area (or of coordinates too large to square) has no direction.
    if (!(length > 1e-12) || !std::isfinite(length)) {
        return {0.0, 0.0, 0.0};
    }
    return {n[0] / length, n[1] / length, n[2] / length};
}

// Newell's normal of the face's corners in the mesh's own frame, unit length.
TNormal FaceNormal(const T3DOFace& face) {
    TNormal n{0.0, 0.0, 0.0};
    const TVertices& corners = face.Vertices();
    // Each edge, from corner i to the corner after it, adds its term. The corners' winding sets
    // which way the sum points.
    for (int i = 0; i < corners.Count(); ++i) {
        const TVertex& a = *corners.GetItem(i);
        const TVertex& b = *corners.GetItem(face.NextVx(i));
        n[0] += (a.y - b.y) * (a.z + b.z);
        n[1] += (a.z - b.z) * (a.x + b.x);
        n[2] += (a.x - b.x) * (a.y + b.y);
    }
    return Unit(n);
}

// Numbers the mesh's vertices (TVertex::num) and checks that every corner is one of them.
// Throws Exception for a corner whose vertex belongs to another list.
void NumberVertices(const T3DOMesh& mesh, int meshIndex) {
    const TVertices& vertices = mesh.GetVXs();
    // The numbers are set first, so the check below can ask whether the vertex at a corner's num
    // is that very corner.
    for (int j = 0; j < vertices.Count(); ++j) {
        vertices.GetItem(j)->num = j;
    }
    int faceIndex = 0;
    for (const T3DOFace* face : mesh.faces()) {
        for (const TVertex* v : face->Vertices()) {
            // Comparing identity catches a vertex of another mesh even when its leftover num is in
            // range.
            if (v->num < 0 || v->num >= vertices.Count() || vertices.GetItem(v->num) != v) {
                throw Exception("Face " + std::to_string(faceIndex) + " of mesh " +
                                std::to_string(meshIndex) + " uses a vertex of another mesh");
            }
        }
        ++faceIndex;
    }
}

// The distinct texture vertices of the mesh's corners in the order they first occur; sets
// each corner's TTXVertex::num to its entry. Equal means the same bits, so every corner
// reads back exactly as the text of its entry.
std::vector<const TTXVertex*> PoolExactly(const T3DOMesh& mesh) {
    std::vector<const TTXVertex*> pool;
    std::unordered_map<std::uint64_t, std::int32_t> index;
    for (const T3DOFace* face : mesh.faces()) {
        for (TTXVertex* tx : face->TXVertices()) {
            // u's bits fill the high half of the key and v's bits the low half. So 0.0 and -0.0
            // become two entries, while NaNs with the same bits become one.
            const std::uint64_t key = (std::uint64_t{std::bit_cast<std::uint32_t>(tx->u)} << 32U) |
                                      std::bit_cast<std::uint32_t>(tx->v);
            // A key already present keeps its first index. A new key gets pool.size() before the
            // push, which is its position in the pool.
            const auto [found, added] = index.try_emplace(key, Count(pool.size()));
            if (added) {
                pool.push_back(tx);
            }
            tx->num = found->second;
        }
    }
    return pool;
}

void WriteMesh(TLineWriter& out, int m, const T3DOMesh& mesh) {
    out.Empty();
    out.Format("MESH %d", {std::int32_t{m}});
    out.Line("NAME " + Writable(mesh.name));
    // The values the file held are written back as they were. Absent ones are made up: the radius
    // from the vertices, and the modes 4, 3 and 1.
    out.Format("RADIUS %.6f", {mesh.radius_.value_or(mesh.FindRadius())});
    out.Format("GEOMETRYMODE\t%d", {mesh.geometryMode_.value_or(4)});
    out.Format("LIGHTINGMODE\t%d", {mesh.lightingMode_.value_or(3)});
    out.Format("TEXTUREMODE\t%d", {mesh.textureMode_.value_or(1)});
    out.Empty();

    const TVertices& vertices = mesh.GetVXs();
    out.Format("VERTICES %d", {std::int32_t{vertices.Count()}});
    out.Empty();
    for (int j = 0; j < vertices.Count(); ++j) {
        const TVertex& v = *vertices.GetItem(j);
        out.Format("%d: %.6f %.6f %.6f 0", {std::int32_t{j}, v.x, v.y, v.z});
    }
    out.Empty();

    // Pooling sets every corner's TTXVertex::num here, before the face lines below write those
    // numbers.
    const std::vector<const TTXVertex*> pool = PoolExactly(mesh);
    out.Format("TEXTURE VERTICES %d", {Count(pool.size())});
    out.Empty();
    for (std::size_t k = 0; k < pool.size(); ++k) {
        out.Line(FormatText("%d: ", {Count(k)}) + SingleText(pool[k]->u) + " " +
                 SingleText(pool[k]->v));
    }
    out.Empty();

    // This must run before `sums` is indexed by v->num and before the face lines are written. A
    // throw here stops the whole write, and WriteLinesReplacing leaves the old file as it was.
    NumberVertices(mesh, m);
    const T3DOFaces& faces = mesh.faces();
    std::vector<TNormal> faceNormals;
    faceNormals.reserve(static_cast<std::size_t>(faces.Count()));
    // There is one sum per vertex. A vertex that no face uses keeps the zero sum, and Unit writes
    // it as 0 0 0.
    std::vector<TNormal> sums(static_cast<std::size_t>(vertices.Count()), {0.0, 0.0, 0.0});
    for (const T3DOFace* face : faces) {
        // Each face normal is already unit length, so every face around a vertex weighs the same
        // whatever its area. Opposite faces can cancel out to a zero normal.
        const TNormal& n = faceNormals.emplace_back(FaceNormal(*face));
        for (const TVertex* v : face->Vertices()) {
            TNormal& sum = sums[static_cast<std::size_t>(v->num)];
            sum = {sum[0] + n[0], sum[1] + n[1], sum[2] + n[2]};
        }
    }
    out.Line("VERTEX NORMALS");
    out.Empty();
    for (std::size_t j = 0; j < sums.size(); ++j) {
        const TNormal n = Unit(sums[j]);
        out.Format("%d: %.6f %.6f %.6f", {Count(j), n[0], n[1], n[2]});
    }
    out.Empty();

    out.Format("FACES %d", {std::int32_t{faces.Count()}});
    out.Empty();
    for (int f = 0; f < faces.Count(); ++f) {
        const T3DOFace& face = *faces.GetItem(f);
        std::string line =
            FormatText("%d: %d 0x%x %d %d %d %s %d",
                       {std::int32_t{f}, face.Material, static_cast<std::int32_t>(face.FaceType),
                        face.GeoMode, face.LightMode, face.TexMode, SingleText(face.ExtraLight),
                        std::int32_t{face.Vertices().Count()}});
        for (int c = 0; c < face.Vertices().Count(); ++c) {
            line += " " + std::to_string(face.Vertices().GetItem(c)->num) + ", " +
                    std::to_string(face.TXVertices().GetItem(c)->num);
        }
        out.Line(line);
    }
    out.Empty();
    out.Line("FACE NORMALS");
    out.Empty();
    for (std::size_t f = 0; f < faceNormals.size(); ++f) {
        const TNormal& n = faceNormals[f];
        out.Format("%d: %.6f %.6f %.6f", {Count(f), n[0], n[1], n[2]});
    }
}

void WriteGeoset(TLineWriter& out, std::int32_t number,
                 const std::vector<const T3DOMesh*>& meshes) {
    out.Empty();
    out.Format("GEOSET %d", {number});
    out.Empty();
    out.Format("MESHES %d", {Count(meshes.size())});
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        // Mesh numbers restart at 0 in every geoset.
        WriteMesh(out, static_cast<int>(m), *meshes[m]);
    }
}

// Takes items first to first + count - 1 of `list`, in order.
std::vector<const T3DOMesh*> MeshesOf(const T3DOMeshes& list, int first, int count) {
    std::vector<const T3DOMesh*> meshes;
    for (int i = first; i < first + count; ++i) {
        meshes.push_back(list.GetItem(i));
    }
    return meshes;
}

void WriteGeometryDef(TLineWriter& out, const T3DO& model, const T3DOGeometryDef& def) {
    out.Empty();
    out.Line("SECTION: GEOMETRYDEF");
    out.Empty();
    out.Format("RADIUS %.6f", {def.radius.value_or(model.FindRadius())});
    out.Empty();
    const auto& offset = def.insertOffset;
    out.Format("INSERT OFFSET %.6f %.6f %.6f", {offset[0], offset[1], offset[2]});
    out.Empty();
    out.Format("GEOSETS %d", {def.geosets});
    for (const auto& geoset : def.blocks) {
        // A drawn geoset names a range of the model's Meshes(). Any other geoset writes the meshes
        // it kept itself.
        WriteGeoset(out, geoset->number,
                    geoset->drawn ? MeshesOf(model.Meshes(), geoset->firstMesh, geoset->meshCount)
                                  : MeshesOf(geoset->meshes, 0, geoset->meshes.Count()));
    }
}

void WriteHierarchy(TLineWriter& out, const T3DOHNodes& nodes) {
    out.Format("HIERARCHY NODES %d", {std::int32_t{nodes.Count()}});
    out.Line(kHierarchyColumnLine);
    for (int i = 0; i < nodes.Count(); ++i) {
        const T3DOHNode& n = *nodes.GetItem(i);
        out.Format(kNodeLine, {std::int32_t{i}, static_cast<std::int32_t>(n.flags_),
                               static_cast<std::int32_t>(n.type_), n.mesh, n.parent, n.child_,
                               n.sibling_, n.numChildren_, n.x, n.y, n.z, n.pitch, n.yaw, n.roll,
                               n.pivotx, n.pivoty, n.pivotz, Writable(n.hnodename)});
    }
}

void WriteModel(TLineWriter& out, const T3DO& model, const std::string& comment) {
    WriteModelHead(out, comment, model.Mats);
    // Sections kept from the file take precedence. A model with neither sections nor meshes gets
    // no GEOMETRYDEF section at all, only the hierarchy.
    if (!model.geometryDefs_.empty()) {
        for (const auto& def : model.geometryDefs_) {
            WriteGeometryDef(out, model, *def);
        }
    } else if (model.Meshes().Count() > 0) {
        // A model made in code: its meshes as the one geoset.
        T3DOGeometryDef def;
        def.geosets = 1;
        T3DOGeoset& geoset = *def.blocks.emplace_back(std::make_unique<T3DOGeoset>());
        geoset.drawn = true;
        geoset.meshCount = model.Meshes().Count();
        WriteGeometryDef(out, model, def);
    }
    out.Empty();
    out.Line("SECTION: HIERARCHYDEF");
    out.Empty();
    WriteHierarchy(out, model.hnodes());
}

} // namespace

void SaveWhole3DO(const T3DO& model, const std::string& path, const std::string& comment) {
    WriteLinesReplacing(path, [&](TLineWriter& out) {
        // An empty comment is replaced by the writer's own, which names `path`.
        WriteModel(out, model, comment.empty() ? WriterComment(path) : comment);
    });
}

} // namespace spindrel
