/*
 * Reads CMP palette data at fixed offsets: LoadCMPPalette copies the colours found at offset 64,
 * and RemapPaletteFromCMP reorders an existing palette by a 256-byte index table.
 */
#include <exception>
#include <memory>

#include "base/exceptions.h"
#include "files/open_file.h"
#include "texture/palette.h"

namespace spindrel {

namespace {

constexpr std::int32_t kPaletteOffset = 64;
constexpr std::int32_t kRemapOffset = 64 + 768 + 63 * 256;

} // namespace

bool LoadCMPPalette(const std::string& path, TPalette& pal) {
    try {
        const std::unique_ptr<TFile> f = OpenFileRead(path);
        f->Fseek(kPaletteOffset);
        f->Fread(pal.data(), static_cast<std::int32_t>(pal.size()));
        return true;
    } catch (const Exception&) {
        // A caught failure yields the built-in palette, not partly read bytes.
        pal = DefaultPalette;
        return false;
    }
}

bool RemapPaletteFromCMP(const std::string& path, TPalette& pal) {
    std::array<std::uint8_t, 256> table{};
    // Entries the file does not reach keep their place.
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<std::uint8_t>(i);
    }
    try {
        const std::unique_ptr<TFile> f = OpenFileRead(path);
        f->Fseek(kRemapOffset);
        f->Fread(table.data(), static_cast<std::int32_t>(table.size()));
    } catch (const Exception&) {
        // Failure leaves pal unchanged.
        return false;
    }
    // Reading from a copy keeps entries intact while they are overwritten: table[5]=9 gives pal
    // bytes 15..17 the old bytes 27..29.
    const TPalette old = pal;
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t c = 0; c < 3; ++c) {
            pal[i * 3 + c] = old[std::size_t{table[i]} * 3 + c];
        }
    }
    return true;
}

} // namespace spindrel
