#pragma once
// The models of the side-by-side benchmark, described once and written in several formats:
// a 3DO in the game's own layout (padded columns, CR LF line ends, the normals sections), the
// same geometry as an OBJ file for the peer parsers, and KEY animations for posing.
// Everything is deterministic: the same case gives the same bytes on every machine.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace spindrel::bench {

struct TGenVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// One mesh: vertices with their normals and texture coordinates (one texture vertex per
// vertex, same index), and triangles over them.
struct TGenMesh {
    std::string name;
    std::vector<TGenVector> vertices;
    std::vector<TGenVector> normals;
    std::vector<std::array<double, 2>> uvs; // 0 ... 1
    std::vector<std::array<std::int32_t, 3>> triangles;
};

struct TGenNode {
    std::string name;
    std::int32_t mesh = -1;
    std::int32_t parent = -1;
    TGenVector position;
    TGenVector angles; // pitch, yaw, roll in degrees
};

struct TGenModel {
    std::vector<TGenMesh> meshes;
    std::vector<TGenNode> nodes;
};

// A torus of `around` x `across` vertices and twice as many triangles (a closed surface,
// so every vertex is shared by six of them), radius 1 and tube radius 0.3.
TGenMesh MakeTorus(const std::string& name, int around, int across);

// A model of one mesh carried by one root node.
TGenModel SingleMeshModel(const std::string& name, int around, int across);
// `nodes` nodes, each carrying its own torus of `around` x `across` vertices: as a chain
// (every node the child of the one before) or as a wide tree (every node a child of node 0).
TGenModel PosingModel(int nodes, int around, int across, bool chain);

// Face normal of triangle `t` of `mesh`, unit length.
TGenVector FaceNormal(const TGenMesh& mesh, std::size_t t);

// Writers; each throws std::runtime_error when the file cannot be written.
void Write3DO(const TGenModel& model, const std::string& path);
// All meshes as one OBJ object each ("o" lines), with v, vt, vn and f v/vt/vn lines.
void WriteOBJ(const TGenModel& model, const std::string& path);
// An animation of `frames` frames with a track for every node of `model`: orientation keys
// every `step` frames, each turning on by its own change per frame.
void WriteKEY(const TGenModel& model, int frames, int step, const std::string& path);

} // namespace spindrel::bench
