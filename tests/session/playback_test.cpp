// The player without a window: the timer's step, what each tick shows, the range and the
// frame as animations come and go, and the camera's turn drag.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/exceptions.h"
#include "session/camera_state.h"
#include "session/playback.h"

namespace spindrel {
namespace {

// Extreme rates, steps and drags check that the arithmetic neither overflows nor wraps.
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

// The interval is 1000 / (|fps| × speed) truncated, with speed held between 0.1 and 4 and NaN
// taken as 1. For example, 15 fps at 0.25 gives 1000 / 3.75 = 266.67, so 266.
TEST(Playback, IntervalIsTheRateDividedAtTheChosenSpeed) {
    struct Case {
        std::int32_t fps;
        double speed;
        int interval;
    };
    const Case cases[] = {
        // At speed 1, 1000 div fps as the player has always ticked.
        {15, 1.0, 66},  {20, 1.0, 50},   {30, 1.0, 33},   {-15, 1.0, 66},
        {15, 0.1, 666}, {15, 0.25, 266}, {15, 0.5, 133},  {15, 2.0, 33},  {15, 4.0, 16},
        {20, 0.1, 500}, {20, 4.0, 12},   {1, 0.1, 10000},
        // Never below a millisecond, whatever the rate.
        {1000, 1.0, 1}, {5000, 1.0, 1},  {kMaxInt, 4.0, 1}, {kMinInt, 4.0, 1},
        // Speeds outside the offered ones are held to their limits.
        {15, 10.0, 16}, {15, 0.0, 666},  {15, -2.0, 666},
        {15, std::numeric_limits<double>::quiet_NaN(), 66},
        {15, std::numeric_limits<double>::infinity(), 16},
    };
    for (const Case& c : cases) {
        // Each failure is labelled with its rate and speed.
        SCOPED_TRACE(testing::Message() << c.fps << " fps at " << c.speed);
        TPlayback playback;
        playback.SetAnimation(10, c.fps);
        playback.SetSpeed(c.speed);
        EXPECT_EQ(playback.Interval(), c.interval);
    }
}

// Start refuses both without an animation and at 0 fps, and a refused start leaves playback
// stopped.
TEST(Playback, WithoutARatePlayIsRefused) {
    TPlayback playback;
    EXPECT_THROW(playback.Start(), Exception); // no animation
    playback.SetAnimation(10, 0);
    try {
        playback.Start();
        FAIL() << "played at 0 fps";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Division by zero");
    }
    EXPECT_FALSE(playback.Playing());
}

// A tick moves to the next frame. At the last frame it goes back to 0 when looping, or else stays
// on that frame and asks to stop. A one-frame animation that loops keeps going at 0.
TEST(Playback, EachTickMovesOnAndTheLastFrameWrapsOrStops) {
    struct Case {
        std::int32_t frames;
        int frame;
        bool loop;
        int next;
        bool stop;
    };
    const Case cases[] = {
        {25, 0, true, 1, false},  {25, 23, true, 24, false}, {25, 24, true, 0, false},
        {25, 0, false, 1, false}, {25, 23, false, 24, false}, {25, 24, false, 24, true},
        {1, 0, true, 0, false},   {1, 0, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " of " << c.frames
                                        << (c.loop ? " looping" : " once"));
        TPlayback playback;
        playback.SetAnimation(c.frames, 15);
        playback.SetLoop(c.loop);
        playback.SetFrame(c.frame);
        const TPlayback::TTick tick = playback.NextTick();
        EXPECT_EQ(tick.next, c.next);
        EXPECT_EQ(tick.stop, c.stop);
    }
}

// Only a non-looping start at the last frame (29 of 30) restarts from frame 0; otherwise play
// starts where the frame already is.
TEST(Playback, PlayWithLoopOffStartsAgainFromTheFirstFrameAtTheEnd) {
    struct Case {
        bool loop;
        int frame;
        int start;
    };
    const Case cases[] = {{true, 29, 29}, {false, 29, 0}, {false, 12, 12}, {true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " loop " << c.loop);
        TPlayback playback;
        playback.SetAnimation(30, 15);
        playback.SetLoop(c.loop);
        playback.SetFrame(c.frame);
        EXPECT_EQ(playback.Start(), c.start);
        EXPECT_EQ(playback.Frame(), c.start);
        EXPECT_TRUE(playback.Playing());
        playback.Stop();
        EXPECT_FALSE(playback.Playing());
    }
}

// SetFrame clamps to 0 to Last and returns the clamped frame, and SetAnimation returns true only
// when it has to pull the current frame in.
TEST(Playback, TheRangeFollowsTheChosenAnimationAndClampsTheFrame) {
    TPlayback playback;
    EXPECT_EQ(playback.Last(), 0);
    EXPECT_FALSE(playback.SetAnimation(30, 15));
    EXPECT_EQ(playback.Last(), 29);
    EXPECT_EQ(playback.SetFrame(40), 29);
    EXPECT_EQ(playback.SetFrame(-3), 0);
    playback.SetFrame(20);

    // A shorter animation pulls the frame in; a longer one leaves it.
    EXPECT_TRUE(playback.SetAnimation(10, 15));
    EXPECT_EQ(playback.Frame(), 9);
    EXPECT_FALSE(playback.SetAnimation(30, 15));
    EXPECT_EQ(playback.Frame(), 9);

    // No frames: refused with the range kept, but the rate is the new animation's.
    try {
        playback.SetAnimation(0, 20);
        FAIL() << "took an animation without frames";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Scrollbar property out of range");
    }
    EXPECT_EQ(playback.Last(), 29);
    EXPECT_EQ(playback.Frame(), 9);
    EXPECT_EQ(playback.Fps(), 20);

    // None chosen: the range and frame stay, and there is nothing to play.
    playback.ClearAnimation();
    EXPECT_FALSE(playback.HasAnimation());
    EXPECT_EQ(playback.Last(), 29);
    EXPECT_EQ(playback.Frame(), 9);
    EXPECT_THROW(playback.Interval(), Exception);
}

// Stepped returns the clamped frame without moving the current one, which stays at 7, as the
// following -1 step giving 6 shows. Seconds is frame / |fps|, so 7 / 20 = 0.35, and 0 fps gives 0.
TEST(Playback, StepsStayInTheRangeAndTimeFollowsTheRate) {
    TPlayback playback;
    playback.SetAnimation(25, 20);
    playback.SetFrame(7);
    EXPECT_EQ(playback.Stepped(1), 8);
    EXPECT_EQ(playback.Stepped(-1), 6);
    EXPECT_EQ(playback.Stepped(-100), 0);
    EXPECT_EQ(playback.Stepped(kMaxInt), 24);
    EXPECT_EQ(playback.Stepped(kMinInt), 0);
    EXPECT_DOUBLE_EQ(playback.Seconds(), 0.35);

    struct Case {
        std::int32_t fps;
        double seconds;
    };
    for (const Case c : {Case{-20, 0.35}, Case{0, 0.0}, Case{1, 7.0}}) {
        SCOPED_TRACE(c.fps);
        playback.SetAnimation(25, c.fps);
        EXPECT_DOUBLE_EQ(playback.Seconds(), c.seconds);
    }
}

// Yaw turns by dx / 2 and pitch by dy / 2, truncated toward zero and wrapped into 0 to 359. For
// example, dx = 3 and dy = -3 give 1 and -1, so yaw 1 and pitch 359, while kMinInt / 2 =
// -1073741824 ≡ 296 (mod 360) for pitch.
TEST(CameraState, ADragTurnsHalfADegreeAPixelAndWraps) {
    struct Case {
        int pitch;
        int yaw;
        int dx;
        int dy;
        int turnedPitch;
        int turnedYaw;
    };
    const Case cases[] = {
        {0, 0, -20, 30, 15, 350}, {0, 0, 1, -1, 0, 0},       {0, 0, 3, -3, 359, 1},
        {350, 10, 40, 40, 10, 30}, {0, 0, 720, 1440, 0, 0}, {0, 0, kMaxInt, kMinInt, 296, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        TCameraState camera;
        camera.SetAngles(c.pitch, c.yaw);
        camera.BeginTurn();
        camera.TurnBy(c.dx / 2, c.dy / 2); // where the pointer was half way
        camera.TurnBy(c.dx, c.dy);         // a turn is from where the drag began
        EXPECT_EQ(camera.Pitch(), c.turnedPitch);
        EXPECT_EQ(camera.Yaw(), c.turnedYaw);
    }
}

// A zoom of 20 gives a factor of 2. A large outward wheel turn is held at kZoomFarthest, and Reset
// puts the angles back to 0 and the zoom to kZoomFramed.
TEST(CameraState, ZoomAndLabel) {
    TCameraState camera;
    EXPECT_DOUBLE_EQ(camera.ZoomFactor(), 1.0);
    camera.SetZoom(20);
    EXPECT_DOUBLE_EQ(camera.ZoomFactor(), 2.0);
    EXPECT_EQ(camera.WheelZoom(1.0, kZoomClosest, kZoomFarthest), 18);
    EXPECT_EQ(camera.WheelZoom(-1000.0, kZoomClosest, kZoomFarthest), kZoomFarthest);
    camera.SetAngles(15, 350);
    EXPECT_EQ(camera.AngleText(), "PCH: 15 YAW: 350");
    camera.Reset();
    EXPECT_EQ(camera.AngleText(), "PCH: 0 YAW: 0");
    EXPECT_EQ(camera.Zoom(), kZoomFramed);
}

} // namespace
} // namespace spindrel
