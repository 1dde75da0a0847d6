// TMAT: colour and texture materials, the records before the texture header, the magic, and
// files that end early.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/exceptions.h"
#include "files/container_paths.h"
#include "files/disk_file.h"
#include "files/open_file.h"
#include "support/case_name.h"
#include "support/expect_message.h"
#include "support/gob_writer.h"
#include "support/mat_writer.h"
#include "support/temp_dir.h"
#include "texture/mat.h"

namespace spindrel {
namespace {

using test::MakeColorMAT;
using test::MakeTextureMAT;

// Reads `bytes` as a MAT from a file in a temporary directory.
class MATFile {
public:
    explicit MATFile(const std::string& bytes) { test::WriteBinaryFile(dir_.File("x.mat"), bytes); }
    std::unique_ptr<TMAT> Read() const {
        return std::make_unique<TMAT>(TDiskFile::CreateRead(dir_.File("x.mat")));
    }
    std::unique_ptr<TMAT> Read(int cel) const {
        return std::make_unique<TMAT>(TDiskFile::CreateRead(dir_.File("x.mat")), cel);
    }

private:
    test::TTempDir dir_;
};

std::vector<std::uint8_t> Sequence(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

TEST(MAT, ColourMaterialIsA64SquareOfItsIndex) {
    // Whatever follows the colour record is not part of the image.
    const MATFile file(MakeColorMAT(5) + std::string(100, '\x09'));
    const auto mat = file.Read();
    EXPECT_TRUE(mat->IsColor);
    EXPECT_EQ(mat->ColorIndex, 5);
    EXPECT_EQ(mat->Info.Width, 64);
    EXPECT_EQ(mat->Info.Height, 64);
    EXPECT_EQ(mat->StatedPixelBytes(), 0);

    std::vector<std::uint8_t> row(64, 0);
    mat->GetLine(row);
    EXPECT_EQ(row, std::vector<std::uint8_t>(64, 5));
    std::vector<std::uint8_t> image(4096, 0);
    mat->LoadBits(image);
    EXPECT_EQ(image, std::vector<std::uint8_t>(4096, 5));
}

TEST(MAT, TextureHeaderFollowsTheRecordsAndPixelsFollowIt) {
    // N = 2: header at 76 + 80 = 156, pixels from 180 on; anything after them is ignored.
    const std::vector<std::uint8_t> pixels = Sequence(32 * 16);
    std::string bytes = MakeTextureMAT(32, 16, pixels, 2) + std::string(64, '\x01');
    ASSERT_EQ(bytes.substr(156, 4), std::string("\x20\0\0\0", 4));
    const MATFile file(bytes);

    const auto whole = file.Read();
    EXPECT_FALSE(whole->IsColor);
    EXPECT_EQ(whole->Info.Width, 32);
    EXPECT_EQ(whole->Info.Height, 16);
    EXPECT_EQ(whole->StatedPixelBytes(), 512);
    std::vector<std::uint8_t> image(512, 0);
    whole->LoadBits(image);
    EXPECT_EQ(image, pixels);

    // Row by row, first stored row first.
    const auto rows = file.Read();
    std::vector<std::uint8_t> row(32);
    for (std::size_t y = 0; y < 16; ++y) {
        rows->GetLine(row);
        ASSERT_EQ(row,
                  std::vector<std::uint8_t>(pixels.begin() + y * 32, pixels.begin() + (y + 1) * 32))
            << "row " << y;
    }
}

TEST(MAT, OnlyTheLow16BitsOfTheSizesCount) {
    const MATFile file(MakeTextureMAT(0x10003, 0xFFFF0002, Sequence(6), 0));
    const auto mat = file.Read();
    EXPECT_EQ(mat->Info.Width, 3);
    EXPECT_EQ(mat->Info.Height, 2);
}

struct TMagicCase {
    const char* what;
    std::string bytes;
};

void PrintTo(const TMagicCase& c, std::ostream* os) {
    *os << c.what;
}

class MATMagic : public ::testing::TestWithParam<TMagicCase> {};

TEST_P(MATMagic, IsRefused) {
    const MATFile file(GetParam().bytes);
    test::ExpectMessage<Exception>([&] { file.Read(); }, "Not a MAT file");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MATMagic,
    ::testing::Values(TMagicCase{"no trailing blank", "MAT" + MakeColorMAT(1).substr(4)},
                      TMagicCase{"lower case", "mat " + MakeColorMAT(1).substr(4)},
                      TMagicCase{"empty file", ""}, TMagicCase{"three bytes", "MAT"},
                      TMagicCase{"another format", "GOB \x14\0\0\0"}),
    test::CaseName<TMagicCase>);

TEST(MAT, FilesCutShortReadAsZerosWhereTheyEnd) {
    // Only the magic: the kind word reads as 0, a colour material of index 0.
    {
        const auto mat = MATFile("MAT ").Read();
        EXPECT_TRUE(mat->IsColor);
        EXPECT_EQ(mat->ColorIndex, 0);
        EXPECT_EQ(mat->Info.Width, 64);
    }
    // A texture whose header ends inside the texture header: the height is lost.
    {
        const std::string whole = MakeTextureMAT(8, 4, Sequence(32), 1);
        const auto mat = MATFile(whole.substr(0, 76 + 40 + 4)).Read();
        EXPECT_FALSE(mat->IsColor);
        EXPECT_EQ(mat->Info.Width, 8);
        EXPECT_EQ(mat->Info.Height, 0);
    }
    // Pixels cut short: the part of the buffer the file does not reach is not written.
    {
        const std::vector<std::uint8_t> pixels = Sequence(32);
        const std::string whole = MakeTextureMAT(8, 4, pixels, 1);
        const auto mat = MATFile(whole.substr(0, whole.size() - 20)).Read();
        EXPECT_EQ(mat->StatedPixelBytes(), 32);
        EXPECT_EQ(mat->PixelBytesInFile(), 12);
        std::vector<std::uint8_t> image(32, 0xAA);
        mat->LoadBits(image);
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + 12, image.begin()));
        EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 12, image.end()),
                  std::vector<std::uint8_t>(20, 0xAA));
    }
}

TEST(MAT, HostileRecordCounts) {
    // A count far past the file's end leaves nothing to read: an empty image.
    {
        const auto mat = MATFile(MakeTextureMAT(8, 8, Sequence(64), 1)
                                     .replace(12, 4, std::string("\xFF\xFF\xFF\x7F", 4)))
                             .Read();
        EXPECT_EQ(mat->Info.Width, 0);
        EXPECT_EQ(mat->Info.Height, 0);
        EXPECT_EQ(mat->PixelBytesInFile(), 0);
    }
    // A negative one puts the texture header before the file's start: the file layer fails.
    {
        const MATFile file(MakeTextureMAT(8, 8, Sequence(64), 1)
                               .replace(12, 4, std::string("\x9C\xFF\xFF\xFF", 4)));
        EXPECT_THROW(file.Read(), EInOutError);
    }
}

TEST(MAT, LaterCelsFollowTheLevelsOfTheOnesBefore) {
    // Cel 0: 4 x 4 in two levels (16 + 4 bytes); cel 1: 2 x 2 in one level.
    const std::vector<std::uint8_t> levels = Sequence(20);
    std::string bytes = MakeTextureMAT(4, 4, levels, 2);
    bytes[76 + 80 + 20] = 2;
    std::string second(24, '\0');
    second[0] = 2;
    second[4] = 2;
    bytes += second + "\x01\x02\x03\x04";
    const MATFile file(bytes);

    const auto first = file.Read(0);
    EXPECT_EQ(first->Info.Width, 4);
    std::vector<std::uint8_t> image(16);
    first->LoadBits(image);
    EXPECT_EQ(image, std::vector<std::uint8_t>(levels.begin(), levels.begin() + 16));

    const auto later = file.Read(1);
    EXPECT_EQ(later->Info.Width, 2);
    EXPECT_EQ(later->Info.Height, 2);
    std::vector<std::uint8_t> small(4);
    later->LoadBits(small);
    EXPECT_EQ(small, (std::vector<std::uint8_t>{1, 2, 3, 4}));

    test::ExpectMessage<Exception>([&] { file.Read(2); }, "No cel 2 in x.mat: it has 2");
}

TEST(MAT, TheFirstCelIsThereWhateverTheCount) {
    // N = 0: the texture header right after the file header, as without a cel.
    const MATFile file(MakeTextureMAT(2, 1, {7, 8}, 0));
    const auto mat = file.Read(0);
    EXPECT_EQ(mat->Info.Width, 2);
    std::vector<std::uint8_t> image(2);
    mat->LoadBits(image);
    EXPECT_EQ(image, (std::vector<std::uint8_t>{7, 8}));
    test::ExpectMessage<Exception>([&] { file.Read(1); }, "No cel 1 in x.mat: it has 0");
    test::ExpectMessage<Exception>([&] { file.Read(-1); }, "No cel -1 in x.mat: it has 0");
}

TEST(MAT, BuffersTooSmallAreRefused) {
    const auto mat = MATFile(MakeTextureMAT(4, 4, Sequence(16), 0)).Read();
    std::vector<std::uint8_t> row(3);
    test::ExpectMessage<Exception>([&] { mat->GetLine(row); }, "Image row buffer too small");
    std::vector<std::uint8_t> image(15);
    test::ExpectMessage<Exception>([&] { mat->LoadBits(image); }, "Image buffer too small");
}

TEST(MAT, ReadsFromInsideAnArchive) {
    const test::TTempDir dir;
    test::WriteBinaryFile(dir.File("res.gob"),
                          test::MakeGOB2({{"mat\\dot.mat", MakeColorMAT(31)}}));
    {
        const TMAT mat(OpenFileRead(dir.File("res.gob") + ">mat\\dot.mat"));
        EXPECT_TRUE(mat.IsColor);
        EXPECT_EQ(mat.ColorIndex, 31);
    }
    ContainerCache.Clear();
}

} // namespace
} // namespace spindrel
