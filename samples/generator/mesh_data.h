#pragma once
// The figure as the generator builds it, before it becomes 3DO text: meshes with their
// vertices, faces and texture coordinates, and the hierarchy nodes that place them.

#include <string>
#include <vector>

namespace spindrel::samples {

struct TVec {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

TVec operator+(TVec a, TVec b);
TVec operator-(TVec a, TVec b);
TVec operator*(TVec a, double s);
double Dot(TVec a, TVec b);
TVec Cross(TVec a, TVec b);
double Length(TVec a);
TVec Normalized(TVec a); // (0, 0, 0) stays as it is

// One corner of a face: an index into the mesh's vertices and its texture coordinates in
// texture pixels.
struct TCorner {
    int vertex = 0;
    double u = 0.0;
    double v = 0.0;
};

struct TFaceData {
    int material = 0;
    std::vector<TCorner> corners; // counter-clockwise seen from outside
    TVec normal;                  // unit, outward
};

struct TMeshData {
    std::string name;
    std::vector<TVec> vertices; // in the mesh's own frame
    std::vector<TFaceData> faces;

    // Largest distance of a vertex from the mesh's origin.
    double Radius() const;
    // Averaged normals of the faces around each vertex, made unit length.
    std::vector<TVec> VertexNormals() const;
};

// A hierarchy node: where its mesh hangs, in its parent's frame.
struct TNodeData {
    std::string name;
    int mesh = -1;
    int parent = -1;
    TVec position;
    double pitch = 0.0; // degrees, about X
    double yaw = 0.0;   // about Z
    double roll = 0.0;  // about Y
    TVec pivot;         // added to the mesh's coordinates before the node's rotation
};

struct TModelData {
    std::vector<std::string> materials;
    std::vector<std::vector<TMeshData>> geosets; // every geoset has the same meshes, in order
    std::vector<TNodeData> nodes;
    TVec insertOffset;

    // Largest distance from the model's origin of a vertex of geoset 0, placed in the
    // default pose.
    double Radius() const;
};

} // namespace spindrel::samples
