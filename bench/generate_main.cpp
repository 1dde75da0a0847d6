// bench_generate DIR CASE...: writes the side-by-side benchmark's input files into DIR.
//
// Cases (each a torus, a closed mesh whose vertices are each shared by six triangles):
//   large  1,500,000 vertices, 3,000,000 triangles: large.3do and large.obj
//   100k   50,000 vertices, 100,000 triangles:       100k.3do and 100k.obj
//   1k     500 vertices, 1,000 triangles:            1k.3do and 1k.obj
//   mid    2,000 vertices, 4,000 triangles:          mid.3do and mid.obj (the output check)
//   chain  64 nodes, each the child of the one before, each carrying 1,000 vertices:
//          chain.3do and chain.key (100 frames)
//   tree   256 nodes, all children of the first, each carrying 1,000 vertices:
//          tree.3do and tree.key (100 frames)
//   check  small posing models for the output check: check-chain.3do / .key (16 nodes in a
//          chain) and check-tree.3do / .key (16 nodes under one), 100 vertices each

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "generated_model.h"

namespace {

using namespace spindrel::bench;

void Geometry(const std::string& dir, const std::string& name, int around, int across) {
    const TGenModel model = SingleMeshModel(name, around, across);
    Write3DO(model, dir + "/" + name + ".3do");
    WriteOBJ(model, dir + "/" + name + ".obj");
}

void Posing(const std::string& dir, const std::string& name, int nodes, bool chain, int around = 40,
            int across = 25) {
    const TGenModel model = PosingModel(nodes, around, across, chain);
    Write3DO(model, dir + "/" + name + ".3do");
    WriteKEY(model, 100, 10, dir + "/" + name + ".key");
}

bool Generate(const std::string& dir, const std::string& name) {
    if (name == "large") {
        Geometry(dir, name, 1500, 1000);
    } else if (name == "100k") {
        Geometry(dir, name, 250, 200);
    } else if (name == "1k") {
        Geometry(dir, name, 25, 20);
    } else if (name == "mid") {
        Geometry(dir, name, 50, 40);
    } else if (name == "chain") {
        Posing(dir, name, 64, true);
    } else if (name == "tree") {
        Posing(dir, name, 256, false);
    } else if (name == "check") {
        Posing(dir, "check-chain", 16, true, 10, 10);
        Posing(dir, "check-tree", 16, false, 10, 10);
    } else {
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: bench_generate DIR CASE...  (large 100k 1k mid chain tree check)\n");
        return 2;
    }
    const std::string dir = argv[1];
    try {
        std::filesystem::create_directories(dir);
        for (int i = 2; i < argc; ++i) {
            if (!Generate(dir, argv[i])) {
                std::fprintf(stderr, "bench_generate: unknown case '%s'\n", argv[i]);
                return 2;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_generate: %s\n", e.what());
        return 1;
    }
    return 0;
}
