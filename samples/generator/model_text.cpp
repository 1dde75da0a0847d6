/*
 * Turns a model into 3DO text: a materials list, the model radius and insert offset, every
 * geoset's meshes, then the hierarchy nodes. Each mesh writes its vertices, a pooled list of
 * texture vertices, per-vertex normals averaged from the faces, faces that pair each vertex index
 * with a texture-vertex index, and face normals. Hierarchy links that the node data leaves
 * implicit (first child, next sibling, child count) are derived from the parent indices alone.
 */
#include "model_text.h"

#include <cstddef>
#include <map>
#include <utility>

#include "text_lines.h"

namespace spindrel::samples {

namespace {

// Six decimals for every coordinate, angle and radius in the model text.
std::string N(double value) {
    return Fixed(value, 6);
}

std::string Triple(TVec v) {
    return N(v.x) + " " + N(v.y) + " " + N(v.z);
}

void WriteMesh(TLines& out, const TMeshData& mesh, std::size_t index) {
    out.Add("MESH " + std::to_string(index));
    out.Blank();
    out.Add("NAME " + mesh.name);
    out.Blank();
    out.Add("RADIUS " + N(mesh.Radius()));
    out.Blank();
    out.Add("GEOMETRYMODE 4");
    out.Add("LIGHTINGMODE 3");
    out.Add("TEXTUREMODE 3");
    out.Blank();
    out.Add("VERTICES " + std::to_string(mesh.vertices.size()));
    out.Blank();
    out.Add("# num: x: y: z: i:");
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        // Each vertex line ends with a fixed 0.000000 in the intensity column.
        out.Add(std::to_string(i) + ": " + Triple(mesh.vertices[i]) + " 0.000000");
    }
    out.Blank();
    // Texture vertices are shared by the corners that have the same coordinates.
    std::map<std::pair<std::string, std::string>, int> pool;
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::vector<int>> cornerEntry;
    for (const TFaceData& face : mesh.faces) {
        std::vector<int> entryOf;
        for (const TCorner& corner : face.corners) {
            // The key is the text formatted to two decimals, so corners match when their u and v
            // print the same, not when the doubles are equal.
            std::pair<std::string, std::string> key{Fixed(corner.u, 2), Fixed(corner.v, 2)};
            // A new key gets the next entry number, and entries keep the order of first use, so
            // entry 0 is the first corner of the first face.
            const auto [at, added] = pool.emplace(key, static_cast<int>(entries.size()));
            if (added) {
                entries.push_back(key);
            }
            // cornerEntry[f][c] later gives the texture vertex for corner c of face f, in step
            // with the FACES loop.
            entryOf.push_back(at->second);
        }
        cornerEntry.push_back(std::move(entryOf));
    }
    out.Add("TEXTURE VERTICES " + std::to_string(entries.size()));
    out.Blank();
    out.Add("# num: u: v:");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out.Add(std::to_string(i) + ": " + entries[i].first + " " + entries[i].second);
    }
    out.Blank();
    out.Add("VERTEX NORMALS");
    out.Blank();
    out.Add("# num: i: j: k:");
    // One normal per vertex, in vertex order, so the indices match the VERTICES list.
    const std::vector<TVec> normals = mesh.VertexNormals();
    for (std::size_t i = 0; i < normals.size(); ++i) {
        out.Add(std::to_string(i) + ": " + Triple(normals[i]));
    }
    out.Blank();
    out.Add("FACES " + std::to_string(mesh.faces.size()));
    out.Blank();
    out.Add("# num: material: type: geo: light: tex: extralight: verts:");
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        const TFaceData& face = mesh.faces[f];
        // Fixed type, geometry, lighting, texture and extra-light columns follow the material,
        // then the corner count and one "vertex, texture vertex" pair per corner.
        std::string line = std::to_string(f) + ": " + std::to_string(face.material) +
                           " 0x0 4 3 3 0.0000 " + std::to_string(face.corners.size());
        for (std::size_t c = 0; c < face.corners.size(); ++c) {
            line += " " + std::to_string(face.corners[c].vertex) + ", " +
                    std::to_string(cornerEntry[f][c]);
        }
        out.Add(line);
    }
    out.Blank();
    out.Add("FACE NORMALS");
    out.Blank();
    out.Add("# num: i: j: k:");
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        out.Add(std::to_string(f) + ": " + Triple(mesh.faces[f].normal));
    }
    out.Blank();
}

void WriteHierarchy(TLines& out, const std::vector<TNodeData>& nodes) {
    const int count = static_cast<int>(nodes.size());
    out.Add("HIERARCHY NODES " + std::to_string(count));
    out.Blank();
    out.Add("# num: flags: type: mesh: parent: child: sibling: numChildren: x: y: z: pitch: "
            "yaw: roll: pivotx: pivoty: pivotz: hnodename:");
    for (int i = 0; i < count; ++i) {
        // child is the lowest-indexed node that names i as its parent, and children counts all of
        // them. Example: nodes 1 and 2 both under node 0 give node 0 child 1 and 2 children.
        int child = -1;
        int sibling = -1;
        int children = 0;
        for (int j = 0; j < count; ++j) {
            if (nodes[static_cast<std::size_t>(j)].parent == i) {
                child = child < 0 ? j : child;
                ++children;
            }
        }
        const int parent = nodes[static_cast<std::size_t>(i)].parent;
        // sibling is the next later node with the same parent, so node 1 above gets sibling 2 and
        // node 2 gets -1; roots (parent -1) chain to each other the same way.
        for (int j = i + 1; j < count; ++j) {
            if (nodes[static_cast<std::size_t>(j)].parent == parent) {
                sibling = j;
                break;
            }
        }
        const TNodeData& node = nodes[static_cast<std::size_t>(i)];
        out.Add(std::to_string(i) + ": 0x0 0x1 " + std::to_string(node.mesh) + " " +
                std::to_string(parent) + " " + std::to_string(child) + " " +
                std::to_string(sibling) + " " + std::to_string(children) + " " +
                Triple(node.position) + " " + N(node.pitch) + " " + N(node.yaw) + " " +
                N(node.roll) + " " + Triple(node.pivot) + " " + node.name);
    }
}

} // namespace

std::string Make3DO(const TModelData& model, const std::string& fileName) {
    TLines out;
    out.Add("# MODEL " + fileName + ": the demo robot of Spindrel");
    out.Add("# Made by samples/generator (make_samples); regenerate rather than edit.");
    out.Blank();
    out.Add("SECTION: HEADER");
    out.Blank();
    out.Add("3DO 2.1");
    out.Blank();
    out.Add("SECTION: MODELRESOURCE");
    out.Blank();
    out.Add("# Materials list");
    out.Add("MATERIALS " + std::to_string(model.materials.size()));
    out.Blank();
    for (std::size_t i = 0; i < model.materials.size(); ++i) {
        out.Add(std::to_string(i) + ": " + model.materials[i]);
    }
    out.Blank();
    out.Add("SECTION: GEOMETRYDEF");
    out.Blank();
    out.Add("# Object radius");
    // This radius covers the whole posed figure in geoset 0, unlike each mesh's own RADIUS, which
    // is measured in its local frame.
    out.Add("RADIUS " + N(model.Radius()));
    out.Blank();
    out.Add("# Insertion offset");
    out.Add("INSERT OFFSET " + Triple(model.insertOffset));
    out.Blank();
    out.Add("# Number of Geometry Sets");
    out.Add("GEOSETS " + std::to_string(model.geosets.size()));
    out.Blank();
    for (std::size_t g = 0; g < model.geosets.size(); ++g) {
        out.Add(g == 0 ? "# Geometry Set 0: the detailed robot"
                       : "# Geometry Set " + std::to_string(g) + ": the same parts as plain boxes");
        out.Add("GEOSET " + std::to_string(g));
        out.Blank();
        out.Add("# Number of Meshes");
        out.Add("MESHES " + std::to_string(model.geosets[g].size()));
        out.Blank();
        for (std::size_t m = 0; m < model.geosets[g].size(); ++m) {
            // Mesh numbers restart at 0 in each geoset, matching the mesh indices the hierarchy
            // nodes hold.
            WriteMesh(out, model.geosets[g][m], m);
        }
    }
    out.Add("SECTION: HIERARCHYDEF");
    out.Blank();
    out.Add("# Hierarchy node list");
    // The hierarchy is written once, after all geosets.
    WriteHierarchy(out, model.nodes);
    out.Blank();
    out.Add("END");
    return out.Text();
}

} // namespace spindrel::samples
