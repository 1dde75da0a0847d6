// The View menu's keys: each changes the picture at once and is remembered.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <cmath>
#include <utility>
#include <string>

#include "app/node_pivot_painter.h"
#include "app/paint_box.h"
#include "app/settings.h"
#include "app/viewer_look.h"
#include "main_window_fixture.h"
#include "render/look.h"
#include "render/node_pivots.h"
#include "render/renderer.h"

namespace spindrel::test {
namespace {

// Each test shows the robot in an active window, so key clicks reach the window's shortcuts.
// Pictures are taken from the paint box's framebuffer.
class ViewMenu : public PlainLookTest {
protected:
    void ShowRobot() {
        Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
        form->activateWindow();
        // A fatal assertion here only leaves ShowRobot. The calling test goes on unless it checks
        // for the failure.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form.get(), key, modifiers);
    }
    // The framebuffer is in device pixels, so on a scaled screen it is larger than the widget's
    // logical size.
    QImage Picture() { return form->Pbox->grabFramebuffer(); }
};

// Alpha is ignored. The two overloads let Count take both the renderer's TColour constants and
// QColor.
bool Is(QRgb pixel, const TColour& colour) {
    return qRed(pixel) == colour.r && qGreen(pixel) == colour.g && qBlue(pixel) == colour.b;
}
bool Is(QRgb pixel, const QColor& colour) {
    return qRed(pixel) == colour.red() && qGreen(pixel) == colour.green() &&
           qBlue(pixel) == colour.blue();
}

template <typename Colour>
int Count(const QImage& picture, const Colour& colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += Is(picture.pixel(x, y), colour) ? 1 : 0;
        }
    }
    return count;
}

// Pixels that are neither black nor `except`.
int Coloured(const QImage& picture, const TColour& except) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Masking with 0xFFFFFF drops alpha, so a pixel counts as black by its RGB alone. The
            // plain background is black, as the colour dialog is offered below.
            count += (pixel & 0xFFFFFFU) != 0 && !Is(pixel, except) ? 1 : 0;
        }
    }
    return count;
}

// The summed brightness of the 9 x 9 pixels at the picture's centre.
int CentreBrightness(const QImage& picture) {
    int sum = 0;
    // For a 640 x 480 picture the centre is (319, 239). The sum covers 81 pixels of qGray 0..255,
    // so it lies between 0 and 20655.
    const QPoint centre = picture.rect().center();
    for (int y = -4; y <= 4; ++y) {
        for (int x = -4; x <= 4; ++x) {
            sum += qGray(picture.pixel(centre + QPoint(x, y)));
        }
    }
    return sum;
}

// The pixels of `picture` brighter and darker than in `other` by more than a rounding.
std::pair<int, int> BrighterAndDarker(const QImage& picture, const QImage& other) {
    int brighter = 0;
    int darker = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int difference = qGray(picture.pixel(x, y)) - qGray(other.pixel(x, y));
            // Differences of 8 grey levels or less count as neither brighter nor darker.
            brighter += difference > 8 ? 1 : 0;
            darker += difference < -8 ? 1 : 0;
        }
    }
    return {brighter, darker};
}

TEST_F(ViewMenu, EachKeyChangesThePictureAndTheLookIsRemembered) {
    ShowRobot();
    const QImage plain = Picture();
    // The plain look draws none of the overlay colours, so each count below comes from its own
    // key.
    EXPECT_EQ(Count(plain, kGridColour), 0);
    EXPECT_EQ(Count(plain, kEdgeColour), 0);
    EXPECT_EQ(Count(plain, kAxisColours[0]), 0);

    // G: the grid's lines, under the robot.
    Press(Qt::Key_G);
    EXPECT_TRUE(form->Grid1->isChecked());
    EXPECT_GT(Count(Picture(), kGridColour), 500);
    Press(Qt::Key_G);
    EXPECT_FALSE(form->Grid1->isChecked());
    // Turning the grid off again must restore the same picture, pixel for pixel.
    EXPECT_TRUE(Picture() == plain);

    // X: the three axes.
    Press(Qt::Key_X);
    const QImage axes = Picture();
    for (const TColour& colour : kAxisColours) {
        EXPECT_GT(Count(axes, colour), 20);
    }
    Press(Qt::Key_X);

    // E: edges over the faces; Shift+E: the edges alone, the faces gone.
    Press(Qt::Key_E);
    const QImage edges = Picture();
    EXPECT_GT(Count(edges, kEdgeColour), 500);
    // Edges drawn over faces must keep at least half the face pixels. Edges alone must keep fewer
    // than a twentieth.
    EXPECT_GT(Coloured(edges, kEdgeColour), Coloured(plain, kEdgeColour) / 2);
    Press(Qt::Key_E, Qt::ShiftModifier);
    EXPECT_FALSE(form->Edges1->isChecked());
    EXPECT_TRUE(form->EdgesOnly1->isChecked());
    const QImage wire = Picture();
    EXPECT_GT(Count(wire, kEdgeColour), 500);
    EXPECT_LT(Coloured(wire, kEdgeColour), Coloured(plain, kEdgeColour) / 20);
    Press(Qt::Key_E, Qt::ShiftModifier);
    // A second Shift+E turns edges off entirely, not back to edges over faces.
    EXPECT_EQ(form->ViewerLook().look.edges, TEdges::None);

    // L: a face turned to the camera keeps its brightness; turned away, faces darken and
    // none brightens.
    Press(Qt::Key_L);
    EXPECT_TRUE(form->Lighting1->isChecked());
    // Facing the camera, lighting must change the centre by at most 2% of the plain sum.
    EXPECT_NEAR(CentreBrightness(Picture()), CentreBrightness(plain),
                CentreBrightness(plain) / 50);
    form->SBYAW->setValue(60);
    const QImage litTurned = Picture();
    Press(Qt::Key_L);
    const QImage plainTurned = Picture();
    const auto [brighter, darker] = BrighterAndDarker(litTurned, plainTurned);
    EXPECT_EQ(brighter, 0);
    EXPECT_GT(darker, 3000);
    // Turned by 60 degrees, the lit centre must be at least 4% darker than the unlit one.
    EXPECT_LT(CentreBrightness(litTurned) * 100, CentreBrightness(plainTurned) * 96);
    // The yaw is reset so the later pictures are taken from the starting view.
    form->SBYAW->setValue(0);

    // B: the colour dialog, starting at the background shown.
    dialogs.colours.push_back(QColor(20, 40, 60));
    Press(Qt::Key_B);
    ASSERT_EQ(dialogs.colourOffered.size(), 1U);
    EXPECT_EQ(dialogs.colourOffered[0], QColor(0, 0, 0));
    EXPECT_TRUE(Is(Picture().pixel(2, 2), TColour{20, 40, 60}));
    // No colour is queued for this second dialog, so it returns cancelled.
    Press(Qt::Key_B); // cancelled: it stays
    EXPECT_TRUE(Is(Picture().pixel(2, 2), TColour{20, 40, 60}));

    // Remembered: the next window starts with the same look.
    Press(Qt::Key_G);
    Press(Qt::Key_E, Qt::ShiftModifier);
    // Every field not set here keeps its default, so the stored look must equal the defaults plus
    // grid, edges only and the chosen background.
    TViewerLook expected;
    expected.look.grid = true;
    expected.look.edges = TEdges::Only;
    expected.look.background = {20, 40, 60};
    EXPECT_TRUE(ReadViewerLook() == expected);
    form.reset();
    ShowRobot();
    EXPECT_TRUE(form->ViewerLook() == expected);
    // The renderer of the new window must hold the same look, not only the menu's checks.
    EXPECT_TRUE(form->Renderer()->Look_ == expected.look);
    EXPECT_TRUE(form->Grid1->isChecked());
    EXPECT_TRUE(form->EdgesOnly1->isChecked());
    const QImage again = Picture();
    EXPECT_GT(Count(again, kGridColour), 500);
    EXPECT_TRUE(Is(again.pixel(2, 2), TColour{20, 40, 60}));
}

TEST_F(ViewMenu, NMarksEveryNodesPivotOnScreenAndInASavedPicture) {
    ShowRobot();
    EXPECT_EQ(Count(Picture(), kPivotColour), 0);
    Press(Qt::Key_N);
    EXPECT_TRUE(form->NodePivots1->isChecked());
    const QImage marked = Picture();
    const double ratio = form->Pbox->devicePixelRatioF();
    const std::vector<TNodePivot> pivots = NodePivots(*form->Model());
    // The robot model gives 16 pivots. Each one must project into the view.
    ASSERT_EQ(pivots.size(), 16U);
    for (const TNodePivot& pivot : pivots) {
        double x = 0.0;
        double y = 0.0;
        ASSERT_TRUE(ProjectToPicture(*form->Renderer(), form->Pbox->width(),
                                     form->Pbox->height(), pivot.position, x, y));
        // The projection is in the widget's logical pixels. It is scaled by the device pixel ratio
        // and floored to index the framebuffer, so with ratio 2, x = 100.6 gives pixel 201.
        const QPoint at(static_cast<int>(std::floor(x * ratio)),
                        static_cast<int>(std::floor(y * ratio)));
        EXPECT_TRUE(Is(marked.pixel(at), kPivotColour)) << pivot.name;
    }

    const std::string path = dir.File("pivots.png");
    form->SavePicture(path, 320, 240);
    const QImage saved(QString::fromStdString(path));
    // A saved picture must hold more than 16 * 9 pivot-coloured pixels, which is more than nine
    // per pivot on average.
    EXPECT_GT(Count(saved, kPivotColour), 16 * 9);
}

TEST_F(ViewMenu, ALookEditedIntoNonsenseReadsAsThePlainOne) {
    // The values are written straight into the store the viewer reads. Each one is of a form the
    // look cannot hold: a word for a switch, an unknown edge mode, a colour one digit short, and a
    // number.
    QSettings store(QString::fromLatin1(kSettingsOrganisation),
                    QString::fromLatin1(kSettingsApplication));
    store.setValue(QStringLiteral("Viewer/Grid"), QStringLiteral("banana"));
    store.setValue(QStringLiteral("Viewer/Edges"), QStringLiteral("sideways"));
    store.setValue(QStringLiteral("Viewer/Background"), QStringLiteral("#12345"));
    store.setValue(QStringLiteral("Viewer/NodePivots"), 7);
    store.sync();
    EXPECT_TRUE(ReadViewerLook() == TViewerLook{});
}

} // namespace
} // namespace spindrel::test
