// Drawing thumbnails: models through a scene on the headless host, textures and palettes
// as pixels, archives as a sheet of their first models.

#include "gallery/thumbnail.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/exceptions.h"
#include "base/log_collector.h"
#include "files/disk_file.h"
#include "files/game_files.h"
#include "inspect/check_plan.h"
#include "render/egl/egl_host.h"
#include "render/gl_entry_points.h"
#include "render/ogl_renderer.h"
#include "scene/scene.h"
#include "texture/mat.h"
#include "texture/mat_rgb.h"
#include "texture/palette.h"

namespace spindrel {

namespace {

// Small thumbnails are drawn at twice their size and averaged down, for smooth edges.
int Supersample(int size) {
    return size <= 512 ? 2 : 1;
}

std::size_t PixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Which pixels the model covers: the depth buffer, read back bottom row first, is below the
// far plane there. Turned top row first like the host's colour picture.
std::vector<bool> CoveredPixels(TEGLHost& host) {
    using TReadPixels = void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    const auto readPixels = reinterpret_cast<TReadPixels>(host.GetProcAddress("glReadPixels"));
    if (readPixels == nullptr) {
        throw Exception("Couldn't read the picture back from OpenGL");
    }
    const int w = host.Width();
    const int h = host.Height();
    std::vector<float> depth(PixelCount(w, h), 1.0f);
    readPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    std::vector<bool> covered(depth.size());
    const auto width = static_cast<std::size_t>(w);
    const auto height = static_cast<std::size_t>(h);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            covered[y * width + x] = depth[(height - 1 - y) * width + x] < 1.0f;
        }
    }
    return covered;
}

// The model at `path` drawn to fill the host's picture, uncovered pixels transparent.
// Throws when the model cannot be read, is not a model, or covers no pixel.
TThumbnail DrawModel(TEGLHost& host, const std::string& path) {
    TScene scene;
    scene.LoadModel(path);
    // The reader takes any text for a model with nothing in it; a thumbnail of nothing
    // would pass a foreign file off as an empty model.
    if (!scene.Model()->FoundSections()) {
        throw Exception(path + ": not a 3DO model (no 3DO sections)");
    }
    TOGLRenderer renderer(host);
    renderer.SetViewPort(0, 0, host.Width(), host.Height());
    scene.LoadTextures(renderer);
    // Placed again as after a load; a hierarchy that cannot be placed is drawn as far as it
    // was placed, as `render` does (the warning goes nowhere: see DrawThumbnail).
    scene.PoseOrWarn(nullptr, 0);
    scene.LookAt(renderer, kThumbnailView);
    scene.Draw(renderer);
    const std::vector<std::uint8_t> rgb = host.ReadPixels();
    const std::vector<bool> covered = CoveredPixels(host);

    TThumbnail picture{host.Width(), host.Height(), {}};
    picture.rgba.resize(covered.size() * 4);
    bool any = false;
    for (std::size_t i = 0; i < covered.size(); ++i) {
        std::copy_n(rgb.begin() + static_cast<std::ptrdiff_t>(i * 3), 3,
                    picture.rgba.begin() + static_cast<std::ptrdiff_t>(i * 4));
        picture.rgba[i * 4 + 3] = covered[i] ? 255 : 0;
        any = any || covered[i];
    }
    if (!any) {
        throw Exception(path + " has nothing to draw");
    }
    return picture;
}

TThumbnail DrawMat(const std::string& path, int size) {
    TMAT mat(TDiskFile::CreateRead(path));
    const std::string dimensions =
        std::to_string(mat.Info.Width) + "x" + std::to_string(mat.Info.Height);
    if (mat.Info.Width == 0 || mat.Info.Height == 0) {
        throw Exception("The image of " + path + " is empty (" + dimensions + ")");
    }
    if (!mat.SizeWithinFile()) {
        throw Exception("The image of " + path + " (" + dimensions + ") is more than the file holds");
    }
    const std::vector<std::uint8_t> rgb = LoadMATAsRGB(mat, CurrentPalette);
    TThumbnail picture{mat.Info.Width, mat.Info.Height, {}};
    picture.rgba.resize(PixelCount(picture.width, picture.height) * 4, 255);
    for (std::size_t i = 0; i < PixelCount(picture.width, picture.height); ++i) {
        std::copy_n(rgb.begin() + static_cast<std::ptrdiff_t>(i * 3), 3,
                    picture.rgba.begin() + static_cast<std::ptrdiff_t>(i * 4));
    }
    return FitThumbnail(picture, size);
}

TThumbnail DrawPalette(const std::string& path, int size) {
    TPalette palette = DefaultPalette;
    if (!LoadCMPPalette(path, palette)) {
        throw Exception("Cannot open " + path);
    }
    RemapPaletteFromCMP(path, palette);
    TThumbnail swatches{16, 16, std::vector<std::uint8_t>(std::size_t{16} * 16 * 4, 255)};
    for (std::size_t i = 0; i < 256; ++i) {
        std::copy_n(palette.begin() + static_cast<std::ptrdiff_t>(i * 3), 3,
                    swatches.rgba.begin() + static_cast<std::ptrdiff_t>(i * 4));
    }
    return FitThumbnail(swatches, size);
}

// Copies `cell` into `sheet` with its top left corner at (left, top); both fit.
void Place(const TThumbnail& cell, TThumbnail& sheet, int left, int top) {
    const auto rowBytes = static_cast<std::size_t>(cell.width) * 4;
    for (int y = 0; y < cell.height; ++y) {
        const std::size_t from = static_cast<std::size_t>(y) * rowBytes;
        const std::size_t to =
            (PixelCount(sheet.width, top + y) + static_cast<std::size_t>(left)) * 4;
        std::copy_n(cell.rgba.begin() + static_cast<std::ptrdiff_t>(from), rowBytes,
                    sheet.rgba.begin() + static_cast<std::ptrdiff_t>(to));
    }
}

TThumbnail DrawArchive(const std::string& path, int size) {
    std::vector<std::string> models;
    for (const TCheckItem& item : PlanCheck({path})) {
        if (item.check && item.kind == TFileKind::Model) {
            models.push_back(item.path);
            if (models.size() == 4) {
                break;
            }
        }
    }
    if (models.empty()) {
        throw Exception("No models found in " + path);
    }
    // The models' textures are looked up in the game's archive: for a thumbnail that is the
    // archive itself.
    JKGOB = path;
    // One model fills the picture; more share it two by two.
    const int cell = models.size() == 1 ? size : std::max(1, size / 2);
    const int scale = Supersample(cell);
    TEGLHost host(cell * scale, cell * scale);
    TThumbnail sheet{models.size() == 1 ? cell : cell * 2,
                     models.size() <= 2 ? cell : cell * 2, {}};
    sheet.rgba.resize(PixelCount(sheet.width, sheet.height) * 4, 0);
    bool any = false;
    for (std::size_t i = 0; i < models.size(); ++i) {
        try {
            const TThumbnail drawn = FitThumbnail(DrawModel(host, models[i]), cell);
            Place(drawn, sheet, static_cast<int>(i % 2) * cell, static_cast<int>(i / 2) * cell);
            any = true;
        } catch (const Exception&) {
            // A model that cannot be drawn leaves its place empty.
        }
    }
    if (!any) {
        throw Exception("None of the first models of " + path + " can be drawn");
    }
    return sheet;
}

} // namespace

TThumbnail DrawThumbnail(const std::string& path, int size) {
    if (size < 1 || size > kLargestThumbnailSize) {
        throw Exception("A thumbnail is 1 to " + std::to_string(kLargestThumbnailSize) +
                        " pixels, not " + std::to_string(size));
    }
    // What the readers log about a bad file is not the file manager's business.
    TLogCollector quiet;
    switch (KindOfName(path)) {
    case TFileKind::Model: {
        const int scale = Supersample(size);
        TEGLHost host(size * scale, size * scale);
        return FitThumbnail(DrawModel(host, path), size);
    }
    case TFileKind::Material:
        return DrawMat(path, size);
    case TFileKind::Palette:
        return DrawPalette(path, size);
    case TFileKind::Archive:
        return DrawArchive(path, size);
    default:
        throw Exception("No thumbnail for " + path +
                        ": only models, textures, palettes and archives have one");
    }
}

TThumbnail FitThumbnail(const TThumbnail& picture, int size) {
    const int longest = std::max(picture.width, picture.height);
    if (longest == size || longest < 1) {
        return picture;
    }
    const double scale = static_cast<double>(size) / longest;
    TThumbnail fitted;
    fitted.width = std::clamp(static_cast<int>(std::lround(picture.width * scale)), 1, size);
    fitted.height = std::clamp(static_cast<int>(std::lround(picture.height * scale)), 1, size);
    fitted.rgba.resize(PixelCount(fitted.width, fitted.height) * 4);
    const auto sw = static_cast<std::size_t>(picture.width);
    const auto sh = static_cast<std::size_t>(picture.height);
    const auto dw = static_cast<std::size_t>(fitted.width);
    const auto dh = static_cast<std::size_t>(fitted.height);
    for (std::size_t y = 0; y < dh; ++y) {
        // The source rows and columns that fall on this pixel: at least one.
        const std::size_t y0 = y * sh / dh;
        const std::size_t y1 = std::max(y0 + 1, (y + 1) * sh / dh);
        for (std::size_t x = 0; x < dw; ++x) {
            const std::size_t x0 = x * sw / dw;
            const std::size_t x1 = std::max(x0 + 1, (x + 1) * sw / dw);
            // Colours weighted by alpha, so transparent pixels do not darken an edge.
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (std::size_t sy = y0; sy < y1; ++sy) {
                for (std::size_t sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = &picture.rgba[(sy * sw + sx) * 4];
                    for (std::size_t c = 0; c < 3; ++c) {
                        sum[c] += std::uint64_t{p[c]} * p[3];
                    }
                    sum[3] += p[3];
                }
            }
            const std::uint64_t count = (y1 - y0) * (x1 - x0);
            std::uint8_t* q = &fitted.rgba[(y * dw + x) * 4];
            for (std::size_t c = 0; c < 3; ++c) {
                q[c] = static_cast<std::uint8_t>(sum[3] == 0 ? 0 : (sum[c] + sum[3] / 2) / sum[3]);
            }
            q[3] = static_cast<std::uint8_t>((sum[3] + count / 2) / count);
        }
    }
    return fitted;
}

} // namespace spindrel
