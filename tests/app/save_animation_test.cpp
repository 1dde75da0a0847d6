// File > Save animation...: every frame of the current animation, as a GIF or PNG pictures.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "anim/key_file.h"
#include "app/viewer_look.h"
#include "main_window_fixture.h"
#include "render/look.h"
#include "support/gif_reader.h"
#include "texture/gif_file.h"

namespace spindrel::test {
namespace {

// Adds nothing to PlainLookTest. The tests use its window (form), its temporary folder (dir) and
// its dialogs object. That object's queued colours, texts and files answer the window's requests,
// and its boxes, prompts and asked lists record what the window showed or asked.
class SaveAnimation : public PlainLookTest {};

TEST_F(SaveAnimation, WritesEveryFrameAsAGIFOrPNGPicturesWithTheViewsLook) {
    Show({QString::fromStdString(Samples("demo/3do/robot.3do")),
          QString::fromStdString(Samples("demo/3do/key/walk.key"))});
    // A reference into the window's current animation. It is read again after saving, so the
    // window must stay alive while it is used.
    const TKeyFile& walk = *form->CurrentKey();
    ASSERT_GT(walk.nframes, 2);
    form->BNStopClick();
    // Frame 3 is posed while stopped and its vertices are kept. After the save, the same frame
    // must give the same vertices, so the export cannot leave the model on another frame.
    form->SBFrame->setValue(3);
    const std::vector<double> posed = PlacedVertices(*form->Model());
    // The queued colour answers the Background command's colour dialog, so every saved frame has a
    // known background to test.
    dialogs.colours.push_back(QColor(0, 0, 160));
    form->Background1->trigger();
    // Playing when the save starts, so the test can check that the timer runs again afterwards.
    form->BNPlayClick();

    // The size is asked as for a picture; the name ends in .gif.
    const std::string gif = dir.File("walk.gif");
    // Answers are queued in the order the command asks: first the size text, then the file name.
    dialogs.texts.push_back(QStringLiteral("160x120"));
    dialogs.files.push_back({QString::fromStdString(gif)});
    form->SaveAnimation1->trigger();
    // The message is built only when the assertion fails, and then boxes is not empty, so index 0
    // exists.
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].text.toStdString();
    ASSERT_EQ(dialogs.prompts.size(), 1U);
    EXPECT_EQ(dialogs.prompts[0].first, QStringLiteral("Picture size (width x height):"));
    ASSERT_EQ(dialogs.asked.size(), 1U);
    EXPECT_TRUE(dialogs.asked[0].fileName.endsWith(QStringLiteral("walk.gif")));
    EXPECT_TRUE(form->Timer->isActive()); // playing again

    const TGifReader read(gif);
    ASSERT_NE(read.gif, nullptr);
    EXPECT_EQ(read.gif->SWidth, 160);
    EXPECT_EQ(read.gif->SHeight, 120);
    // One GIF image per key frame.
    ASSERT_EQ(read.gif->ImageCount, walk.nframes);
    GraphicsControlBlock control{};
    // Only the first image's delay is checked, against the rate of the key, through
    // GIFDelayForFPS.
    ASSERT_EQ(DGifSavedExtensionToGCB(read.gif, 0, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, GIFDelayForFPS(walk.fps));
    // The robot walks in the pictures, on the chosen background.
    EXPECT_NE(read.Raster(0), read.Raster(walk.nframes / 2));
    // A corner pixel is background, read as packed RGB: 0x0000a0 is the red 0, green 0, blue 160
    // queued above.
    EXPECT_EQ(read.At(0, 1, 1), 0x0000a0U);
    // The view shows the frame it showed.
    form->BNStopClick();
    form->SBFrame->setValue(3);
    EXPECT_EQ(PlacedVertices(*form->Model()), posed);

    // Any other name is a folder of numbered PNG pictures.
    const std::string folder = dir.File("walk frames");
    // Called directly, with no dialogs. The name lacks .gif, so it is written as a folder at 80 x
    // 60.
    form->SaveAnimation(folder, 80, 60);
    for (int frame = 0; frame < walk.nframes; ++frame) {
        char name[32];
        // Frame numbers are zero-padded to four digits, so frame 7 reads as frame0007.png.
        std::snprintf(name, sizeof name, "frame%04d.png", frame);
        const QImage picture(QString::fromStdString((std::filesystem::path(folder) / name).string()));
        ASSERT_FALSE(picture.isNull()) << name;
        EXPECT_EQ(picture.size(), QSize(80, 60));
    }
}

// Saved pictures stand upright (the grid under the robot) on an opaque background.
TEST_F(SaveAnimation, PicturesAndFramesAreUprightAndOpaque) {
    Show({QString::fromStdString(Samples("demo/3do/robot.3do")),
          QString::fromStdString(Samples("demo/3do/key/walk.key"))});
    // Stopped, with the grid on and a blue background, the still picture and the first saved frame
    // should look alike.
    form->BNStopClick();
    form->Grid1->trigger();
    dialogs.colours.push_back(QColor(0, 0, 160));
    form->Background1->trigger();
    const std::string picture = dir.File("robot.png");
    const std::string frames = dir.File("frames");
    form->SavePicture(picture, 160, 120);
    form->SaveAnimation(frames, 160, 120);
    for (const std::string& path : {picture, frames + "/frame0000.png"}) {
        SCOPED_TRACE(path);
        const QImage saved(QString::fromStdString(path));
        ASSERT_EQ(saved.size(), QSize(160, 120));
        // Alpha 255 at the corner means the background was written opaque, not transparent.
        EXPECT_EQ(saved.pixel(1, 1), qRgba(0, 0, 160, 255));
        int above = 0;
        int below = 0;
        // Grid-coloured pixels are counted in each half of the picture. The grid lies under the
        // robot, so every grid pixel belongs in the lower half, and a picture stored upside down
        // would put them above.
        for (int y = 0; y < saved.height(); ++y) {
            for (int x = 0; x < saved.width(); ++x) {
                const QRgb pixel = saved.pixel(x, y);
                if (qRed(pixel) == kGridColour.r && qGreen(pixel) == kGridColour.g &&
                    qBlue(pixel) == kGridColour.b) {
                    (y < saved.height() / 2 ? above : below) += 1;
                }
            }
        }
        EXPECT_EQ(above, 0);
        EXPECT_GT(below, 50);
    }
}

TEST_F(SaveAnimation, NeedsAModelAndAnAnimation) {
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    // Only a model is loaded, with no key. The command must stop at a message before it asks for a
    // size.
    form->SaveAnimation1->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes[0].text, "Select an animation to save first");
    EXPECT_TRUE(dialogs.prompts.empty());
}

} // namespace
} // namespace spindrel::test
