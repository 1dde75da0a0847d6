// The glTF materials as MAT files: textures reduced to the palette, colours as colour MATs.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <unordered_map>

#ifndef _WIN32
#include <png.h>
#endif
#include <stb/stb_image.h>

#include "base/ascii.h"
#include "import/import_parts.h"

namespace spindrel::import {

namespace {

// Pictures larger than this many pixels on a side are refused before they are decoded.
constexpr int kMostDecodedSide = 8192;
// Used with kMostDecodedSide in checkSize. The product width * height may equal this but not
// exceed it, so 8192 x 2048 passes and 8192 x 2049 is refused.
constexpr int kMostDecodedPixels = 4096 * 4096;
// Together with kLargestSide, this bounds the sides PowerOfTwoSide picks from (8 to 256). The mip
// loop in ConvertMaterials also stops before a side would fall below it.
constexpr int kSmallestSide = 8;
constexpr int kLargestSide = 256;
// Counts the full-size level too, so a MAT holds at most this many pictures.
constexpr std::size_t kMostLevels = 4;

// Channels are kept as doubles so averaging and tinting keep their fractions until Channel rounds
// them for the palette search.
struct TRgbImage {
    int width = 0;
    int height = 0;
    std::vector<double> rgb; // 0..255 per channel, sRGB
};

// Takes a 0..255 sRGB value and returns linear light in 0..1, so the base colour factor multiplies
// light rather than encoded values.
double ToLinear(double srgb) {
    const double c = srgb / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Clamps first, so a tinted value above one saturates at 255. The result is 0..255 but not yet
// rounded; Channel does that.
double ToSrgb(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    return 255.0 * (c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

// The side a picture's side becomes: the nearest power of two (by ratio), within the sizes
// the game takes.
int PowerOfTwoSide(int side) {
    // Starts at the smallest side, and the strict comparison keeps the smaller of two equally near
    // powers. For example, 48 becomes 64 because log2(48/64) is about -0.42 against 0.58 for 32.
    // Anything past 256 becomes 256, and 1 becomes 8.
    int best = kSmallestSide;
    for (int p = kSmallestSide; p <= kLargestSide; p *= 2) {
        if (std::fabs(std::log2(static_cast<double>(side) / p)) <
            std::fabs(std::log2(static_cast<double>(side) / best))) {
            best = p;
        }
    }
    return best;
}

// Each target pixel the average of the source pixels its area covers (at least one), so a
// picture shrinks smoothly and grows by repeating pixels. `Source` holds width, height and rgb
// (bytes or doubles, three per pixel).
template <typename Source> TRgbImage Resampled(const Source& source, int width, int height) {
    // Starts zero-filled; every pixel is then overwritten with an average.
    TRgbImage out{width, height, std::vector<double>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0.0)};
    for (int y = 0; y < height; ++y) {
        // The source rows [y0, y1) that target row y covers. Halving 512 to 256 gives rows 2y and
        // 2y+1. Doubling 4 to 8 gives y1 == y0 for odd y, so the max keeps one row and pixels
        // repeat.
        const int y0 = static_cast<int>(static_cast<long long>(y) * source.height / height);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * source.height / height));
        for (int x = 0; x < width; ++x) {
            // The same split by columns; 64-bit products keep x * source.width from overflowing
            // for large pictures.
            const int x0 = static_cast<int>(static_cast<long long>(x) * source.width / width);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * source.width / width));
            double sum[3] = {0.0, 0.0, 0.0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::size_t at = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(source.width) + static_cast<std::size_t>(sx)) * 3;
                    for (std::size_t c = 0; c < 3; ++c) {
                        sum[c] += source.rgb[at + c];
                    }
                }
            }
            // Never zero, because each span holds at least one row and one column.
            const double n = static_cast<double>((y1 - y0) * (x1 - x0));
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
            for (std::size_t c = 0; c < 3; ++c) {
                out.rgb[at + c] = sum[c] / n;
            }
        }
    }
    return out;
}

// Nearest palette entry by squared distance with the weights 2, 4, 3 (the eye tells greens
// apart best); of equal ones the lowest index. Remembers what it found per colour.
class TNearest {
public:
    // Only a reference is kept, so the palette must outlive this object. Of reads 256 entries of
    // three channels, so it must hold at least 768 values.
    explicit TNearest(const TPalette& palette) : palette_(palette) {}

    std::uint8_t Of(int r, int g, int b) {
        // Each channel is 0..255 (Channel clamps), so packing into 8-bit fields gives each colour
        // its own key.
        const std::uint32_t key = (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
        const auto found = cache_.find(key);
        if (found != cache_.end()) {
            return found->second;
        }
        int best = 0;
        // A negative value means nothing chosen yet, so entry 0 is always taken first. Later
        // entries replace it only when strictly nearer, which keeps the lowest index among equals.
        long bestDistance = -1;
        for (int i = 0; i < 256; ++i) {
            const std::size_t at = static_cast<std::size_t>(i) * 3;
            const long dr = r - palette_[at];
            const long dg = g - palette_[at + 1];
            const long db = b - palette_[at + 2];
            // For example, being off by 10 in red costs 200 but by 10 in green costs 400, so green
            // mismatches weigh twice as much.
            const long distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        // The cache holds one entry per distinct colour asked for, and it lives as long as the
        // TNearest.
        cache_.emplace(key, static_cast<std::uint8_t>(best));
        return static_cast<std::uint8_t>(best);
    }
    const TPalette& palette() const { return palette_; }

private:
    const TPalette& palette_;
    std::unordered_map<std::uint32_t, std::uint8_t> cache_;
};

// Rounds to the nearest whole value after clamping, because dithered errors can push working
// values below 0 or above 255.
int Channel(double value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0)));
}

// Pixels are visited row by row. With dither, each pixel's error is spread with Floyd–Steinberg
// weights to neighbours not yet visited, which is why the visiting order matters.
TMATLevel Quantised(const TRgbImage& image, TNearest& nearest, bool dither) {
    TMATLevel level{image.width, image.height, {}};
    level.Pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    // A copy, so the diffused errors change only this level and not the image that later levels
    // are resampled from.
    std::vector<double> work = image.rgb;
    const auto add = [&](int x, int y, const double error[3], double share) {
        // Errors falling past the right, left or bottom edge are dropped. y is never negative
        // here, since errors only go to the same or the next row.
        if (x < 0 || x >= image.width || y >= image.height) {
            return;
        }
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
        for (std::size_t c = 0; c < 3; ++c) {
            work[at + c] += error[c] * share;
        }
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t pixel = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
            const std::size_t at = pixel * 3;
            const std::uint8_t index = nearest.Of(Channel(work[at]), Channel(work[at + 1]), Channel(work[at + 2]));
            level.Pixels[pixel] = index;
            if (dither) {
                const std::size_t entry = std::size_t{index} * 3;
                // Measured from the unclamped working value, so any overshoot that Channel clipped
                // is passed on to the neighbours.
                const double error[3] = {work[at] - nearest.palette()[entry],
                                         work[at + 1] - nearest.palette()[entry + 1],
                                         work[at + 2] - nearest.palette()[entry + 2]};
                add(x + 1, y, error, 7.0 / 16.0);
                add(x - 1, y + 1, error, 3.0 / 16.0);
                add(x, y + 1, error, 5.0 / 16.0);
                add(x + 1, y + 1, error, 1.0 / 16.0);
            }
        }
    }
    return level;
}

#ifdef _WIN32
// PNG stores chunk lengths and header fields most significant byte first.
std::uint32_t BigEndian32(const unsigned char* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

struct TPngShape {
    long long width = 0;
    long long height = 0;
    // An upper bound, used as the fixed output size for the bounded inflate.
    long long rawBytes = 0; // the most the image data may unpack to
};

// The size from the header chunk, and the bytes its rows take unpacked (one filter byte a
// row; an interlaced picture's seven passes take at most twice that and a few rows more).
TPngShape PngShape(const unsigned char* bytes, std::size_t length) {
    TPngShape shape;
    // 33 bytes is the signature plus a full header chunk (length, type, 13 data bytes, CRC). On
    // failure the zero shape makes checkSize refuse the picture.
    if (length < 33 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        return shape;
    }
    shape.width = BigEndian32(bytes + 16);
    shape.height = BigEndian32(bytes + 20);
    const long long depth = bytes[24];
    const int colour = bytes[25];
    // Samples per pixel by colour type: 3 for type 2, 2 for type 4, 4 for type 6, otherwise 1
    // (grey or palette).
    const long long channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    // For example, 100 pixels of 8-bit RGB take (2400 + 7) / 8 + 1 = 301 bytes, including the
    // filter byte.
    const long long rowBytes = (shape.width * channels * depth + 7) / 8 + 1;
    shape.rawBytes = rowBytes * shape.height;
    // The interlace flag. For example, 100 interlaced rows of 301 bytes allow 60200 + 700 + 64 =
    // 60964 bytes instead of 30100.
    if (bytes[28] != 0) {
        shape.rawBytes = shape.rawBytes * 2 + 7 * shape.height + 64;
    }
    return shape;
}

// Whether the IDAT chunks' zlib stream unpacks into shape.rawBytes (the sizes were checked
// before, so the buffer is bounded by the picture's pixels).
bool PngInflatesWithin(const unsigned char* bytes, std::size_t length, const TPngShape& shape) {
    std::vector<char> stream;
    std::size_t at = 8;
    // Walks the chunks after the signature; each has 12 bytes of length, type and CRC around its
    // data. A length running past the end rejects the file instead of reading beyond it.
    while (length - at >= 12) {
        const std::size_t size = BigEndian32(bytes + at);
        if (size > length - at - 12) {
            return false;
        }
        if (std::memcmp(bytes + at + 4, "IDAT", 4) == 0) {
            stream.insert(stream.end(), bytes + at + 8, bytes + at + 8 + size);
        }
        at += size + 12;
    }
    // stb takes int sizes, so both the stream and the output must fit in an int, and an empty
    // shape is rejected.
    if (stream.empty() || stream.size() > static_cast<std::size_t>(INT32_MAX) ||
        shape.rawBytes < 1 || shape.rawBytes > INT32_MAX) {
        return false;
    }
    // The fixed buffer does not grow, so decoding fails with a negative result when the data would
    // unpack to more than rawBytes.
    std::vector<char> out(static_cast<std::size_t>(shape.rawBytes));
    return stbi_zlib_decode_buffer(out.data(), static_cast<int>(out.size()), stream.data(),
                                   static_cast<int>(stream.size())) >= 0;
}
#endif

// A decoded picture, in stb's buffer.
struct TDecoded {
    // rgb views either the stb buffer in owner or the vector bytes. Moving a vector keeps its
    // buffer, so the view stays valid when a TDecoded is returned.
    int width = 0;
    int height = 0;
    std::span<const unsigned char> rgb;
    // Null on the libpng path; otherwise it frees stb's pixels with stbi_image_free.
    std::unique_ptr<unsigned char, void (*)(void*)> owner{nullptr, &stbi_image_free};
    std::vector<unsigned char> bytes; // or here, from libpng
};

TDecoded Decode(const tinygltf::Model& document, int textureIndex, const std::string& file,
                const std::string& part) {
    if (textureIndex < 0 || static_cast<std::size_t>(textureIndex) >= document.textures.size()) {
        Fail(file, part, "its texture " + std::to_string(textureIndex) + " is not in the file");
    }
    const int source = document.textures[static_cast<std::size_t>(textureIndex)].source;
    if (source < 0 || static_cast<std::size_t>(source) >= document.images.size()) {
        Fail(file, part, "its texture has no image in the file");
    }
    const tinygltf::Image& image = document.images[static_cast<std::size_t>(source)];
    // Names the image by index, adding its URI unless it has none or the URI is an embedded data
    // URI.
    const std::string imagePart =
        "image " + std::to_string(source) + (image.uri.empty() || image.uri.starts_with("data:") ? "" : " (" + image.uri + ")");
    // The loader keeps the encoded bytes; they are decoded here, for the images in use only.
    if (image.image.empty()) {
        Fail(file, imagePart, "the texture's picture is missing or could not be read");
    }
    if (image.image.size() > static_cast<std::size_t>(INT32_MAX)) {
        Fail(file, imagePart, "the picture is too large");
    }
    const int length = static_cast<int>(image.image.size());
    const unsigned char* bytes = image.image.data();
    // Recognised only by the eight-byte PNG signature or the JPEG start-of-image marker, not by
    // file name or MIME type.
    const bool png = length >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0;
    const bool jpeg = length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    if (!png && !jpeg) {
        Fail(file, imagePart, "the picture is neither PNG nor JPEG, the kinds glTF allows");
    }
    // Takes long long so the product cannot overflow. It runs before any pixel buffer is
    // allocated.
    const auto checkSize = [&](long long width, long long height) {
        if (width < 1 || height < 1 || width > kMostDecodedSide || height > kMostDecodedSide ||
            width * height > kMostDecodedPixels) {
            Fail(file, imagePart, "the picture is " + std::to_string(width) + " x " +
                                      std::to_string(height) +
                                      " pixels, more than the 4096 x 4096 imported");
        }
    };
#ifdef _WIN32
    // No libpng on Windows: stb decodes PNG too, once a bounded inflate has shown that the
    // picture's data unpacks to no more than its rows need (stb's own inflater would grow
    // its buffer with the stream).
    if (png) {
        // Its rawBytes bound assumes checkSize has passed, which keeps the inflate buffer within
        // the picture's size.
        const TPngShape shape = PngShape(bytes, image.image.size());
        checkSize(shape.width, shape.height);
        if (!PngInflatesWithin(bytes, image.image.size(), shape)) {
            Fail(file, imagePart, "the PNG cannot be read: its data unpacks to more than the picture");
        }
    }
#else
    if (png) {
        // libpng inflates row by row into a buffer of the stated size, so a compressed stream
        // that would unpack to far more than the picture allocates nothing more.
        png_image read{};
        read.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_memory(&read, bytes, image.image.size()) == 0) {
            Fail(file, imagePart, std::string("the PNG cannot be read: ") + read.message);
        }
        checkSize(read.width, read.height);
        // Asks for three bytes per pixel; with a row stride of 0, rows are packed, which matches
        // the size from PNG_IMAGE_SIZE.
        read.format = PNG_FORMAT_RGB;
        TDecoded out;
        out.width = static_cast<int>(read.width);
        out.height = static_cast<int>(read.height);
        out.bytes.resize(PNG_IMAGE_SIZE(read));
        if (png_image_finish_read(&read, nullptr, out.bytes.data(), 0, nullptr) == 0) {
            png_image_free(&read);
            Fail(file, imagePart, std::string("the PNG cannot be decoded: ") + read.message);
        }
        out.rgb = out.bytes;
        return out;
    }
#endif
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, so checkSize can refuse an oversized picture before stb allocates its
    // pixels.
    if (stbi_info_from_memory(bytes, length, &width, &height, &channels) == 0) {
        Fail(file, imagePart, png ? "the PNG cannot be read" : "the JPEG cannot be read");
    }
    checkSize(width, height);
    // Requesting 3 components makes stb return packed RGB whatever the source has; channels still
    // receives the source count.
    unsigned char* pixels = stbi_load_from_memory(bytes, length, &width, &height, &channels, 3);
    if (pixels == nullptr) {
        Fail(file, imagePart, std::string("the picture cannot be decoded: ") + stbi_failure_reason());
    }
    TDecoded out;
    out.width = width;
    out.height = height;
    out.owner.reset(pixels);
    out.rgb = {pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3};
    return out;
}

// Only ASCII letters change; other bytes stay as they are.
std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Drops a trailing ".mat" in any case, but only if something is left: "Rock.MAT" becomes "Rock",
// while ".mat" stays.
std::string MatStem(const std::string& name) {
    std::string stem = name;
    const std::string upper = UpperCaseAscii(stem);
    if (upper.size() > 4 && upper.ends_with(".MAT")) {
        stem.resize(stem.size() - 4);
    }
    return stem;
}

} // namespace

void ConvertMaterials(const tinygltf::Model& document, const TScene& scene,
                      const TImportOptions& options, const std::string& file, TImported& out) {
    // One finder serves every material, so colours already matched stay cached across textures.
    TNearest nearest(options.palette);
    // Holds the stems handed out so far, so UniqueName can keep every MAT file name distinct.
    std::set<std::string> taken;
    // The first level's size per MAT slot. Colour MATs keep {0, 0}, so faces drawn with them get
    // texture coordinates of zero.
    std::vector<std::pair<int, int>> sizes(out.model->Mats.size(), {0, 0});
    for (const auto& [gltfIndex, matIndex] : scene.materialIndex) {
        const tinygltf::Material* material =
            gltfIndex >= 0 ? &document.materials[static_cast<std::size_t>(gltfIndex)] : nullptr;
        const std::string part = gltfIndex >= 0 ? "material " + std::to_string(gltfIndex) +
                                                      (material->name.empty() ? "" : " (" + material->name + ")")
                                                : "the default material";
        const std::string wanted = material != nullptr && !material->name.empty() ? MatStem(material->name)
                                   : gltfIndex >= 0                               ? "mat" + std::to_string(gltfIndex)
                                                                                  : "default";
        // The wanted name passes through StorableName and UniqueName with a length of 8, and is
        // lowercased before ".mat" is added.
        const std::string stem = LowerCase(UniqueName(StorableName(wanted, 8, "MAT"), 8, taken));
        TImportedMat mat;
        mat.fileName = stem + ".mat";
        // White by default; a factor without exactly four values is ignored. The fourth value is
        // never used.
        std::vector<double> factor{1.0, 1.0, 1.0, 1.0};
        if (material != nullptr && material->pbrMetallicRoughness.baseColorFactor.size() == 4) {
            factor = material->pbrMetallicRoughness.baseColorFactor;
        }
        // Only a non-empty mode other than "OPAQUE" is warned about; every MAT is written opaque.
        if (material != nullptr && material->alphaMode != "OPAQUE" && !material->alphaMode.empty()) {
            out.warnings.push_back(part + ": transparency is not kept");
        }
        const int texture = material != nullptr ? material->pbrMetallicRoughness.baseColorTexture.index : -1;
        if (texture >= 0) {
            const TDecoded image = Decode(document, texture, file, part);
            TRgbImage level = Resampled(image, PowerOfTwoSide(image.width), PowerOfTwoSide(image.height));
            // The tint is applied after resampling and skipped for white. For example, 128 with
            // factor 0.5 becomes linear 0.216, halved to 0.108, which is about 92 back in sRGB.
            if (factor[0] != 1.0 || factor[1] != 1.0 || factor[2] != 1.0) {
                for (std::size_t i = 0; i < level.rgb.size(); ++i) {
                    level.rgb[i] = ToSrgb(ToLinear(level.rgb[i]) * factor[i % 3]);
                }
            }
            if (level.width != image.width || level.height != image.height) {
                out.warnings.push_back(part + ": its " + std::to_string(image.width) + " x " +
                                       std::to_string(image.height) + " picture is scaled to " +
                                       std::to_string(level.width) + " x " + std::to_string(level.height));
            }
            std::vector<TMATLevel> levels;
            // The full-size level first. Each further level halves the unrounded previous level,
            // not the quantised one. For example, 64 x 16 gives 64 x 16 and 32 x 8, then stops,
            // because 4 would be below 8.
            levels.push_back(Quantised(level, nearest, options.dither));
            while (levels.size() < kMostLevels && level.width / 2 >= kSmallestSide &&
                   level.height / 2 >= kSmallestSide) {
                level = Resampled(level, level.width / 2, level.height / 2);
                levels.push_back(Quantised(level, nearest, options.dither));
            }
            // The first level's size is what the texture coordinates are scaled by below.
            sizes[static_cast<std::size_t>(matIndex)] = {levels.front().Width, levels.front().Height};
            mat.bytes = TextureMATBytes(levels);
        } else {
            // The factor is linear, so it is converted to sRGB and rounded before the palette
            // search; white (1, 1, 1) searches for 255, 255, 255.
            mat.bytes = ColorMATBytes(nearest.Of(Channel(ToSrgb(factor[0])), Channel(ToSrgb(factor[1])),
                                                 Channel(ToSrgb(factor[2]))));
        }
        // Writes the name into the slot the scene assigned to this material.
        out.model->Mats[static_cast<std::size_t>(matIndex)] = mat.fileName;
        out.mats.push_back(std::move(mat));
    }
    // Texture vertices in texels of the MAT they are drawn with.
    for (T3DOMesh* mesh : out.model->Meshes()) {
        for (T3DOFace* face : mesh->faces()) {
            // face->Material indexes the same MAT slots as sizes, so a face on a colour MAT scales
            // by zero.
            const auto [width, height] = sizes[static_cast<std::size_t>(face->Material)];
            for (TTXVertex* tx : face->TXVertices()) {
                tx->u = static_cast<float>(static_cast<double>(tx->u) * width);
                tx->v = static_cast<float>(static_cast<double>(tx->v) * height);
                // Checked after scaling, so an infinite or NaN coordinate, or one that overflows a
                // float once multiplied, stops the import.
                if (!std::isfinite(tx->u) || !std::isfinite(tx->v)) {
                    Fail(file, "mesh " + mesh->name, "a texture coordinate is not a finite number");
                }
            }
        }
    }
}

} // namespace spindrel::import
