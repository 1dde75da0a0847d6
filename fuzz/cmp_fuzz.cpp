// Fuzz target: both CMP routines on a scratch file, the way "&Set CMP..." calls them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "texture/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spindrel;
    using namespace spindrel::fuzz;
    const TQuietLog quiet;
    const std::string path = WriteScratchFile(AsText(data, size), ".cmp");
    TPalette pal = DefaultPalette;
    Require(LoadCMPPalette(path, pal), "a file that opens gives its palette");
    const TPalette loaded = pal;
    Require(RemapPaletteFromCMP(path, pal), "a file that opens gives its remap table");
    // Entry i becomes entry T[i], T[i] = i where the file ends first.
    constexpr std::size_t kTable = 64 + 768 + 63 * 256;
    for (std::size_t i = 0; i < 256; ++i) {
        const std::size_t t = kTable + i < size ? data[kTable + i] : i;
        for (std::size_t c = 0; c < 3; ++c) {
            Require(pal[i * 3 + c] == loaded[t * 3 + c], "remapped through the file's table");
        }
    }
    return 0;
}
