// The 3DO model: placing the meshes (every pose change of the viewer and every animation
// frame does it) and reading a large 3DO file.

#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "bench_inputs.h"
#include "model/model3do.h"

namespace spindrel::bench {

namespace {

// state.range(0) nodes, each carrying its own mesh; state.range(1) vertices in all;
// state.range(2): 1 for a chain of nodes, 0 for a flat tree.
TModelShape ShapeOf(const benchmark::State& state) {
    TModelShape shape;
    shape.meshes = static_cast<int>(state.range(0));
    shape.verticesPerMesh = static_cast<int>(state.range(1) / state.range(0));
    shape.chain = state.range(2) != 0;
    return shape;
}

void BM_OffsetMeshes(benchmark::State& state) {
    const TModelShape shape = ShapeOf(state);
    const std::unique_ptr<T3DO> model = MakeModel(shape);
    for (auto _ : state) {
        model->OffsetMeshes();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * shape.meshes * shape.verticesPerMesh);
}
BENCHMARK(BM_OffsetMeshes)
    ->Args({50, 20000, 1})
    ->Args({50, 20000, 0})
    ->Args({5, 20000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_GetBBox(benchmark::State& state) {
    const std::unique_ptr<T3DO> model = MakeModel(ShapeOf(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(model->GetBBox());
    }
}
BENCHMARK(BM_GetBBox)->Args({50, 20000, 1})->Unit(benchmark::kMicrosecond);

// Reads and places a generated model; reports the file's size, the memory the model keeps
// and the peak the reading needed (both through operator new).
void BM_Read3DO(benchmark::State& state) {
    const TQuietLog quiet;
    const std::string text = Make3DOText(ShapeOf(state));
    const std::string path = WriteScratchFile("large.3do", text);
    std::size_t kept = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = LiveBytes();
        ResetPeakBytes();
        const std::unique_ptr<T3DO> model = T3DO::CreateFromFile(path, 0);
        kept = LiveBytes() - before;
        peak = PeakBytes() - before;
        benchmark::DoNotOptimize(model.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["kept_MB"] = static_cast<double>(kept) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
}
BENCHMARK(BM_Read3DO)->Args({50, 20000, 1})->Unit(benchmark::kMillisecond);

} // namespace

} // namespace spindrel::bench
