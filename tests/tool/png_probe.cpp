// Checks a PNG that a command wrote: its size and the colours of chosen pixels.
//
//   png_probe FILE WIDTHxHEIGHT [X,Y=RRGGBB | X,Y!=RRGGBB | distinct>=N]...
//
// Exits 0 when every check holds, 1 after a line for each one that fails, 2 for a wrong
// command line.

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

// Windows builds have no libpng: stb's reader (built with tinygltf there) reads instead.
#ifdef _WIN32
#include <stb_image.h>
#else
#include <png.h>
#endif

namespace {

// A decoded picture as tightly packed 8-bit RGB, three bytes per pixel, rows top to bottom,
// whichever reader filled it.
struct TPicture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgb;

    // Pixel (x, y) starts at byte (y*width + x)*3: in a 4-wide picture, (1, 2) starts at byte 27.
    // Nothing is bounds-checked here, so callers keep x < width and y < height.
    unsigned long At(unsigned x, unsigned y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return (static_cast<unsigned long>(rgb[i]) << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
    }
};

#ifdef _WIN32
bool Read(const char* path, TPicture& picture) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 3 channels has stb return RGB whatever the file holds; `channels` receives the
    // file's own count and is not used.
    unsigned char* const pixels = stbi_load(path, &width, &height, &channels, 3);
    if (pixels == nullptr) {
        std::printf("%s: %s\n", path, stbi_failure_reason());
        return false;
    }
    picture.width = static_cast<unsigned>(width);
    picture.height = static_cast<unsigned>(height);
    picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(width) *
                                            static_cast<std::size_t>(height) * 3);
    stbi_image_free(pixels);
    return true;
}
#else
bool Read(const char* path, TPicture& picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path) == 0) {
        std::printf("%s: %s\n", path, image.message);
        return false;
    }
    // The format is set after the header is read and before PNG_IMAGE_SIZE, which sizes the buffer
    // from it: width*height*3 bytes for RGB.
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // Row stride 0 means rows packed one after another, which is the layout At expects.
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        std::printf("%s: %s\n", path, image.message);
        return false;
    }
    return true;
}
#endif

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: png_probe FILE WIDTHxHEIGHT [X,Y=RRGGBB]...\n");
        return 2;
    }
    TPicture picture;
    if (!Read(argv[1], picture)) {
        return 1;
    }
    int failures = 0;
    unsigned width = 0;
    unsigned height = 0;
    // A bad size argument exits 2, but only after the file was read, so an unreadable file exits 1
    // first.
    if (std::sscanf(argv[2], "%ux%u", &width, &height) != 2) {
        return 2;
    }
    // A size mismatch ends the run at once, before any pixel check, so At never reads past the
    // picture.
    if (picture.width != width || picture.height != height) {
        std::printf("size %ux%u, expected %ux%u\n", picture.width, picture.height, width, height);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        unsigned x = 0;
        unsigned y = 0;
        unsigned long colour = 0;
        unsigned distinct = 0;
        char op[3] = {0, 0, 0};
        // distinct>=N counts different colours over the whole picture; distinct>=2 fails on a
        // picture of one colour.
        if (std::sscanf(argv[i], "distinct>=%u", &distinct) == 1) {
            std::set<unsigned long> colours;
            for (unsigned py = 0; py < height; ++py) {
                for (unsigned px = 0; px < width; ++px) {
                    colours.insert(picture.At(px, py));
                }
            }
            if (colours.size() < distinct) {
                std::printf("%zu distinct colours, expected at least %u\n", colours.size(),
                            distinct);
                ++failures;
            }
        } else if (std::sscanf(argv[i], "%u,%u%2[!=]%lx", &x, &y, op, &colour) == 4 && x < width &&
                   y < height) {
            const bool equal = picture.At(x, y) == colour;
            // The pixel must equal the colour exactly when the operator is "="; any other operator
            // the scan accepted asks for inequality.
            if (equal != (std::strcmp(op, "=") == 0)) {
                std::printf("pixel %u,%u is %06lx: %s\n", x, y, picture.At(x, y), argv[i]);
                ++failures;
            }
        } else {
            // An unreadable check stops the run with 2, even when earlier checks have already
            // failed.
            std::fprintf(stderr, "png_probe: not a check: %s\n", argv[i]);
            return 2;
        }
    }
    return failures == 0 ? 0 : 1;
}
