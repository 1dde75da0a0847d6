// bench_pose MODEL KEY [SECONDS]: what the viewer's player does for every frame, measured.
// Reads the model and the animation, then poses the model at every frame of the animation
// in turn (ApplyKey, which resets the pose, samples every track and places every mesh)
// for about SECONDS seconds (default 2), and prints the median time of one frame divided
// by the vertex-levels placed per frame: every vertex goes through its own node's transform
// and that of each ancestor, one level each. The time is the thread's processor time (a
// busy machine stretches wall time but hardly that); the wall figure follows.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>
#include <vector>

#include "anim/key_file.h"
#include "model/model3do.h"

namespace {

using namespace spindrel;

// Levels every vertex passes per placement, summed over the carried meshes.
double VertexLevels(const T3DO& model) {
    const T3DOHNodes& nodes = model.hnodes();
    double total = 0.0;
    for (const T3DOHNode* node : nodes) {
        if (node->mesh < 0 || node->mesh >= model.Meshes().Count()) {
            continue;
        }
        int levels = 1;
        for (const T3DOHNode* at = node;
             at->parent >= 0 && at->parent < nodes.Count() && levels <= nodes.Count();
             at = nodes.GetItem(at->parent)) {
            ++levels;
        }
        total += static_cast<double>(model.Meshes().GetItem(node->mesh)->GetVXs().Count()) * levels;
    }
    return total;
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: bench_pose MODEL KEY [SECONDS]\n");
        return 2;
    }
    const double seconds = argc == 4 ? std::atof(argv[3]) : 2.0;
    try {
        const std::unique_ptr<T3DO> model = T3DO::CreateFromFile(argv[1], 0);
        const std::unique_ptr<TKeyFile> key = TKeyFile::CreateFromFile(argv[2]);
        const std::int32_t frames = std::max(key->nframes, 1);
        const double levels = VertexLevels(*model);
        // Batches of one pass over all frames; the median batch is the figure, in processor
        // time of this thread (steady on a busy machine) and in wall time.
        std::vector<double> cpuPerFrame;
        std::vector<double> wallPerFrame;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            const double cpuStart = ThreadSeconds();
            const auto start = std::chrono::steady_clock::now();
            for (std::int32_t frame = 0; frame < frames; ++frame) {
                key->ApplyKey(*model, frame);
            }
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            wallPerFrame.push_back(took.count() / frames);
            cpuPerFrame.push_back((ThreadSeconds() - cpuStart) / frames);
        } while (std::chrono::steady_clock::now() < end || cpuPerFrame.size() < 3);
        const double cpu = Median(cpuPerFrame);
        const double wall = Median(wallPerFrame);
        std::printf("%.3f ns/vertex/level (processor; wall %.3f)  %.3f ms/frame  %.0f "
                    "vertex-levels\n",
                    cpu * 1e9 / levels, wall * 1e9 / levels, cpu * 1e3, levels);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_pose: %s\n", e.what());
        return 1;
    }
    return 0;
}
