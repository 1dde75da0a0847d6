#pragma once
// Inputs for the benchmarks, generated in code: text in the game's formats, archives, and
// models built directly. Sizes are parameters so each benchmark states what it measures.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "base/log.h"
#include "model/model3do.h"

namespace spindrel::bench {

// A directory for generated files, removed with its contents at the end of the program.
// Made on first use.
const std::filesystem::path& ScratchDir();
// Writes `bytes` to `name` in ScratchDir() and returns the path.
std::string WriteScratchFile(const std::string& name, const std::string& bytes);

// `lines` vertex-like text lines ("12: 0.123456 -1.500000 3.250000 0"), each ended by
// "\r\n" when `crlf`, else "\n".
std::string MakeTextLines(int lines, bool crlf);

// The shape of a generated model: `meshes` meshes of `verticesPerMesh` vertices, a face of
// four corners for every vertex, and one node per mesh, each the child of the one before
// (a deep chain, the worst case for placement) or of the root (a flat tree).
struct TModelShape {
    int meshes = 50;
    int verticesPerMesh = 400;
    bool chain = true;
};

// The model as 3DO text, in the layout the game's own files have.
std::string Make3DOText(const TModelShape& shape);
// The same model built directly, placed.
std::unique_ptr<T3DO> MakeModel(const TModelShape& shape);

// A KEY animation with a track for each node "NODE<i>" of a model of `nodes` nodes, each
// with `entries` keyframes spread over `frames` frames.
std::string MakeKeyText(int nodes, int entries, int frames);

// GOB archives with `files` stored files of a few bytes each, names spread over a few
// directories (GOB 2.0) or flat 8.3 names (older layout).
std::string MakeGOB2(int files);
std::string MakeGOB(int files);
// The name the generators give stored file `index`.
std::string GOB2Name(int index);

// Swallows the message log for the lifetime of the object.
using TQuietLog = TScopedRecordingSink;

} // namespace spindrel::bench
