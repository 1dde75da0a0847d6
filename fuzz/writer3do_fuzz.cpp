// Fuzz target: the 3DO writer as a round trip. A model read from the input is saved and
// read again: the same materials, meshes, vertex and face counts must come back. The first
// save rounds every number to what the format holds, so from then on a save reproduces
// itself: saving the model read from the second save gives the second save's bytes.
// A save may refuse (a name or line the format cannot carry); that is not a fault.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "base/exceptions.h"
#include "fuzz_support.h"
#include "model/model3do.h"
#include "support/temp_dir.h"

namespace spindrel::fuzz {

namespace {

void RequireSameShape(const T3DO& a, const T3DO& b) {
    Require(a.Mats == b.Mats, "the same materials read back");
    Require(a.Meshes().Count() == b.Meshes().Count(), "the same number of meshes read back");
    for (int m = 0; m < a.Meshes().Count(); ++m) {
        const T3DOMesh& ma = *a.Meshes().GetItem(m);
        const T3DOMesh& mb = *b.Meshes().GetItem(m);
        Require(ma.name == mb.name, "the same mesh names read back");
        Require(ma.GetVXs().Count() == mb.GetVXs().Count(), "the same vertex counts read back");
        Require(ma.faces().Count() == mb.faces().Count(), "the same face counts read back");
        for (int f = 0; f < ma.faces().Count(); ++f) {
            Require(ma.faces().GetItem(f)->Vertices().Count() ==
                        mb.faces().GetItem(f)->Vertices().Count(),
                    "the same corner counts read back");
        }
    }
}

// The scratch directory of the saved files (removed at exit).
const std::string& SaveDir() {
    static const test::TTempDir dir;
    static const std::string path = dir.Dir();
    return path;
}

} // namespace

} // namespace spindrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spindrel;
    using namespace spindrel::fuzz;
    const TQuietLog quiet;
    const std::string input = WriteScratchFile(AsText(data, size), ".3do");
    const std::string first = SaveDir() + "first.3do";
    const std::string second = SaveDir() + "second.3do";
    const std::unique_ptr<T3DO> model = T3DO::CreateFromFile(input, 0);
    try {
        model->SaveToFile(first);
    } catch (const Exception&) {
        return 0;
    }
    const std::size_t warned = quiet.Sink().lines.Count();
    const std::unique_ptr<T3DO> once = T3DO::CreateFromFile(first, 0);
    Require(quiet.Sink().lines.Count() == warned, "a saved model reads back without a warning");
    RequireSameShape(*model, *once);

    once->SaveToFile(second);
    const std::string secondBytes = test::ReadBinaryFile(second);
    const std::unique_ptr<T3DO> twice = T3DO::CreateFromFile(second, 0);
    RequireSameShape(*once, *twice);
    twice->SaveToFile(second);
    Require(test::ReadBinaryFile(second) == secondBytes, "a save of a saved model reproduces it");
    Require(std::distance(std::filesystem::directory_iterator(SaveDir()),
                          std::filesystem::directory_iterator()) == 2,
            "saving leaves no other file behind");
    return 0;
}
