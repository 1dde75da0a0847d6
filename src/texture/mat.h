#pragma once
// TMAT: the reader of the game's MAT images (colour materials and 8-bit textures).
//
// Layout read (all fields little-endian):
//   0   "MAT " magic; 8: kind word (0 = colour material); 12: N, records before the texture
//   76  colour material: a 24-byte colour record whose byte 4 is the palette index
//   76  texture: N records of 40 bytes (skipped), a 24-byte texture header (32-bit width and
//       height, of which the low 16 bits count), then width x height index bytes, first
//       stored row first. Only this first image is read.
// Safe on hostile bytes: a file cut short reads as zeros where it ends, and nothing is
// allocated from the header's numbers here (callers size their buffers from Info and should
// compare StatedPixelBytes with PixelBytesInFile before trusting huge sizes).

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "files/file.h"
#include "texture/image_source.h"

namespace spindrel {

class TMAT : public TImageSource {
public:
    // Takes ownership of `f` (not null), positioned at the start of the MAT, and reads the
    // header and the record that gives the size. Afterwards Info, IsColor and ColorIndex are
    // set and the file stands at the first pixel. Throws Exception "Not a MAT file" when the
    // magic differs (the file is closed with the half-built object), and what the file layer
    // raises (a record position that is negative, from a negative N, among them).
    explicit TMAT(std::unique_ptr<TFile> f);
    // The same, for image `cel` (0 is the first) of a texture with several: the images
    // follow one another after the N records, each a texture header and its pixels in one
    // or more levels, each level half the size of the one before (at least 1 x 1); the
    // header's last 32-bit value counts the levels (values below 1 count as 1). Cel 0 reads
    // exactly as the constructor above. Throws Exception "No cel <cel> in <file>: it has
    // <n>" for a later cel at or beyond N (a colour material has one), or where the file
    // ends before the cel's header.
    TMAT(std::unique_ptr<TFile> f, int cel);

    // A colour material: Info.Width copies of ColorIndex; a texture: the next Info.Width
    // bytes of the file (bytes beyond its end are left as they were in `dest`).
    void GetLine(std::span<std::uint8_t> dest) override;
    // The whole image, Info.Width x Info.Height bytes, into the start of `dest`, on the same
    // terms as GetLine. Throws Exception "Image buffer too small" when `dest` is shorter.
    // Use either LoadBits once or GetLine once per row, right after construction.
    void LoadBits(std::span<std::uint8_t> dest);

    // Width x Height for a texture, 0 for a colour material (its pixels are not in the file).
    std::int64_t StatedPixelBytes() const;
    // How many bytes the file holds from the first pixel on (0 for a colour material).
    std::int64_t PixelBytesInFile() const;
    // Whether the stated pixels are within reach of the file: at most twice what it holds
    // plus 64 KiB, so a MAT cut short still shows, but a hostile size allocates nothing.
    bool SizeWithinFile() const;

    bool IsColor = false;
    std::uint8_t ColorIndex = 0;

private:
    // Reads the texture header at the current position and sets Info from it.
    void ReadTextureHeader();
    // Moves from the start of one cel's pixels to the next cel's texture header.
    void SkipCelPixels();
    // Reads up to `count` bytes into `dest`, in pieces the file layer's 32-bit counts allow.
    void ReadPixels(std::uint8_t* dest, std::int64_t count);

    std::unique_ptr<TFile> f_;
    std::array<std::uint8_t, 76> header_{};
    std::array<std::uint8_t, 24> colorRecord_{};
    std::array<std::uint8_t, 24> textureHeader_{};
    std::int64_t pixelStart_ = 0;
};

} // namespace spindrel
