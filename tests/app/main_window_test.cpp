/*
 * Drives the main window through its command line, buttons, scroll bars, mouse, keys and menus,
 * and checks what each one changes. The checks cover the model and key pointers, the animation
 * list, the timer, scroll bar ranges and values, the camera, the title, the global project and
 * palette state, the drawn picture and the fake dialogs. Every test starts from the fixture's
 * Show. File choices come from the fake dialog queue, and errors are expected as dialog boxes.
 * Pictures are judged through LitPixels and LitCentre, which count and average the pixels that are
 * not black.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

#include "anim/key_file.h"
#include "app/key_list_item.h"
#include "app/paint_box.h"
#include "app/settings.h"
#include "app/window_memory.h"
#include "base/exceptions.h"
#include "files/game_files.h"
#include "main_window_fixture.h"
#include "render/ogl_renderer.h"
#include "texture/palette.h"
#include "render/renderer.h"
#include <QAction>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>

namespace spindrel::test {
namespace {

using MainWindow = MainWindowTest;

// The texts of the list's items, top to bottom, so a whole list can be compared in one check.
QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) {
        items << list.item(i)->text();
    }
    return items;
}

TEST_F(MainWindow, StartsWithAModelAndTwoAnimationsFromTheCommandLine) {
    // Bare animation names are found from the model's project folder (the parent of 3do).
    Show({QString::fromStdString(Samples("demo/3do/robot.3do")), "walk.key", "jump.key"});
    ASSERT_NE(form->Renderer(), nullptr);
    ASSERT_NE(form->Model(), nullptr);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(form->EB3DO->text(), "robot.3do");
    // Found from the model's path: demo/3do/robot.3do gives demo/, with the trailing slash.
    EXPECT_EQ(ProjectDir, Samples("demo/"));
    EXPECT_EQ(Items(*form->KeyList), QStringList({"walk.key", "jump.key"}));
    // More than a thousand lit pixels means the model was actually drawn.
    EXPECT_GT(LitPixels(), 1000);
    EXPECT_TRUE(form->StatusText().startsWith("16 meshes, "));

    // The animations were asked for, so the first one is ready and playing.
    EXPECT_EQ(form->CurrentKey(), dynamic_cast<TKeyListItem*>(form->KeyList->item(0))->Key.get());
    // The range ends at the last frame index, one below the frame count, just as 29 ends the
    // thirty-frame key further down.
    EXPECT_EQ(form->SBFrame->maximum(), 24);
    EXPECT_TRUE(form->Timer->isActive());
    EXPECT_EQ(form->Timer->interval(), 50);
    // The frame moving past 1 shows the timer really advances it.
    EXPECT_TRUE(WaitFor([this] { return form->SBFrame->value() > 1; }));
}

TEST_F(MainWindow, AMissingModelIsReportedAndTheArgumentsAfterItAreNotRead) {
    const std::string missing = dir.File("nothing.3do");
    // The key named after the missing model must not be read, so the list stays empty.
    Show({QString::fromStdString(missing),
          QString::fromStdString(Samples("demo/3do/key/walk.key"))});
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes[0].caption, "Spindrel");
    EXPECT_TRUE(dialogs.boxes[0].text.contains("nothing.3do"))
        << dialogs.boxes[0].text.toStdString();
    EXPECT_EQ(form->Model(), nullptr);
    EXPECT_EQ(form->EB3DO->text(), "nothing.3do");
    EXPECT_EQ(form->KeyList->count(), 0);
    // The renderer is still made; only the reading of the command line stops at the missing file.
    EXPECT_NE(form->Renderer(), nullptr);
    EXPECT_FALSE(form->Timer->isActive());
}

TEST_F(MainWindow, WithoutOpenGLTheWindowGoesOnEmpty) {
    // Every renderer request throws here, so the window is shown with no renderer at all.
    TSpindrelForm::RendererFactory() = [](TRenderHost&) -> std::unique_ptr<T3DORenderer> {
        throw Exception("Couldn't initialize OpenGL");
    };
    Show({QString::fromStdString(Samples("demo/3do/robot.3do")), "walk.key"});
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes[0].text, "Couldn't initialize OpenGL");
    EXPECT_EQ(form->Renderer(), nullptr);
    EXPECT_EQ(form->Model(), nullptr); // the command line is not read
    EXPECT_EQ(LitPixels(), 0);

    // Everything else still works, without a picture.
    form->Load3DO(Samples("demo/3do/robot.3do"));
    form->SBYAW->setValue(90);
    form->resize(form->width() + 10, form->height());
    EXPECT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(MainWindow, ProjectDirFollowsTheModelsFolder) {
    const std::string model = test::ReadBinaryFile(Samples("demo/3do/robot.3do"));
    struct Case {
        std::string file;
        std::string projectDir;
    };
    // A folder named 3do, whatever its letter case, makes its parent the project folder; models
    // and 3dox are themselves the project folder.
    const Case cases[] = {
        {"game/3do/robot.3do", "game/"},       {"game/3DO/robot.3do", "game/"},
        {"game/3Do/robot.3do", "game/"},       {"game/models/robot.3do", "game/models/"},
        {"game/3dox/robot.3do", "game/3dox/"},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteBinaryFile(dir.File(c.file), model);
        form->Load3DO(dir.File(c.file));
        EXPECT_EQ(ProjectDir, dir.Dir() + c.projectDir);
    }
    // A path into an archive puts '>' between the archive and the inner path; it clears ProjectDir
    // and sets ModelArchiveDir to the archive plus '>'.
    form->Load3DO(Samples("demo.gob") + ">3do\\robot.3do");
    EXPECT_EQ(ProjectDir, "");
    EXPECT_EQ(ModelArchiveDir, Samples("demo.gob") + ">");
    EXPECT_EQ(form->EB3DO->text(), "robot.3do");
}

// No game archive set: the model's own archive has its materials.
TEST_F(MainWindow, AModelFromAnArchiveFindsItsMaterialsThere) {
    Show();
    form->Load3DO(Samples("demo.gob") + ">3do\\robot.3do");
    // No log line may say a material was missing.
    for (std::size_t i = 0; i < log.lines.Count(); ++i) {
        EXPECT_EQ(log.lines.Line(i).find("Can't find file anywhere"), std::string::npos)
            << log.lines.Line(i);
    }
    EXPECT_GT(LitPixels(), 1000);
}

TEST_F(MainWindow, FramesSetTheRangeAndPlayTicksAtTheAnimationsRateAndWraps) {
    WriteBinaryFile(dir.File("thirty.key"), KeyText(30, 15));
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    // AddKEY only appends to the list: nothing is current, so Play does not start the timer.
    form->AddKEY(dir.File("thirty.key"));
    EXPECT_EQ(form->CurrentKey(), nullptr); // added, not yet chosen
    form->BNPlay->click();
    EXPECT_FALSE(form->Timer->isActive()); // nothing to play

    form->KeyList->setCurrentRow(0);
    EXPECT_EQ(form->SBFrame->minimum(), 0);
    // Thirty frames give the range 0 to 29.
    EXPECT_EQ(form->SBFrame->maximum(), 29);

    form->BNPlay->click();
    EXPECT_TRUE(form->Timer->isActive());
    // 66 ms matches 1000 divided by 15 frames a second, rounded down.
    EXPECT_EQ(form->Timer->interval(), 66);
    form->BNStop->click();
    EXPECT_FALSE(form->Timer->isActive());

    form->SBFrame->setValue(28);
    // TimerTimer is called directly so each tick is exact: 28 goes to 29, and the tick after the
    // last frame wraps to 0, with the label following.
    form->TimerTimer();
    EXPECT_EQ(form->SBFrame->value(), 29);
    EXPECT_EQ(form->LBFrame->text(), "29");
    form->TimerTimer();
    EXPECT_EQ(form->SBFrame->value(), 0);
    EXPECT_EQ(form->LBFrame->text(), "0");

    // The pose follows the frame: the track turns the pelvis 10 degrees a frame.
    const TKeyFile* key = form->CurrentKey();
    auto expected = T3DO::CreateFromFile(Samples("demo/3do/robot.3do"), 0);
    // At frame 0 the window's model must match a fresh copy posed by the same key at 0.
    key->ApplyKey(*expected, 0);
    EXPECT_EQ(PlacedVertices(*form->Model()), PlacedVertices(*expected));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainWindow, ASecondAnimationPosesTheModelOnlyWhenTheFrameMoves) {
    WriteBinaryFile(dir.File("left.key"), KeyText(30, 15, 10.0));
    WriteBinaryFile(dir.File("right.key"), KeyText(30, 15, -10.0));
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    form->AddKEY(dir.File("left.key"));
    form->AddKEY(dir.File("right.key"));
    form->KeyList->setCurrentRow(0);
    form->SBFrame->setValue(5);
    // The left key's pose at frame 5, kept to show that choosing another key does not pose again.
    const std::vector<double> leftAt5 = PlacedVertices(*form->Model());

    // Switching keys keeps frame 5 and leaves the model as the left key placed it.
    form->KeyList->setCurrentRow(1);
    EXPECT_EQ(form->SBFrame->value(), 5);
    EXPECT_EQ(PlacedVertices(*form->Model()), leftAt5);

    // Only a change of frame poses the model with the now current right key.
    form->SBFrame->setValue(6);
    auto expected = T3DO::CreateFromFile(Samples("demo/3do/robot.3do"), 0);
    form->CurrentKey()->ApplyKey(*expected, 6);
    EXPECT_EQ(PlacedVertices(*form->Model()), PlacedVertices(*expected));
    EXPECT_NE(PlacedVertices(*form->Model()), leftAt5);
}

TEST_F(MainWindow, DeletingTheAnimationsWhilePlayingKeepsThePlayerGoing) {
    // Both keys run at 50 frames a second, so the wait for the last frame stays short.
    WriteBinaryFile(dir.File("a.key"), KeyText(30, 50));
    WriteBinaryFile(dir.File("b.key"), KeyText(10, 50));
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    form->AddKEY(dir.File("a.key"));
    form->AddKEY(dir.File("b.key"));
    form->KeyList->setCurrentRow(0);
    form->BNPlay->click();
    ASSERT_TRUE(form->Timer->isActive());

    // Deleting the current, playing key makes b.key current; its 10 frames give a range ending at
    // 9, and playback goes on.
    form->KeyList->item(0)->setSelected(true);
    form->BNKeyDel->click();
    EXPECT_EQ(Items(*form->KeyList), QStringList({"b.key"}));
    EXPECT_TRUE(form->Timer->isActive());
    ASSERT_NE(form->CurrentKey(), nullptr);
    EXPECT_EQ(form->CurrentKey()->nframes, 10);
    EXPECT_EQ(form->SBFrame->maximum(), 9);
    EXPECT_TRUE(WaitFor([this] { return form->SBFrame->value() == 9; }));

    // With every key deleted nothing is current, yet the timer keeps running.
    form->KeyList->selectAll();
    form->BNKeyDel->click();
    EXPECT_EQ(form->KeyList->count(), 0);
    EXPECT_EQ(form->CurrentKey(), nullptr);
    EXPECT_TRUE(form->Timer->isActive());
    QTest::qWait(100); // ticks that pose nothing
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainWindow, ZeroFramesAndZeroFpsAreRefusedWithTheirMessages) {
    WriteBinaryFile(dir.File("thirty.key"), KeyText(30, 15));
    // still.key has 0 fps and empty.key has no FRAMES line.
    WriteBinaryFile(dir.File("still.key"), KeyText(30, 0));
    WriteBinaryFile(dir.File("empty.key"), KeyText(-1, 15));
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    form->AddKEY(dir.File("thirty.key"));
    form->AddKEY(dir.File("still.key"));
    form->AddKEY(dir.File("empty.key"));

    // Playing the 0 fps key gives a box and leaves the timer off.
    form->KeyList->setCurrentRow(1);
    form->BNPlay->click();
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes[0].text, "Division by zero");
    EXPECT_FALSE(form->Timer->isActive());

    // Choosing the key without frames gives a box and keeps the range and frame that the
    // thirty-frame key set.
    form->KeyList->setCurrentRow(0);
    form->SBFrame->setValue(12);
    form->KeyList->setCurrentRow(2);
    ASSERT_EQ(dialogs.boxes.size(), 2U);
    EXPECT_EQ(dialogs.boxes[1].text, "Scrollbar property out of range");
    EXPECT_EQ(form->SBFrame->minimum(), 0);
    EXPECT_EQ(form->SBFrame->maximum(), 29);
    EXPECT_EQ(form->SBFrame->value(), 12);
}

TEST_F(MainWindow, AnErrorInATimerTickIsShownOnceAndTheTimerKeepsRunning) {
    // A node that carries a mesh the model does not have: placing fails at every frame.
    WriteBinaryFile(dir.File("fast.key"), KeyText(30, 100));
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    ASSERT_NE(form->Model(), nullptr);
    // Node 0 is pointed at mesh 99, which the model lacks, so placing fails on every frame.
    form->Model()->hnodes().GetItem(0)->mesh = 99;

    form->AddKEY(dir.File("fast.key"));
    form->KeyList->setCurrentRow(0);
    const std::size_t before = dialogs.boxes.size();
    form->BNPlay->click();
    EXPECT_TRUE(WaitFor([this, before] { return dialogs.boxes.size() > before; }));
    QTest::qWait(200); // about twenty more ticks that fail the same way
    // Still only one box: the same failure on later ticks is not shown again.
    EXPECT_EQ(dialogs.boxes.size(), before + 1);
    EXPECT_EQ(dialogs.boxes.back().text, "3DO Mesh Index is out of bounds: 99");
    EXPECT_TRUE(form->Timer->isActive());

    // Mended, the player moves on; broken again, it says so again, once.
    form->Model()->hnodes().GetItem(0)->mesh = 0;
    EXPECT_TRUE(WaitFor([this] { return form->SBFrame->value() > 3; }));
    form->Model()->hnodes().GetItem(0)->mesh = 99;
    QTest::qWait(200);
    EXPECT_EQ(dialogs.boxes.size(), before + 2);
}

TEST_F(MainWindow, TheCameraScrollBarsTurnAndZoom) {
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    // A reference to the renderer, whose camera fields change as the bars move.
    const T3DORenderer& camera = *form->Renderer();
    form->SBYAW->setValue(90);
    EXPECT_EQ(form->LBAngle->text(), "PCH: 0 YAW: 90");
    EXPECT_DOUBLE_EQ(camera.CamPitch, 0.0);
    EXPECT_DOUBLE_EQ(camera.CamYaw, 90.0);

    const TBox box = form->Model()->GetBBox();
    // The centre of the model's bounding box in x and y.
    const double cx = box.x1 + (box.x2 - box.x1) * 0.5;
    const double cy = box.y1 + (box.y2 - box.y1) * 0.5;
    const double atZoom10 = camera.CamX - cx;
    EXPECT_GT(atZoom10, 0.0); // yaw 90: on the +X side
    form->SBZoom->setValue(20);
    // Doubling zoom from 10 to 20 doubles the camera's x distance from the centre, while its y
    // stays on the centre.
    EXPECT_NEAR(camera.CamX - cx, 2 * atZoom10, 1e-9);
    EXPECT_NEAR(camera.CamY, cy, 1e-9);
}

TEST_F(MainWindow, MouseWheelAndKeysMoveTheSameScrollBars) {
    WriteBinaryFile(dir.File("thirty.key"), KeyText(30, 15));
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    form->AddKEY(dir.File("thirty.key"));
    form->KeyList->setCurrentRow(0);
    form->activateWindow();
    // The window must be active for the key clicks below to reach the drawing area.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // Dragging left from yaw 0 wraps below 0 to the top of the range.
    const QPoint start = form->Pbox->rect().center();
    QTest::mousePress(form->Pbox, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(form->Pbox, start + QPoint(-20, 30));
    // The move is also sent as an event whose buttons include the left one, so the drawing area
    // sees a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(-20, 30)),
                     form->Pbox->mapToGlobal(QPointF(start + QPoint(-20, 30))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->Pbox, &move);
    QTest::mouseRelease(form->Pbox, Qt::LeftButton, Qt::NoModifier, start + QPoint(-20, 30));
    // By the expected values, 20 px to the left takes yaw from 0 to -10, wrapped to 350, and 30 px
    // down gives pitch 15.
    EXPECT_EQ(form->SBYAW->value(), 350);
    EXPECT_EQ(form->SBPCH->value(), 15);
    EXPECT_EQ(form->LBAngle->text(), "PCH: 15 YAW: 350");

    // Wheel forward comes closer, backward goes away; the bar's range holds.
    form->SBZoom->setValue(50);
    QWheelEvent wheel(QPointF(start), form->Pbox->mapToGlobal(QPointF(start)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form->Pbox, &wheel);
    // One notch forward takes zoom from 50 to 45.
    EXPECT_EQ(form->SBZoom->value(), 45);
    QWheelEvent back(QPointF(start), form->Pbox->mapToGlobal(QPointF(start)), QPoint(),
                     QPoint(0, -120 * 40), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form->Pbox, &back);
    // Forty notches back would pass the bar's end, so the value stops at 100.
    EXPECT_EQ(form->SBZoom->value(), 100);

    // Right and Left step a frame; Space plays and stops.
    QTest::keyClick(form->Pbox, Qt::Key_Right);
    QTest::keyClick(form->Pbox, Qt::Key_Right);
    EXPECT_EQ(form->SBFrame->value(), 2);
    QTest::keyClick(form->Pbox, Qt::Key_Left);
    EXPECT_EQ(form->SBFrame->value(), 1);
    QTest::keyClick(form->Pbox, Qt::Key_Space);
    EXPECT_TRUE(form->Timer->isActive());
    QTest::keyClick(form->Pbox, Qt::Key_Space);
    EXPECT_FALSE(form->Timer->isActive());

    // A focused camera bar keeps its arrows.
    form->SBZoom->setFocus();
    // With the zoom bar focused, Left moves it from 100 to 99 and the frame stays at 1.
    QTest::keyClick(form->SBZoom, Qt::Key_Left);
    EXPECT_EQ(form->SBZoom->value(), 99);
    EXPECT_EQ(form->SBFrame->value(), 1);
}

} // namespace
} // namespace spindrel::test

namespace spindrel::test {
namespace {

TEST_F(MainWindow, AFileOfAnotherKindIsAnErrorBoxAndTheModelShownStays) {
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, 'x');
    WriteBinaryFile(dir.File("picture.3do"), png);
    WriteBinaryFile(dir.File("empty.3do"), "");
    WriteBinaryFile(dir.File("picture.key"), png);
    // A real model file named as a key; it must still fail the KEY header check.
    WriteBinaryFile(dir.File("model.key"), test::ReadBinaryFile(Samples("demo/3do/robot.3do")));
    Show({QString::fromStdString(Samples("demo/3do/robot.3do")), "walk.key"});
    form->BNStopClick();
    const T3DO* shown = form->Model();
    const QString title = form->windowTitle();
    struct TCase {
        QPushButton* command;
        std::string file;
        std::string message;
    };
    const TCase cases[] = {
        {form->BN3DO, "picture.3do", ": not a 3DO model (no 3DO sections)"},
        {form->BN3DO, "empty.3do", ": not a 3DO model (no 3DO sections)"},
        {form->BNAddKey, "picture.key", ": not a KEY animation (no KEY header)"},
        {form->BNAddKey, "model.key", ": not a KEY animation (no KEY header)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case starts with no boxes; the queued file is what the fake open dialog hands to
        // the click.
        dialogs.boxes.clear();
        dialogs.files.push_back({QString::fromStdString(dir.File(c.file))});
        c.command->click();
        ASSERT_EQ(dialogs.boxes.size(), 1U);
        // The message is the full path followed by the kind of failure.
        EXPECT_EQ(dialogs.boxes[0].text.toStdString(), dir.File(c.file) + c.message);
        // A rejected file leaves the model, its name, the title and the key list as they were.
        EXPECT_EQ(form->Model(), shown);
        EXPECT_EQ(form->EB3DO->text(), "robot.3do");
        EXPECT_EQ(form->windowTitle(), title);
        EXPECT_EQ(Items(*form->KeyList), QStringList({"walk.key"}));
    }
}

// The centre of the lit pixels of the drawing area's picture.
QPointF LitCentre(const QImage& picture) {
    double x = 0;
    double y = 0;
    int lit = 0;
    for (int row = 0; row < picture.height(); ++row) {
        for (int column = 0; column < picture.width(); ++column) {
            if ((picture.pixel(column, row) & 0xFFFFFFU) != 0) {
                x += column;
                y += row;
                ++lit;
            }
        }
    }
    // The mean column and row of the lit pixels, or (-1, -1) when none is lit; lit pixels at (2,
    // 4) and (4, 6) give (3, 5).
    return lit == 0 ? QPointF(-1, -1) : QPointF(x / lit, y / lit);
}

void Drag(QWidget* widget, Qt::MouseButton button, QPoint from, QPoint to) {
    QTest::mousePress(widget, button, Qt::NoModifier, from);
    // The move carries the held button in its buttons state, which the widget needs to treat it as
    // a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), widget->mapToGlobal(QPointF(to)), Qt::NoButton,
                     button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    QTest::mouseRelease(widget, button, Qt::NoModifier, to);
}

TEST_F(MainWindow, TheViewZoomsCloserPansAndComesBackWithEnter) {
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const QPoint centre = form->Pbox->rect().center();
    const QImage framed = form->Pbox->grabFramebuffer();
    const QPointF start = LitCentre(framed);
    const int startLit = LitPixels();

    // The wheel comes closer than the framed start: the robot grows.
    EXPECT_EQ(form->SBZoom->value(), 10);
    QWheelEvent wheel(QPointF(centre), form->Pbox->mapToGlobal(QPointF(centre)), QPoint(),
                      QPoint(0, 120 * 3), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form->Pbox, &wheel);
    // Three notches forward take zoom from 10 to 8, closer than the framed start, and the lit area
    // grows by more than a quarter.
    EXPECT_EQ(form->SBZoom->value(), 8);
    EXPECT_GT(LitPixels(), startLit * 5 / 4);

    // The right button drags the robot right, the middle one up; the angles stay.
    Drag(form->Pbox, Qt::RightButton, centre, centre + QPoint(60, 0));
    const QPointF right = LitCentre(form->Pbox->grabFramebuffer());
    // The picture is in device pixels, so the 60-pixel drag is scaled by the device pixel ratio;
    // the centre may be off by 8.
    EXPECT_NEAR(right.x() - start.x(), 60 * form->Pbox->devicePixelRatioF(), 8);
    EXPECT_NEAR(right.y(), start.y(), 8);
    Drag(form->Pbox, Qt::MiddleButton, centre, centre + QPoint(0, -40));
    const QPointF up = LitCentre(form->Pbox->grabFramebuffer());
    EXPECT_NEAR(up.y() - right.y(), -40 * form->Pbox->devicePixelRatioF(), 8);
    // Panning leaves pitch and yaw at 0.
    EXPECT_EQ(form->SBPCH->value(), 0);
    EXPECT_EQ(form->SBYAW->value(), 0);

    // Enter: the view as first shown.
    form->SBYAW->setValue(120);
    QTest::keyClick(form->Pbox, Qt::Key_Return);
    EXPECT_EQ(form->SBYAW->value(), 0);
    EXPECT_EQ(form->SBZoom->value(), 10);
    // Return also undoes the zoom and both pans: the picture matches the first one pixel for
    // pixel.
    EXPECT_TRUE(form->Pbox->grabFramebuffer() == framed);
}

TEST_F(MainWindow, TheTitleShowsTheModelsFullPathAndHelpListsTheControls) {
    // A bare name in the current folder (found there, as no model was shown before), a path
    // relative to the current folder, and one into an archive.
    const QString cwd = QDir::currentPath();
    // The current folder is changed so the bare and relative names resolve, and is put back below.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(Samples("demo/3do"))));
    Show({"robot.3do"});
    EXPECT_EQ(form->windowTitle(),
              QString::fromStdString("Spindrel - " + Samples("demo/3do/robot.3do")));
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(Samples("demo"))));
    form->Load3DO("3do/robot.3do");
    // Restored before the checks, so a failing check cannot leave later tests in the sample
    // folder.
    QDir::setCurrent(cwd);
    EXPECT_EQ(form->windowTitle(),
              QString::fromStdString("Spindrel - " + Samples("demo/3do/robot.3do")));
    form->Load3DO(Samples("demo.gob") + ">3do\\robot.3do");
    EXPECT_EQ(form->windowTitle(),
              QString::fromStdString("Spindrel - " + Samples("demo.gob") + ">3do\\robot.3do"));

    form->Controls1->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes[0].caption, "Controls");
    for (const char* control : {"Left drag", "Middle or right drag", "Wheel", "Enter",
                                "Left, Right", "Home, End", "Space", "Ctrl+O", "F1"}) {
        EXPECT_TRUE(dialogs.boxes[0].text.contains(QString::fromLatin1(control))) << control;
    }
    // Every shortcut the menus offer is in the list.
    for (const QAction* action : form->findChildren<QAction*>()) {
        const QString keys = action->shortcut().toString(QKeySequence::PortableText);
        if (!keys.isEmpty()) {
            EXPECT_TRUE(dialogs.boxes[0].text.contains(keys))
                << keys.toStdString() << " " << action->text().toStdString();
        }
    }
}

TEST_F(MainWindow, TheWindowsPlaceAndTheLastFoldersAreRemembered) {
    Show();
    // The window is moved and sized, then given time to settle before its geometry is read back.
    form->setGeometry(QRect(QPoint(70, 90), QSize(900, 700)));
    QTest::qWait(50);
    const QRect placed = form->geometry();
    dialogs.files.push_back({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    dialogs.files.push_back({QString::fromStdString(Samples("demo/3do/key/walk.key"))});
    form->BN3DO->click();
    form->BNAddKey->click();
    form->close();
    // The window is closed and destroyed; the next Show reads back what was remembered.
    form.reset();

    // The next start: the same place and size, and each command starts in its own folder.
    Show();
    EXPECT_EQ(form->geometry(), placed);
    form->BNAddKey->click(); // cancelled
    form->BN3DO->click();    // cancelled
    // Four requests in all: the two accepted before and the two cancelled now; asked[2] is the key
    // command's start folder, asked[3] the model command's.
    ASSERT_EQ(dialogs.asked.size(), 4U);
    EXPECT_EQ(dialogs.asked[2].fileName, QString::fromStdString(Samples("demo/3do/key")));
    EXPECT_EQ(dialogs.asked[3].fileName, QString::fromStdString(Samples("demo/3do")));
    // Remembering them did not count as confirming the options.
    ReadSettings();
    EXPECT_TRUE(FirstRun);
    FirstRun = false;
    // Later tests start at the window's own size again.
    SaveWindowGeometry({});
}

TEST_F(MainWindow, CommandsChooseTheirFilesThroughTheDialogWithTheirFilters) {
    Show();
    // Three queued answers, taken in order by the model, key and palette commands.
    dialogs.files.push_back({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    dialogs.files.push_back({QString::fromStdString(Samples("demo/3do/key/jump.key"))});
    dialogs.files.push_back({QString::fromStdString(Samples("demo/misc/cmp/demo.cmp"))});
    form->BN3DO->click();
    form->BNAddKey->click();
    ASSERT_NE(form->Renderer(), nullptr);
    const auto& textures = dynamic_cast<const TOGLRenderer&>(*form->Renderer()).TXList();
    ASSERT_FALSE(textures.empty());
    const QImage before = form->Pbox->grabFramebuffer();
    form->SetCMP1->trigger();

    ASSERT_EQ(dialogs.asked.size(), 3U);
    // Each command passes its own filter, with the archive kinds .gob and .goo included.
    EXPECT_EQ(dialogs.asked[0].filter, "3DO&GOB Files|*.3do;*.gob;*.goo");
    EXPECT_EQ(dialogs.asked[1].filter, "KEY&GOB Files|*.key;*.gob;*.goo");
    EXPECT_EQ(dialogs.asked[2].filter, "CMP&GOB Files|*.cmp;*.gob;*.goo");
    ASSERT_NE(form->Model(), nullptr);
    EXPECT_EQ(Items(*form->KeyList), QStringList({"jump.key"}));
    TPalette expected = DefaultPalette;
    ASSERT_TRUE(LoadCMPPalette(Samples("demo/misc/cmp/demo.cmp"), expected));
    RemapPaletteFromCMP(Samples("demo/misc/cmp/demo.cmp"), expected);
    EXPECT_EQ(CurrentPalette, expected);
    EXPECT_NE(CurrentPalette, DefaultPalette);
    EXPECT_FALSE(form->Pbox->grabFramebuffer() == before); // made again in the new colours

    // Cancelling the dialog changes nothing.
    form->BN3DO->click();
    EXPECT_NE(form->Model(), nullptr);

    form->About1->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes[0].text,
              "Spindrel version 0.11 - .3DO/.KEY animation player\nfor now, editor to be.");
    // The About box offers only an OK button.
    EXPECT_EQ(dialogs.boxes[0].flags, kMbOk);
}

} // namespace
} // namespace spindrel::test
