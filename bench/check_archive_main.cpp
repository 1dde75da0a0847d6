// bench_check_archive: writes a large GOB 2.0 archive for timing `spindrel-tool check` and
// `fit --all-keys` on thousands of stored files:
//
//   bench_check_archive OUT.gob [MODELS]
//
// MODELS models (3do\m00001.3do ..., 8 meshes of 30 vertices under one root), as many
// animations for them (3do\key\k00001.key ..., 8 tracks of 10 keys), and a texture for
// every twentieth model (3do\mat\t00001.mat ...) besides the two the models name. MODELS is
// 2000 unless given, which makes 4102 stored files.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "support/gob_writer.h"
#include "support/temp_dir.h"

namespace {

using spindrel::test::TStoredBytes;

std::string Numbered(const char* pattern, int index) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, index);
    return name;
}

// A texture of 32 x 32 pixels: "MAT ", kind 2, no records, the texture header, the pixels.
std::string Texture(int seed) {
    std::string bytes(76 + 24, '\0');
    bytes.replace(0, 4, "MAT ");
    bytes[8] = 2;
    bytes[76] = 32;
    bytes[80] = 32;
    for (int i = 0; i < 32 * 32; ++i) {
        bytes.push_back(static_cast<char>((i + seed) % 256));
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: bench_check_archive OUT.gob [MODELS]\n");
        return 2;
    }
    try {
        const int models = argc == 3 ? std::stoi(argv[2]) : 2000;
        spindrel::bench::TModelShape shape;
        shape.meshes = 8;
        shape.verticesPerMesh = 30;
        shape.chain = false;
        const std::string model = spindrel::bench::Make3DOText(shape);
        const std::string key = spindrel::bench::MakeKeyText(shape.meshes, 10, 30);
        std::vector<TStoredBytes> files;
        files.push_back({"3do\\mat\\red.mat", Texture(1)});
        files.push_back({"3do\\mat\\blue.mat", Texture(2)});
        for (int i = 1; i <= models; ++i) {
            files.push_back({Numbered("3do\\m%05d.3do", i), model});
            files.push_back({Numbered("3do\\key\\k%05d.key", i), key});
            if (i % 20 == 0) {
                files.push_back({Numbered("3do\\mat\\t%05d.mat", i), Texture(i)});
            }
        }
        spindrel::test::WriteBinaryFile(argv[1], spindrel::test::MakeGOB2(files));
        std::printf("%s: %zu stored files\n", argv[1], files.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
