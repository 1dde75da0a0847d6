// The check of a MAT texture: read by the viewer's own MAT reader, then its size held
// against what its header states (the viewer draws the missing pixels of a short file in
// whatever colour the buffer held).

#include <array>
#include <cstdint>
#include <memory>

#include "files/little_endian.h"
#include "files/open_file.h"
#include "texture/mat.h"
#include "inspect/check_file.h"

namespace spindrel {

using namespace check_terms;

namespace {

// The byte layout used below: a 76-byte header, then 40 bytes per record, then a 24-byte texture
// header. A colour material's record ends 24 bytes past the header.
constexpr std::int64_t kHeaderBytes = 76;
constexpr std::int64_t kRecordBytes = 40;
constexpr std::int64_t kTextureHeaderBytes = 24;
constexpr std::int64_t kColorRecordEnd = kHeaderBytes + 24;

} // namespace

void CheckMaterial(const std::string& openPath, TFindings& out) {
    std::unique_ptr<TFile> file = OpenFileRead(openPath);
    // The size is taken here, before the TMAT takes the file over.
    const std::int64_t size = file->Fsize();
    std::array<std::uint8_t, 16> start{};
    // Peeks at the first 16 bytes and rewinds, so the MAT reader still starts at offset 0. The
    // record count is the little-endian int32 at offset 12.
    file->Fread(start.data(), static_cast<std::int32_t>(start.size()));
    file->Fseek(0);
    const std::int64_t records = ReadInt32LE(&start[12]);

    std::unique_ptr<TMAT> mat;
    try {
        // The file moves into the TMAT. If its reader throws, the result is mat-unreadable and no
        // other check runs.
        mat = std::make_unique<TMAT>(std::move(file));
    } catch (const std::exception& e) {
        out.Add(TSeverity::Error, "mat-unreadable", e.what());
        return;
    }
    if (mat->IsColor) {
        // A colour material has no pixel data, so only the end of its record is checked.
        if (size < kColorRecordEnd) {
            out.Add(TSeverity::Error, "mat-size",
                    "a colour material's record ends at byte " + Num(kColorRecordEnd) +
                        ", but the file holds " + Num(size) + " bytes");
        }
        return;
    }
    // For example, 2 records give 76 + 80 + 24 = 180, so a file of fewer than 180 bytes is
    // reported and the width and pixel checks are skipped.
    const std::int64_t headerEnd = kHeaderBytes + kRecordBytes * records + kTextureHeaderBytes;
    if (size < headerEnd) {
        out.Add(TSeverity::Error, "mat-size",
                "after " + Num(records) + " records the texture header ends at byte " +
                    Num(headerEnd) + ", but the file holds " + Num(size) + " bytes");
        return;
    }
    const std::int64_t width = mat->Info.Width;
    const std::int64_t height = mat->Info.Height;
    // A zero width or height ends the check before the pixel byte counts are compared.
    if (width == 0 || height == 0) {
        out.Add(TSeverity::Error, "mat-empty",
                "the texture is " + Num(width) + " x " + Num(height) + " pixels: nothing to draw");
        return;
    }
    // The pixel bytes the file actually has after the first pixel, compared with width times
    // height as the header states it.
    if (mat->PixelBytesInFile() < mat->StatedPixelBytes()) {
        out.Add(TSeverity::Error, "mat-size",
                "the header states " + Num(width) + " x " + Num(height) + " pixels (" +
                    Num(mat->StatedPixelBytes()) + " bytes), but the file holds " +
                    Num(mat->PixelBytesInFile()) + " from the first pixel on");
    }
}

} // namespace spindrel
