// The check of a CMP palette: long enough to hold the palette and the remap table that the
// viewer reads from it.

#include <cstdint>

#include "files/open_file.h"
#include "inspect/check_file.h"

namespace spindrel {

namespace {

// The palette's 768 bytes end here; the 256-byte remap table ends at the second.
constexpr std::int64_t kPaletteEnd = 64 + 768;
constexpr std::int64_t kRemapEnd = 16960 + 256;

} // namespace

void CheckPalette(const std::string& openPath, TFindings& out) {
    const std::int64_t size = OpenFileRead(openPath)->Fsize();
    if (size < kPaletteEnd) {
        out.Add(TSeverity::Error, "cmp-size",
                "the file holds " + std::to_string(size) + " bytes; the palette ends at byte " +
                    std::to_string(kPaletteEnd) + ", so its later colours are left as they were");
    } else if (size < kRemapEnd) {
        out.Add(TSeverity::Warning, "cmp-size",
                "the file holds " + std::to_string(size) + " bytes; the remap table ends at byte " +
                    std::to_string(kRemapEnd) + ", so its later entries keep their colours");
    }
}

} // namespace spindrel
