// The player's controls beside the frame bar: the frame entry, Home and End, the speed, the
// loop switch, what the settings keep of them, and the status line's frame.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "app/paint_box.h"
#include "app/playback_memory.h"
#include "main_window_fixture.h"

namespace spindrel::test {
namespace {

// The player's settings are shared by every window of the run: each test starts from and
// leaves the defaults.
class PlaybackControls : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SavePlaySpeed(1.0);
        SavePlayLoop(true);
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        SavePlaySpeed(1.0);
        SavePlayLoop(true);
    }

    // The demo robot with an animation of `frames` frames at `fps`, chosen.
    void ShowWithKey(int frames, int fps) {
        WriteBinaryFile(dir.File("anim.key"), KeyText(frames, fps));
        Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
        form->AddKEY(dir.File("anim.key"));
        form->KeyList->setCurrentRow(0);
    }

    void ChooseSpeed(const char* text) {
        const int index = form->CBSpeed->findText(QString::fromLatin1(text));
        ASSERT_GE(index, 0) << text;
        form->CBSpeed->setCurrentIndex(index);
    }
};

TEST_F(PlaybackControls, TheFrameEntryAndTheBarMoveTogetherAndHomeEndReachTheEnds) {
    ShowWithKey(30, 15);
    EXPECT_EQ(form->SEFrame->minimum(), 0);
    EXPECT_EQ(form->SEFrame->maximum(), 29);

    form->SEFrame->setValue(12);
    EXPECT_EQ(form->SBFrame->value(), 12);
    EXPECT_EQ(form->LBFrame->text(), "12");
    EXPECT_EQ(form->Playback().Frame(), 12);
    form->SBFrame->setValue(20);
    EXPECT_EQ(form->SEFrame->value(), 20);

    // Typed in, as a user does.
    form->SEFrame->selectAll();
    QTest::keyClicks(form->SEFrame, "7");
    EXPECT_EQ(form->SBFrame->value(), 7);

    // A shorter animation pulls both in.
    WriteBinaryFile(dir.File("short.key"), KeyText(5, 15));
    form->AddKEY(dir.File("short.key"));
    form->KeyList->setCurrentRow(1);
    EXPECT_EQ(form->SEFrame->maximum(), 4);
    EXPECT_EQ(form->SEFrame->value(), 4);
    EXPECT_EQ(form->SBFrame->value(), 4);

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Pbox->setFocus();
    QTest::keyClick(form->Pbox, Qt::Key_Home);
    EXPECT_EQ(form->SBFrame->value(), 0);
    EXPECT_EQ(form->SEFrame->value(), 0);
    QTest::keyClick(form->Pbox, Qt::Key_End);
    EXPECT_EQ(form->SBFrame->value(), 4);

    // A focused camera bar keeps Home for itself.
    form->SBZoom->setFocus();
    QTest::keyClick(form->SBZoom, Qt::Key_Home);
    EXPECT_EQ(form->SBZoom->value(), form->SBZoom->minimum());
    EXPECT_EQ(form->SBFrame->value(), 4);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(PlaybackControls, TheSpeedSetsTheTimersStepAndIsRemembered) {
    ShowWithKey(30, 15);
    EXPECT_EQ(form->CBSpeed->currentText(), "1x");
    ASSERT_EQ(form->CBSpeed->count(), 6);
    form->BNPlay->click();
    EXPECT_EQ(form->Timer->interval(), 66);

    struct Case {
        const char* speed;
        int interval;
    };
    // Changed while playing: the step changes at once.
    for (const Case c : {Case{"0.1x", 666}, Case{"0.25x", 266}, Case{"0.5x", 133},
                         Case{"2x", 33}, Case{"4x", 16}, Case{"1x", 66}}) {
        SCOPED_TRACE(c.speed);
        ChooseSpeed(c.speed);
        EXPECT_TRUE(form->Timer->isActive());
        EXPECT_EQ(form->Timer->interval(), c.interval);
    }

    // Chosen while stopped, it is the step of the next Play, and of the next run.
    form->BNStop->click();
    ChooseSpeed("2x");
    form->BNPlay->click();
    EXPECT_EQ(form->Timer->interval(), 33);
    form.reset();
    ShowWithKey(30, 15);
    EXPECT_EQ(form->CBSpeed->currentText(), "2x");
    form->BNPlay->click();
    EXPECT_EQ(form->Timer->interval(), 33);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(PlaybackControls, WithLoopOffPlayingStopsAtTheLastFrame) {
    ShowWithKey(10, 100);
    EXPECT_TRUE(form->CKLoop->isChecked());
    form->CKLoop->click();
    EXPECT_FALSE(form->Playback().Loop());

    form->SBFrame->setValue(8);
    form->BNPlay->click();
    form->TimerTimer();
    EXPECT_EQ(form->SBFrame->value(), 9);
    EXPECT_TRUE(form->Timer->isActive());
    form->TimerTimer();
    EXPECT_EQ(form->SBFrame->value(), 9);
    EXPECT_FALSE(form->Timer->isActive());

    // Play at the end starts again from the first frame, and runs to the last by itself.
    form->BNPlay->click();
    EXPECT_EQ(form->SBFrame->value(), 0);
    EXPECT_TRUE(WaitFor([this] { return !form->Timer->isActive(); }));
    EXPECT_EQ(form->SBFrame->value(), 9);

    // Remembered for the next run.
    form.reset();
    ShowWithKey(10, 100);
    EXPECT_FALSE(form->CKLoop->isChecked());
    EXPECT_FALSE(form->Playback().Loop());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(PlaybackControls, TheStatusLineShowsTheFrameItsTimeAndTheRate) {
    WriteBinaryFile(dir.File("walk.key"), KeyText(25, 20));
    WriteBinaryFile(dir.File("still.key"), KeyText(30, 0));
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    EXPECT_TRUE(form->StatusText().endsWith("   No animation")) << form->StatusText().toStdString();
    form->AddKEY(dir.File("walk.key"));
    form->AddKEY(dir.File("still.key"));
    form->KeyList->setCurrentRow(0);
    form->SBFrame->setValue(7);
    EXPECT_TRUE(form->StatusText().endsWith("   Frame 7/25  0.35 s  20 fps"))
        << form->StatusText().toStdString();
    EXPECT_EQ(form->LBStatus->text(), form->StatusText());

    // Without a rate there is no time to show.
    form->KeyList->setCurrentRow(1);
    EXPECT_TRUE(form->StatusText().endsWith("   Frame 7/30  0 fps"))
        << form->StatusText().toStdString();
}

TEST(PlaybackMemory, NonsenseInTheSettingsReadsAsTheDefaults) {
    SavePlaySpeed(3.0); // not offered
    EXPECT_EQ(ReadPlaySpeed(), 1.0);
    SavePlaySpeed(0.25);
    EXPECT_EQ(ReadPlaySpeed(), 0.25);
    SavePlayLoop(false);
    EXPECT_FALSE(ReadPlayLoop());
    SavePlaySpeed(1.0);
    SavePlayLoop(true);
    EXPECT_TRUE(ReadPlayLoop());
}

} // namespace
} // namespace spindrel::test
