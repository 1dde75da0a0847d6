/*
 * Tests the logging front end. LogMessage prefixes each line by its kind and routes it to
 * whichever sink is installed. TScopedMessageSink installs a sink for a scope and then restores
 * the previous one. TMessageLines keeps lines newest first under a 500-line cap. The global
 * switches are set to true before and after each test so that changes made in one test cannot leak
 * into the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/log.h"

namespace spindrel {
namespace {

// Every test starts from the program's initial switches and its own recording sink.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogInfoMessages = true;
        LogWarningMessages = true;
    }
    void TearDown() override {
        LogInfoMessages = true;
        LogWarningMessages = true;
    }

    // Members are built in declaration order and destroyed in reverse, so the sink outlives the
    // guard that refers to it.
    TRecordingSink sink;
    TScopedMessageSink guard{sink};
};

// Only the warning raises the log, once. The lines read newest first, each prefixed by its kind.
TEST_F(LogTest, KindsPrefixTheirLinesAndOnlyWarningsShowTheLog) {
    LogMessage(mkInfo, "loaded");
    EXPECT_EQ(sink.shows, 0);
    LogMessage(mkWarning, "Can't find file anywhere: dflt.mat");
    EXPECT_EQ(sink.shows, 1);
    LogMessage(mkError, "boom");
    EXPECT_EQ(sink.shows, 1);

    ASSERT_EQ(sink.lines.Count(), 3u);
    EXPECT_EQ(sink.lines.Line(0), "Error: boom");
    EXPECT_EQ(sink.lines.Line(1), "Warning: Can't find file anywhere: dflt.mat");
    EXPECT_EQ(sink.lines.Line(2), "Info: loaded");
}

// An error opens a box showing the bare text with caption "Error" and flags 0. A line count of
// zero when the box was shown proves the box came before the line.
TEST_F(LogTest, ErrorShowsTheBareTextInABoxBeforeTheLineIsAdded) {
    LogMessage(mkError, "bad thing");
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "bad thing");
    EXPECT_EQ(sink.boxes[0].caption, "Error");
    EXPECT_EQ(sink.boxes[0].flags, 0);
    EXPECT_EQ(sink.boxes[0].linesWhenShown, 0u);
    EXPECT_EQ(sink.lines.Line(0), "Error: bad thing");
}

// Both switches suppress the lines, but the warning still raises the log.
TEST_F(LogTest, SwitchesGateLinesButAWarningStillShowsTheLog) {
    LogInfoMessages = false;
    LogWarningMessages = false;
    LogMessage(mkInfo, "i");
    LogMessage(mkWarning, "w");
    EXPECT_EQ(sink.lines.Count(), 0u);
    EXPECT_EQ(sink.shows, 1);

    // No switch gates errors.
    LogMessage(mkError, "e");
    EXPECT_EQ(sink.lines.Count(), 1u);
}

// Values outside the known kinds produce no line, no show and no box.
TEST_F(LogTest, UnknownKindsDoNothing) {
    for (const int kind : {3, 4, 255}) {
        LogMessage(static_cast<TMsgKind>(kind), "ignored");
    }
    EXPECT_EQ(sink.lines.Count(), 0u);
    EXPECT_EQ(sink.shows, 0);
    EXPECT_TRUE(sink.boxes.empty());
}

// The recording sink answers kIdOk, and MsgBox passes that answer back.
TEST_F(LogTest, MsgBoxReturnsTheButtonOfTheSink) {
    EXPECT_EQ(MsgBox("text", "caption", 0), kIdOk);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].caption, "caption");
}

// The inner guard swaps in its own sink. When the guard is destroyed, the outer sink receives
// messages again.
TEST_F(LogTest, ScopedSinkRestoresThePreviousOne) {
    {
        TRecordingSink inner;
        TScopedMessageSink innerGuard{inner};
        LogMessage(mkWarning, "inner");
        EXPECT_EQ(inner.lines.Count(), 1u);
    }
    LogMessage(mkWarning, "outer");
    ASSERT_EQ(sink.lines.Count(), 1u);
    EXPECT_EQ(sink.lines.Line(0), "Warning: outer");
}

TEST(MessageLinesTest, The501stMessagePushesTheOldestOut) {
    TMessageLines lines;
    for (int i = 1; i <= 500; ++i) {
        lines.AddLine("message " + std::to_string(i));
    }
    EXPECT_EQ(lines.Count(), 500u);
    EXPECT_EQ(lines.Line(499), "message 1");

    lines.AddLine("message 501");
    EXPECT_EQ(lines.Count(), 500u);
    EXPECT_EQ(lines.Line(0), "message 501");
    EXPECT_EQ(lines.Line(499), "message 2");
}

// A message is split at "\r\n" and "\n", so this one adds three lines and the count becomes four.
// Then 4 + 496 filler lines reach the 500 cap.
TEST(MessageLinesTest, AMultiLineMessageTakesSeveralLinesAndOnlyTheBottomLineGoes) {
    TMessageLines lines;
    lines.AddLine("old");
    lines.AddLine("first\r\nsecond\nthird");
    ASSERT_EQ(lines.Count(), 4u);
    EXPECT_EQ(lines.Line(0), "first");
    EXPECT_EQ(lines.Line(2), "third");
    EXPECT_EQ(lines.Line(3), "old");

    for (int i = 0; i < 496; ++i) {
        lines.AddLine("filler");
    }
    ASSERT_EQ(lines.Count(), 500u);
    // The bottom line is the oldest message; the next one drops it, then the tail "third".
    lines.AddLine("a");
    EXPECT_EQ(lines.Line(499), "third");
    lines.AddLine("b");
    EXPECT_EQ(lines.Line(499), "second");
    EXPECT_EQ(lines.Count(), 500u);

    // Messages of several lines at the cap push out as many bottom lines as they bring.
    for (int i = 0; i < 300; ++i) {
        lines.AddLine("x\ny\nz");
    }
    EXPECT_EQ(lines.Count(), 500u);
    EXPECT_EQ(lines.Line(0), "x");
    EXPECT_EQ(lines.Line(499), "y");
}

// Clear empties the lines so the count starts again from zero.
TEST(MessageLinesTest, ClearStartsTheCountAgain) {
    TMessageLines lines;
    lines.AddLine("x");
    lines.AddLine("y");
    lines.Clear();
    lines.AddLine("Warning: z");
    EXPECT_EQ(lines.Count(), 1u);
    EXPECT_EQ(lines.Text(), "Warning: z");
}

} // namespace
} // namespace spindrel
