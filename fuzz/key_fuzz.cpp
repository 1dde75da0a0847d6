// Fuzz target: the KEY reader on a scratch file, then posing a small model with the
// animation at a few frames.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/key_file.h"
#include "fuzz_support.h"
#include "model/model3do.h"

namespace spindrel::fuzz {

namespace {

// Tracks that get a node of their own in the posed model; more only cost time.
constexpr int kMaxPosedNodes = 32;

// Every track needs its heading lines and every entry two lines of its own.
void CheckSizes(const TKeyFile& key, std::size_t size) {
    std::size_t entries = 0;
    for (const TKEYNode* node : key.nodes()) {
        entries += static_cast<std::size_t>(node->entries().Count());
    }
    Require(static_cast<std::size_t>(key.nodes().Count()) <= size + 1, "tracks bounded by size");
    Require(entries <= size + 1, "entries bounded by the file's size");
}

// A chain of nodes named after the first tracks (so they are driven), one spare node, and
// one small mesh that every node carries.
std::unique_ptr<T3DO> MakeModel(const TKeyFile& key) {
    auto model = std::make_unique<T3DO>();
    T3DOMesh* const mesh = model->AddMesh(T3DO::NewMesh());
    mesh->AddVertex(1.0, 0.0, 0.0);
    mesh->AddVertex(0.0, 1.0, 0.0);
    mesh->AddVertex(0.0, 0.0, 1.0);
    std::vector<std::string> names;
    for (const TKEYNode* track : key.nodes()) {
        if (static_cast<int>(names.size()) == kMaxPosedNodes) {
            break;
        }
        names.push_back(track->meshname);
    }
    names.emplace_back("SPARE");
    for (std::size_t i = 0; i < names.size(); ++i) {
        T3DOHNode node;
        node.hnodename = names[i];
        node.mesh = 0;
        node.parent = static_cast<std::int32_t>(i) - 1;
        node.y = 0.5;
        model->AddNode(node);
    }
    return model;
}

// Frames around the animation's length, computed without overflowing.
std::vector<std::int32_t> FramesOf(const TKeyFile& key) {
    const std::int64_t n = key.nframes;
    std::vector<std::int32_t> frames;
    for (const std::int64_t frame : {std::int64_t{0}, std::int64_t{1}, n / 2, n - 1, n, -n}) {
        frames.push_back(
            static_cast<std::int32_t>(std::clamp<std::int64_t>(frame, INT32_MIN, INT32_MAX)));
    }
    return frames;
}

} // namespace

} // namespace spindrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spindrel;
    using namespace spindrel::fuzz;
    const TQuietLog quiet;
    const std::string path = WriteScratchFile(AsText(data, size), ".key");
    const std::unique_ptr<TKeyFile> key = TKeyFile::CreateFromFile(path);
    CheckSizes(*key, size);
    const std::unique_ptr<T3DO> model = MakeModel(*key);
    for (const std::int32_t frame : FramesOf(*key)) {
        // The model's hierarchy is sound, so posing it must not throw whatever the track.
        key->ApplyKey(*model, frame);
    }
    (void)model->GetBBox();
    return 0;
}
