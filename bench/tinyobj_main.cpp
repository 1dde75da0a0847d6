// bench_tinyobj FILE.obj: the peer parser of the side-by-side benchmark. Reads an OBJ file
// with tinyobjloader (as the distribution ships it) and prints what it holds, as
// `spindrel-tool info` prints a summary of what it read.

#include <cstdio>
#include <string>
#include <vector>

#include <tiny_obj_loader.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_tinyobj FILE.obj\n");
        return 2;
    }
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn;
    std::string err;
    if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, argv[1])) {
        std::fprintf(stderr, "bench_tinyobj: %s\n", err.c_str());
        return 1;
    }
    std::size_t faces = 0;
    for (const tinyobj::shape_t& shape : shapes) {
        faces += shape.mesh.num_face_vertices.size();
    }
    std::printf("{\"shapes\": %zu, \"vertices\": %zu, \"texcoords\": %zu, \"normals\": %zu, "
                "\"faces\": %zu}\n",
                shapes.size(), attrib.vertices.size() / 3, attrib.texcoords.size() / 2,
                attrib.normals.size() / 3, faces);
    return 0;
}
