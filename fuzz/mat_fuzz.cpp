// Fuzz target: the MAT reader on the bytes in memory, for the first three cels: the header,
// the records, the texture header and the pixels, whole and row by row, as the renderer and
// spindrel-tool mat read them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/exceptions.h"
#include "fuzz_support.h"
#include "texture/mat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spindrel;
    using namespace spindrel::fuzz;
    const TQuietLog quiet;
    for (const int cel : {0, 1, 2}) {
        try {
            TMAT whole(std::make_unique<TMemoryFile>(AsText(data, size), "input.mat"), cel);
            Require(whole.PixelBytesInFile() <= static_cast<std::int64_t>(size),
                    "pixels in the file bounded by its size");
            // What the callers do: a size far beyond the file is refused before allocating.
            if (!whole.SizeWithinFile()) {
                continue;
            }
            Require(whole.StatedPixelBytes() <= 2 * static_cast<std::int64_t>(size) + 65536,
                    "an accepted image is bounded by the file's size");
            std::vector<std::uint8_t> image(std::size_t{whole.Info.Width} * whole.Info.Height);
            whole.LoadBits(image);
            TMAT rows(std::make_unique<TMemoryFile>(AsText(data, size), "input.mat"), cel);
            std::vector<std::uint8_t> row(rows.Info.Width);
            for (int y = 0; y < rows.Info.Height; ++y) {
                rows.GetLine(row);
            }
            if (whole.IsColor) {
                for (const std::uint8_t index : image) {
                    Require(index == whole.ColorIndex, "a colour material is one colour");
                }
            }
        } catch (const Exception&) {
            // Not a MAT, no such cel, a record position before the file's start.
        }
    }
    return 0;
}
