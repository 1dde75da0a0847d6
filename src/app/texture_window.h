#pragma once
// TTextureWindow: shows a MAT texture (its first image) or a palette's 256 colours, for a
// texture or palette opened alone (a double-click in a file manager, a drop on the viewer).
// The texture is coloured through CurrentPalette, as the model's textures are, and again
// whenever Recolour is called after the palette changes.

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "texture/palette.h"

class QLabel;

namespace spindrel {

// The picture of a MAT's first image through `palette`: width x height pixels of red,
// green, blue. Throws Exception when the file cannot be opened or is not a MAT, "The image
// of <path> is empty" for a 0-sized one, and "The image of <path> (<w>x<h>) is more than
// the file holds" for sizes a hostile header states. `path` is a disk or container path.
struct TTexturePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};
TTexturePicture LoadTexturePicture(const std::string& path, const TPalette& palette);

class TTextureWindow : public QWidget {
    Q_OBJECT
public:
    explicit TTextureWindow(QWidget* parent = nullptr);

    // Shows the texture at `path` (raises what LoadTexturePicture raises; the window then
    // keeps what it showed).
    void ShowTexture(const std::string& path);
    // Shows CurrentPalette as 16 x 16 swatches, entry 0 at the top left.
    void ShowPalette();
    // Draws what is shown again with CurrentPalette.
    void Recolour();

    // What is shown, for the tests: the picture before it is enlarged.
    const QImage& Picture() const { return picture_; }

private:
    void SetPicture(QImage picture, const QString& title);

    QLabel* view_ = nullptr;
    QImage picture_;
    std::string texturePath_; // empty while the palette is shown
};

} // namespace spindrel
