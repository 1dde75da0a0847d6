// The "Messages" window: newest line on top, at most 500 lines, shown by every warning and
// only by warnings, hidden (never destroyed) by "&Close" and by its title bar.

#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <string>

#include "app/msg_form.h"
#include "base/log.h"
#include "fake_system_dialogs.h"

namespace spindrel {
namespace {

class MsgFormTest : public ::testing::Test, protected test::TFakeDialogsFixture {
protected:
    // The box's lines as the window shows them, top first.
    QStringList ShownLines() {
        form.UpdateText();
        QStringList lines;
        for (QTextBlock b = form.msgs->document()->begin(); b.isValid(); b = b.next()) {
            lines << b.text();
        }
        return lines;
    }

    TMsgForm form;
};

TEST_F(MsgFormTest, KeepsTheNewest500LinesWithTheNewestOnTop) {
    for (int i = 0; i <= 500; ++i) {
        LogMessage(mkWarning, "w" + std::to_string(i));
    }
    const QStringList shown = ShownLines();
    ASSERT_EQ(shown.size(), 500);
    EXPECT_EQ(shown.first(), "Warning: w500");
    EXPECT_EQ(shown.last(), "Warning: w1"); // the very first message went out
    EXPECT_EQ(form.Lines().Count(), 500U);

    // A message of several lines counts as several; the log still never exceeds 500.
    LogMessage(mkInfo, "two\nlines");
    EXPECT_EQ(ShownLines().mid(0, 3), (QStringList{"Info: two", "lines", "Warning: w500"}));
    EXPECT_EQ(ShownLines().size(), 500);
}

TEST_F(MsgFormTest, AWarningShowsTheHiddenWindowWithItsLineOnTop) {
    ASSERT_FALSE(form.isVisible());
    LogMessage(mkInfo, "loaded");
    EXPECT_FALSE(form.isVisible()); // information stays in a hidden window
    EXPECT_EQ(ShownLines(), QStringList{"Info: loaded"});

    LogMessage(mkWarning, "Can't find file anywhere: a.mat");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ShownLines(),
              (QStringList{"Warning: Can't find file anywhere: a.mat", "Info: loaded"}));

    // "&Close" hides it with its lines; the next warning shows it again.
    form.Close1->trigger();
    EXPECT_FALSE(form.isVisible());
    LogMessage(mkInfo, "quiet");
    EXPECT_FALSE(form.isVisible());
    LogMessage(mkWarning, "again");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ShownLines().first(), "Warning: again");
    EXPECT_EQ(ShownLines().size(), 4);

    // The title bar's close only hides it too.
    EXPECT_FALSE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ShownLines().size(), 4);
}

TEST_F(MsgFormTest, ClearEmptiesTheBoxAndCountingStartsAgain) {
    for (int i = 0; i < 10; ++i) {
        LogMessage(mkWarning, "old");
    }
    form.Clear1->trigger();
    EXPECT_EQ(ShownLines(), QStringList{""}); // an empty box
    EXPECT_EQ(form.Lines().Count(), 0U);
    LogMessage(mkWarning, "new");
    EXPECT_EQ(ShownLines(), QStringList{"Warning: new"});
}

TEST_F(MsgFormTest, AnErrorWaitsInABoxAndLeavesTheWindowHidden) {
    std::size_t linesWhileBoxUp = 99;
    dialogs.onBox = [&] { linesWhileBoxUp = form.Lines().Count(); };
    LogMessage(mkError, "Out of memory");
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes[0].text, "Out of memory");
    EXPECT_EQ(dialogs.boxes[0].caption, "Error");
    EXPECT_EQ(dialogs.boxes[0].flags, 0);
    EXPECT_EQ(linesWhileBoxUp, 0U); // the line comes only once the box is dismissed
    EXPECT_EQ(ShownLines(), QStringList{"Error: Out of memory"});
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MsgFormTest, SwitchedOffWarningsStillShowTheWindow) {
    LogWarningMessages = false;
    LogMessage(mkWarning, "unseen");
    LogWarningMessages = true;
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Lines().Count(), 0U);

    LogMessage(static_cast<TMsgKind>(3), "no such kind");
    EXPECT_EQ(form.Lines().Count(), 0U);
}

TEST(MsgFormLifetime, TheWindowIsTheLogWhileItExists) {
    TRecordingSink before;
    const TScopedMessageSink installed(before);
    {
        TMsgForm form;
        EXPECT_EQ(MsgForm, &form);
        LogMessage(mkInfo, "to the window");
        EXPECT_EQ(form.Lines().Count(), 1U);
        EXPECT_EQ(before.lines.Count(), 0U);
    }
    EXPECT_EQ(MsgForm, nullptr);
    LogMessage(mkInfo, "back to the previous sink");
    EXPECT_EQ(before.lines.Count(), 1U);
}

} // namespace
} // namespace spindrel
