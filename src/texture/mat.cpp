/*
 * Reads MAT images through a TFile. The constructor checks the magic, then either takes the colour
 * record or seeks past the records to a texture header. The cel constructor then steps over
 * earlier cels' pixel levels to reach a later header. ReadTextureHeader sets Info and pixelStart_,
 * which SkipCelPixels and the size checks use. GetLine and LoadBits read pixels from wherever
 * construction left the file, so they must come right after it.
 */
#include "texture/mat.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "base/exceptions.h"
#include "files/little_endian.h"

namespace spindrel {

namespace {

// With 40-byte records, N records put the first texture header at 76 + 40 N, e.g. 116 for N = 1.
constexpr std::int64_t kRecordSize = 40;
// A colour material is drawn as a square of its one colour.
constexpr std::uint16_t kColorSize = 64;

std::uint16_t Low16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

TMAT::TMAT(std::unique_ptr<TFile> f) : f_(std::move(f)) {
    f_->Fread(header_.data(), static_cast<std::int32_t>(header_.size()));
    if (std::memcmp(header_.data(), "MAT ", 4) != 0) {
        throw Exception("Not a MAT file");
    }
    if (ReadInt32LE(&header_[8]) == 0) {
        IsColor = true;
        f_->Fread(colorRecord_.data(), static_cast<std::int32_t>(colorRecord_.size()));
        Info.Width = kColorSize;
        Info.Height = kColorSize;
        ColorIndex = colorRecord_[4];
        return;
    }
    IsColor = false;
    const std::int64_t records = ReadInt32LE(&header_[12]);
    // A record count past the end of the file (or past what 32-bit positions reach) leaves
    // nothing to read, exactly as a seek to the end would; a negative one fails the seek.
    const std::int64_t position = std::min<std::int64_t>(
        kRecordSize * records + static_cast<std::int64_t>(header_.size()), f_->Fsize());
    f_->Fseek(static_cast<std::int32_t>(position));
    ReadTextureHeader();
}

TMAT::TMAT(std::unique_ptr<TFile> f, int cel) : TMAT(std::move(f)) {
    // A colour material counts as one cel, and a negative count counts as none, yet cel 0 is still
    // read.
    const std::int64_t cels = IsColor ? 1 : std::max(ReadInt32LE(&header_[12]), 0);
    const auto refuse = [&] {
        throw Exception("No cel " + std::to_string(cel) + " in " + f_->GetShortName() +
                        ": it has " + std::to_string(cels));
    };
    // The first image is there whatever the count says, as for the reader without a cel.
    if (cel < 0 || (cel > 0 && cel >= cels)) {
        refuse();
    }
    for (int k = 0; k < cel; ++k) {
        SkipCelPixels();
        // A cel that would start at or past the end of the file is refused rather than read as
        // zeros.
        if (f_->Fpos() >= f_->Fsize()) {
            refuse();
        }
        ReadTextureHeader();
    }
}

void TMAT::ReadTextureHeader() {
    // Cleared first so that a header cut short by the file's end gives zero sizes instead of the
    // previous cel's.
    textureHeader_.fill(0);
    f_->Fread(textureHeader_.data(), static_cast<std::int32_t>(textureHeader_.size()));
    Info.Width = Low16(&textureHeader_[0]);
    Info.Height = Low16(&textureHeader_[4]);
    // Remembered so that SkipCelPixels and PixelBytesInFile can measure from the first pixel.
    pixelStart_ = f_->Fpos();
}

void TMAT::SkipCelPixels() {
    // More levels than halving a 16-bit size can give add nothing but 1 x 1 images.
    constexpr std::int32_t kMostLevels = 17;
    const std::int32_t levels = std::clamp(ReadInt32LE(&textureHeader_[20]), 1, kMostLevels);
    std::int64_t bytes = 0;
    // Sums each level's halved size, e.g. 64 x 32 with 3 levels gives 2048 + 512 + 128 = 2688
    // bytes.
    for (std::int32_t level = 0; level < levels; ++level) {
        bytes += std::int64_t{std::max(Info.Width >> level, 1)} * std::max(Info.Height >> level, 1);
    }
    // Clamped to the file size so a huge stated size ends at the file's end.
    f_->Fseek(static_cast<std::int32_t>(std::min<std::int64_t>(pixelStart_ + bytes, f_->Fsize())));
}

std::int64_t TMAT::StatedPixelBytes() const {
    return IsColor ? 0 : std::int64_t{Info.Width} * Info.Height;
}

std::int64_t TMAT::PixelBytesInFile() const {
    return IsColor ? 0 : std::max<std::int64_t>(0, f_->Fsize() - pixelStart_);
}

bool TMAT::SizeWithinFile() const {
    constexpr std::int64_t kSlack = 65536;
    // E.g. 200000 stated bytes against 50000 in the file: 200000 > 100000 + 65536, so the result
    // is false.
    return StatedPixelBytes() <= 2 * PixelBytesInFile() + kSlack;
}

void TMAT::ReadPixels(std::uint8_t* dest, std::int64_t count) {
    constexpr std::int64_t kPiece = std::numeric_limits<std::int32_t>::max();
    while (count > 0) {
        const auto piece = static_cast<std::int32_t>(std::min(count, kPiece));
        const std::int32_t read = f_->Fread(dest, piece);
        // A short or failed read ends here, leaving the rest of dest as it was.
        if (read <= 0) {
            return;
        }
        dest += read;
        count -= read;
    }
}

void TMAT::GetLine(std::span<std::uint8_t> dest) {
    if (dest.size() < Info.Width) {
        throw Exception("Image row buffer too small");
    }
    if (IsColor) {
        std::fill_n(dest.begin(), Info.Width, ColorIndex);
    } else {
        ReadPixels(dest.data(), Info.Width);
    }
}

void TMAT::LoadBits(std::span<std::uint8_t> dest) {
    const std::int64_t size = std::int64_t{Info.Width} * Info.Height;
    if (static_cast<std::int64_t>(dest.size()) < size) {
        throw Exception("Image buffer too small");
    }
    if (IsColor) {
        std::fill_n(dest.begin(), size, ColorIndex);
    } else {
        ReadPixels(dest.data(), size);
    }
}

} // namespace spindrel
