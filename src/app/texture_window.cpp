/*
 * Loads a MAT's first image as RGB through a palette and shows it, or the palette itself, enlarged
 * in a label. ShowTexture and ShowPalette build an RGB buffer, ToImage packs it into a QImage, and
 * SetPicture scales it by a whole step and resizes the window. texturePath_ records which of the
 * two is shown, so Recolour can redraw it with the palette current at that moment.
 */
#include "app/texture_window.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

#include "base/exceptions.h"
#include "files/open_file.h"
#include "files/path_names.h"
#include "texture/mat.h"
#include "texture/mat_rgb.h"
#include "texture/palette.h"

namespace spindrel {

namespace {

// Small textures are enlarged by whole steps to about this size, pixels kept sharp.
constexpr int kShownSize = 384;

// Copies row by row because a QImage scanline is padded to 4 bytes: a width of 5 gives 15 bytes
// per row against a 16-byte scanline. `rgb` must hold width*height*3 bytes.
QImage ToImage(int width, int height, const std::vector<std::uint8_t>& rgb) {
    QImage image(width, height, QImage::Format_RGB888);
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        std::copy_n(rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes),
                    rowBytes, image.scanLine(y));
    }
    return image;
}

} // namespace

TTexturePicture LoadTexturePicture(const std::string& path, const TPalette& palette) {
    TMAT mat(OpenFileRead(path));
    const std::string size = std::to_string(mat.Info.Width) + "x" + std::to_string(mat.Info.Height);
    if (mat.Info.Width == 0 || mat.Info.Height == 0) {
        throw Exception("The image of " + path + " is empty (" + size + ")");
    }
    // Rejects a header size larger than the file before any pixels are read.
    if (!mat.SizeWithinFile()) {
        throw Exception("The image of " + path + " (" + size + ") is more than the file holds");
    }
    return {mat.Info.Width, mat.Info.Height, LoadMATAsRGB(mat, palette)};
}

TTextureWindow::TTextureWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    view_ = new QLabel(this);
    view_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
}

void TTextureWindow::SetPicture(QImage picture, const QString& title) {
    picture_ = std::move(picture);
    const int longest = std::max(picture_.width(), picture_.height());
    // Trace: a 64x32 picture has longest 64, so the step is 384/64 = 6 and it shows at 384x192. A
    // side over 384 gives 0, clamped to 1 (unscaled). The inner max avoids dividing by zero for an
    // empty image.
    const int step = std::max(1, kShownSize / std::max(1, longest));
    // FastTransformation repeats pixels instead of blending them, which keeps them sharp.
    view_->setPixmap(QPixmap::fromImage(picture_.scaled(picture_.width() * step,
                                                        picture_.height() * step,
                                                        Qt::IgnoreAspectRatio,
                                                        Qt::FastTransformation)));
    setWindowTitle(title);
    adjustSize();
}

void TTextureWindow::ShowTexture(const std::string& path) {
    // Loads before touching texturePath_, so a throw leaves both the path and the picture as they
    // were.
    const TTexturePicture texture = LoadTexturePicture(path, CurrentPalette);
    texturePath_ = path;
    SetPicture(ToImage(texture.width, texture.height, texture.rgb),
               QString::fromStdString(ExtractFileName(path)) +
                   QStringLiteral(" (%1x%2)").arg(texture.width).arg(texture.height));
}

void TTextureWindow::ShowPalette() {
    texturePath_.clear();
    // The palette's bytes are taken as they stand, three per entry, and become 16 rows of 16
    // pixels.
    std::vector<std::uint8_t> rgb(CurrentPalette.begin(), CurrentPalette.end());
    SetPicture(ToImage(16, 16, rgb), QStringLiteral("Palette"));
}

void TTextureWindow::Recolour() {
    if (texturePath_.empty()) {
        ShowPalette();
    } else {
        ShowTexture(texturePath_);
    }
}

} // namespace spindrel
