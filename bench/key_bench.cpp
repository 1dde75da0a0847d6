// KEY animations: reading a file and posing a model at a frame, what the viewer's player
// does for every frame it shows.

#include <benchmark/benchmark.h>

#include <string>

#include "anim/key_file.h"
#include "bench_inputs.h"
#include "model/model3do.h"

namespace spindrel::bench {

namespace {

// state.range(0) tracks of state.range(1) keyframes over 300 frames.
void BM_ReadKey(benchmark::State& state) {
    const TQuietLog quiet;
    const std::string text =
        MakeKeyText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 300);
    const std::string path = WriteScratchFile("walk.key", text);
    for (auto _ : state) {
        const std::unique_ptr<TKeyFile> key = TKeyFile::CreateFromFile(path);
        benchmark::DoNotOptimize(key->nodes().Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadKey)->Args({50, 100})->Unit(benchmark::kMillisecond);

// Poses a 50-node model of state.range(1) vertices with a 50-track animation of
// state.range(0) keyframes per track, stepping through its 300 frames.
void BM_ApplyKey(benchmark::State& state) {
    const TQuietLog quiet;
    const std::string path =
        WriteScratchFile("pose.key", MakeKeyText(50, static_cast<int>(state.range(0)), 300));
    const std::unique_ptr<TKeyFile> key = TKeyFile::CreateFromFile(path);
    TModelShape shape;
    shape.meshes = 50;
    shape.verticesPerMesh = static_cast<int>(state.range(1)) / 50;
    const std::unique_ptr<T3DO> model = MakeModel(shape);
    std::int32_t frame = 0;
    for (auto _ : state) {
        key->ApplyKey(*model, frame);
        frame = (frame + 1) % 300;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ApplyKey)
    ->Args({10, 20000})
    ->Args({300, 20000})
    ->Args({300, 500})
    ->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace spindrel::bench
