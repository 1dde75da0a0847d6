// Archive directories: reading a large GOB directory, browsing it, and opening stored
// files by name.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_inputs.h"
#include "files/container_file.h"
#include "files/gob_directory.h"

namespace spindrel::bench {

namespace {

void BM_GOB2Directory(benchmark::State& state) {
    const auto files = static_cast<int>(state.range(0));
    // The archive is written once, before timing, so the loop measures only opening and reading
    // the directory.
    const std::string path = WriteScratchFile("many.goo", MakeGOB2(files));
    for (auto _ : state) {
        TGOB2Directory gob(path);
        benchmark::DoNotOptimize(gob.GetFiles().size());
    }
    // Counts each stored file once per iteration, so the reported rate is files per second.
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_GOB2Directory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GOBDirectory(benchmark::State& state) {
    const auto files = static_cast<int>(state.range(0));
    const std::string path = WriteScratchFile("many.gob", MakeGOB(files));
    for (auto _ : state) {
        TGOBDirectory gob(path);
        benchmark::DoNotOptimize(gob.GetFiles().size());
    }
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_GOBDirectory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Lists the root and every directory, as the archive dialog does when browsing.
void BM_GOB2ListEveryDirectory(benchmark::State& state) {
    const auto files = static_cast<int>(state.range(0));
    const std::string path = WriteScratchFile("browse.goo", MakeGOB2(files));
    // One directory object is reused across iterations, so the loop times only directory changes
    // and listings.
    TGOB2Directory gob(path);
    for (auto _ : state) {
        std::size_t listed = 0;
        for (const std::string& dir : gob.GetDirs()) {
            gob.ChDir(dir);
            listed += gob.ListFiles().size() + gob.ListDirs().size();
        }
        // The root is listed last, which also leaves the current directory in the same place for
        // the next iteration.
        gob.ChDir("");
        listed += gob.ListFiles().size() + gob.ListDirs().size();
        benchmark::DoNotOptimize(listed);
    }
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_GOB2ListEveryDirectory)->Arg(10000)->Unit(benchmark::kMillisecond);

// Opens stored files by name (any case) and reads them: lookup plus one archive handle each.
void BM_GOB2OpenFile(benchmark::State& state) {
    const auto files = static_cast<int>(state.range(0));
    const std::string path = WriteScratchFile("open.goo", MakeGOB2(files));
    TGOB2Directory gob(path);
    int index = 0;
    for (auto _ : state) {
        char bytes[8];
        const std::unique_ptr<TFile> file = gob.OpenFile(GOB2Name(index));
        // Eight bytes is the whole stored content, because MakeGOB2 stores each index as eight
        // digits.
        benchmark::DoNotOptimize(file->Fread(bytes, sizeof bytes));
        // 7919 and 10000 share no factor, so with 10000 files the step visits every index once
        // before repeating, in a scattered order: 0, 7919, 5838, and so on.
        index = (index + 7919) % files;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GOB2OpenFile)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace spindrel::bench
