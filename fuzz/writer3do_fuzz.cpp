// Fuzz target: both 3DO writers as round trips of a model read from the input.
//
// The whole writer keeps everything the reader kept: the model read from its save is the
// model read from the input, value for value as reading the save gives numbers back (every
// section, geoset, mesh, face, corner and node), and it reads back with no warning that the
// input did not give too. The fixed layout keeps the materials and meshes with their
// vertex, face and corner counts, and reads back without any warning. Each writer's first
// save rounds every number to what the format holds, so from then on a save reproduces
// itself: saving the model read from the second save gives the second save's bytes. A save
// may refuse (a name or line the format cannot carry); that is not a fault, and leaves
// nothing behind.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "fuzz_support.h"
#include "model/model3do.h"
#include "model/writer_3do_whole.h"
#include "support/saved_model_text.h"
#include "support/temp_dir.h"

namespace spindrel::fuzz {

namespace {

using TLines = std::vector<std::string>;
using TSave = std::function<void(const T3DO&, const std::string&)>;
// Compares a model read back with the input's model, given the warnings logged before
// that reading and those it logged.
using TCheck = std::function<void(const T3DO&, const TLines& before, const TLines& warnings)>;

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

// Reads `path` as the input was read, and hands the model to `check`.
std::unique_ptr<T3DO> ReadBack(const std::string& path, const TQuietLog& quiet,
                               const TCheck& check) {
    const TLines before = quiet.Lines();
    std::unique_ptr<T3DO> model = T3DO::CreateFromFile(path, 0);
    const TLines all = quiet.Lines();
    check(*model, before,
          TLines(all.begin() + static_cast<std::ptrdiff_t>(before.size()), all.end()));
    return model;
}

// Saves `model` with `save` and reads it back, twice; the second save must reproduce
// itself. Leaves no file behind.
void RoundTrip(const T3DO& model, const TSave& save, const std::string& name,
               const TQuietLog& quiet, const TCheck& check) {
    const std::string first = SaveDir() + name + "-first.3do";
    const std::string second = SaveDir() + name + "-second.3do";
    try {
        save(model, first);
    } catch (const Exception&) {
        Require(!std::filesystem::exists(first), "a refused save leaves nothing behind");
        return;
    }
    const std::unique_ptr<T3DO> once = ReadBack(first, quiet, check);
    save(*once, second);
    const std::string secondBytes = test::ReadBinaryFile(second);
    const std::unique_ptr<T3DO> twice = ReadBack(second, quiet, check);
    save(*twice, second);
    Require(test::ReadBinaryFile(second) == secondBytes, "a save of a saved model reproduces it");
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

} // namespace

} // namespace spindrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spindrel;
    using namespace spindrel::fuzz;
    const TQuietLog quiet;
    const std::string input = WriteScratchFile(AsText(data, size), ".3do");
    const std::unique_ptr<T3DO> model = T3DO::CreateFromFile(input, 0);

    const std::string kept = test::SavedModelText(*model);
    RoundTrip(
        *model, [](const T3DO& m, const std::string& path) { SaveWhole3DO(m, path); }, "whole",
        quiet,
        [&](const T3DO& read, const TLines& before, const TLines& warnings) {
            Require(test::SavedModelText(read) == kept, "a whole save keeps the model");
            for (const std::string& warning : warnings) {
                Require(std::find(before.begin(), before.end(), warning) != before.end(),
                        "a whole save reads back with no warning of its own");
            }
        });
    RoundTrip(
        *model, [](const T3DO& m, const std::string& path) { m.SaveToFile(path); }, "fixed", quiet,
        [&](const T3DO& read, const TLines&, const TLines& warnings) {
            Require(warnings.empty(), "a saved model reads back without a warning");
            RequireSameShape(*model, read);
        });
    Require(std::filesystem::is_empty(SaveDir()), "saving leaves no other file behind");
    return 0;
}
