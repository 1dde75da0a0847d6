// The 3DO writer: a model as a 3DO text file, always in one fixed layout (format 2.1, one
// geoset, the same modes in every mesh, pooled texture vertices, averaged vertex normals,
// a hierarchy of one node per mesh under a root), which the reader reads back.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/exceptions.h"
#include "model/model3do.h"
#include "model/writer_3do_lines.h"
#include "model/writer_3do_pool.h"
#include "text/format_text.h"

namespace spindrel {

namespace {

// Used on its own when the model has one mesh: node 0 holds mesh 0, the mesh name fills %s, and
// there is no root node.
constexpr const char* kSingleNodeLine =
    "0:     0x0    0x1   0     -1      -1      -1        0            0  0  0  0.0    0.0  "
    "0.0   0.0     0.0    0.0     %s";
// Root of a multi-mesh hierarchy: -1 in the column where mesh nodes put their mesh index, 1 two
// columns later, the mesh count in %d, and the name $$dummy.
constexpr const char* kRootLine =
    "0:     0x0    0x1   -1     -1       1      -1        %d            0  0  0  0.0    0.0  "
    "0.0   0.0     0.0    0.0    $$dummy";
// Filled for each mesh with its node number, its mesh index, the next node number (or -1 after the
// last mesh) and its name.
constexpr const char* kMeshNodeLine =
    "%d:     0x0    0x1    %d     -1      -1      %d        0            0  0  0  0.0    "
    "0.0  0.0   0.0     0.0    0.0     %s";

std::int32_t Count(int n) {
    return static_cast<std::int32_t>(n);
}

// The average of the normals of the faces around each vertex (not scaled to unit length;
// zero for a vertex no face uses). Sets every vertex's num and nfaces. Throws Exception
// when a corner's vertex is not in the mesh's vertex list.
std::vector<std::array<double, 3>> VertexNormals(const T3DOMesh& mesh, int meshIndex) {
    const TVertices& vertices = mesh.GetVXs();
    std::vector<std::array<double, 3>> sums(static_cast<std::size_t>(vertices.Count()),
                                            {0.0, 0.0, 0.0});
    // Each vertex's num becomes its own list index first; the check below relies on it, and
    // WriteFace writes it as the corner's vertex index.
    for (int j = 0; j < vertices.Count(); ++j) {
        TVertex* v = vertices.GetItem(j);
        v->num = j;
        v->nfaces = 0;
    }
    int faceIndex = 0;
    for (const T3DOFace* face : mesh.faces()) {
        for (TVertex* v : face->Vertices()) {
            // A vertex is accepted only if the list holds this very object at num; a vertex of
            // another mesh whose num merely falls in range still fails the pointer comparison.
            if (v->num < 0 || v->num >= vertices.Count() || vertices.GetItem(v->num) != v) {
                throw Exception("Face " + std::to_string(faceIndex) + " of mesh " +
                                std::to_string(meshIndex) + " uses a vertex of another mesh");
            }
            auto& sum = sums[static_cast<std::size_t>(v->num)];
            sum[0] += face->nx;
            sum[1] += face->ny;
            sum[2] += face->nz;
            ++v->nfaces;
        }
        ++faceIndex;
    }
    for (int j = 0; j < vertices.Count(); ++j) {
        const std::int32_t n = vertices.GetItem(j)->nfaces;
        // Dividing turns the sum into a mean: two faces with normals (0, 0, 1) and (1, 0, 0) give
        // (0.5, 0, 0.5). A vertex no face uses keeps (0, 0, 0), with no division by zero.
        if (n != 0) {
            for (double& c : sums[static_cast<std::size_t>(j)]) {
                c /= n;
            }
        }
    }
    return sums;
}

// Writes the face's own fields and then one "vertex, texture vertex" pair per corner from the num
// fields, so it must run after VertexNormals has numbered the mesh's vertices.
void WriteFace(TLineWriter& out, int index, const T3DOFace& face) {
    std::string line = FormatText(
        "%d: %d 0x%x %d %d %d %.4f %d",
        {Count(index), face.Material, static_cast<std::int32_t>(face.FaceType), face.GeoMode,
         face.LightMode, face.TexMode, face.ExtraLight, Count(face.Vertices().Count())});
    // Corner c pairs vertex c with texture vertex c, so both lists are expected to be the same
    // length.
    for (int c = 0; c < face.Vertices().Count(); ++c) {
        line += " " + std::to_string(face.Vertices().GetItem(c)->num) + ", " +
                std::to_string(face.TXVertices().GetItem(c)->num);
    }
    out.Line(line);
}

void WriteMesh(TLineWriter& out, int m, const T3DOMesh& mesh) {
    out.Empty();
    out.Format("MESH %d", {Count(m)});
    out.Line("NAME " + Writable(mesh.name));
    out.Format("RADIUS %.6f", {mesh.FindRadius()});
    // These three mode lines are the same for every mesh; each face line still carries its own
    // modes.
    out.Line("GEOMETRYMODE\t4");
    out.Line("LIGHTINGMODE\t3");
    out.Line("TEXTUREMODE\t1");
    out.Empty();

    const TVertices& vertices = mesh.GetVXs();
    out.Format("VERTICES %d", {Count(vertices.Count())});
    out.Empty();
    for (int j = 0; j < vertices.Count(); ++j) {
        const TVertex& v = *vertices.GetItem(j);
        out.Format("%d: %.6f %.6f %.6f 0", {Count(j), v.x, v.y, v.z});
    }
    out.Empty();

    const std::vector<const TTXVertex*> pool = PoolTextureVertices(mesh);
    out.Format("TEXTURE VERTICES %d", {static_cast<std::int32_t>(pool.size())});
    out.Empty();
    for (std::size_t k = 0; k < pool.size(); ++k) {
        out.Format("%d: %.2f %.2f", {static_cast<std::int32_t>(k), pool[k]->u, pool[k]->v});
    }
    out.Empty();

    // ReCalc runs on every face before VertexNormals sums nx, ny and nz and before the FACE
    // NORMALS block writes them, so both use the same values.
    for (T3DOFace* face : mesh.faces()) {
        face->ReCalc();
    }
    // This call must come before the face block, because it sets the vertex num values that
    // WriteFace writes.
    const std::vector<std::array<double, 3>> normals = VertexNormals(mesh, m);
    out.Line("VERTEX NORMALS");
    out.Empty();
    for (std::size_t j = 0; j < normals.size(); ++j) {
        out.Format("%d: %.6f %.6f %.6f",
                   {static_cast<std::int32_t>(j), normals[j][0], normals[j][1], normals[j][2]});
    }
    out.Empty();

    const T3DOFaces& faces = mesh.faces();
    out.Format("FACES %d", {Count(faces.Count())});
    out.Empty();
    for (int f = 0; f < faces.Count(); ++f) {
        WriteFace(out, f, *faces.GetItem(f));
    }
    out.Empty();
    out.Line("FACE NORMALS");
    out.Empty();
    for (int f = 0; f < faces.Count(); ++f) {
        const T3DOFace& face = *faces.GetItem(f);
        out.Format("%d: %.6f %.6f %.6f", {Count(f), face.nx, face.ny, face.nz});
    }
}

// One node per mesh under a root that carries none; a single mesh gets a single node.
void WriteHierarchy(TLineWriter& out, const T3DOMeshes& meshes) {
    const int n = meshes.Count();
    if (n == 1) {
        out.Format("HIERARCHY NODES %d", {std::int32_t{1}});
        out.Line(kHierarchyColumnLine);
        out.Format(kSingleNodeLine, {meshes.GetItem(0)->name});
        return;
    }
    // With three meshes the count is 4 and the root line gets 3; nodes 1, 2 and 3 get meshes 0, 1
    // and 2, with 2, 3 and -1 as their next node.
    out.Format("HIERARCHY NODES %d", {Count(n + 1)});
    out.Line(kHierarchyColumnLine);
    out.Format(kRootLine, {Count(n)});
    for (int i = 0; i < n; ++i) {
        out.Format(kMeshNodeLine, {Count(i + 1), Count(i), Count(i + 1 < n ? i + 2 : -1),
                                   meshes.GetItem(i)->name});
    }
}

// Sections go in the order header, materials, geometry, hierarchy; the hierarchy's mesh indices
// are the positions in model.Meshes() that the MESH lines use.
void WriteModel(TLineWriter& out, const T3DO& model, const std::string& path) {
    WriteModelHead(out, WriterComment(path), model.Mats);
    out.Empty();
    out.Line("SECTION: GEOMETRYDEF");
    out.Empty();
    out.Format("RADIUS %.6f", {model.FindRadius()});
    out.Empty();
    out.Line("INSERT OFFSET 0 0 0");
    out.Empty();
    out.Line("GEOSETS 1");
    out.Empty();
    out.Line("GEOSET 0");
    out.Empty();
    out.Format("MESHES %d", {Count(model.Meshes().Count())});
    for (int m = 0; m < model.Meshes().Count(); ++m) {
        WriteMesh(out, m, *model.Meshes().GetItem(m));
    }
    out.Empty();
    out.Line("SECTION: HIERARCHYDEF");
    out.Empty();
    WriteHierarchy(out, model.Meshes());
}

} // namespace

// The path goes both to WriteLinesReplacing and into the comment line that opens the file.
void T3DO::SaveToFile(const std::string& path) const {
    WriteLinesReplacing(path, [&](TLineWriter& out) { WriteModel(out, *this, path); });
}

} // namespace spindrel
