#pragma once
// TPlayback: the animation player without a window. It holds the chosen animation's frame
// count and rate, the frame range the frame bar offers, the frame shown, the speed and loop
// the user chose and whether it plays, and says what each tick of the play timer shows
// next. The main window keeps one, mirrors it in its frame bar, frame entry and timer, and
// asks it what a command does.
//
// Plain integer arithmetic (64-bit where rates multiply); safe on any frame count or rate an
// animation file holds, negative, zero or huge: nothing overflows or divides by zero.

#include <cstdint>

namespace spindrel {

// The speeds offered, as multiples of the animation's own rate, and their limits.
inline constexpr double kPlaySpeeds[] = {0.1, 0.25, 0.5, 1.0, 2.0, 4.0};
inline constexpr double kSlowestPlaySpeed = 0.1;
inline constexpr double kFastestPlaySpeed = 4.0;

class TPlayback {
public:
    // What a tick of the play timer does once it has shown the current frame: the frame it
    // moves to, and whether playing stops there.
    struct TTick {
        int next = 0;
        bool stop = false;
    };

    // The animation chosen: `nframes` frames at `fps` frames a second. Its rate is taken
    // first; then the range becomes 0 .. nframes - 1 and the frame is clamped into it, unless
    // nframes < 1, which throws Exception "Scrollbar property out of range" with the range
    // and frame as they were. Returns whether the frame moved.
    bool SetAnimation(std::int32_t nframes, std::int32_t fps);
    // No animation is chosen: the range and the frame stay as they were, with no rate.
    void ClearAnimation();
    bool HasAnimation() const { return hasAnimation_; }
    // The chosen animation's frame count and rate as its file gives them (0 without one).
    std::int32_t Frames() const { return frames_; }
    std::int32_t Fps() const { return fps_; }

    // The range of frames offered; First() is always 0.
    int First() const { return 0; }
    int Last() const { return last_; }
    int Frame() const { return frame_; }
    // Moves to `frame`, clamped into First() .. Last(); returns the frame now shown.
    int SetFrame(int frame);
    // The frame `delta` frames from the current one, clamped into the range.
    int Stepped(int delta) const;
    // Where the current frame lies in time at the animation's own rate: Frame() / |fps| in
    // seconds; 0 without a rate.
    double Seconds() const;

    // The speed, a multiple of the animation's rate, kept within kSlowestPlaySpeed ..
    // kFastestPlaySpeed (a NaN gives 1).
    double Speed() const { return speed_; }
    void SetSpeed(double speed);
    // Whether playing goes from the last frame back to the first (on) or stops there (off).
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // The timer's step in milliseconds: 1000 div |fps| at speed 1 (15 fps: 66 ms), the step
    // divided by the speed otherwise, never below 1 ms. Throws Exception "Division by zero"
    // for a rate of 0 or no animation.
    int Interval() const;
    bool Playing() const { return playing_; }
    // Starts playing and returns the frame to start from: the current one, or with loop off
    // at the last frame the first one (playing on would stop at once). Throws as Interval
    // does, not playing then.
    int Start();
    void Stop() { playing_ = false; }
    // What the next tick does: the frame after the current one; after the last, the first
    // with loop on, or with loop off the last again and a stop.
    TTick NextTick() const;

private:
    bool hasAnimation_ = false;
    std::int32_t frames_ = 0;
    std::int32_t fps_ = 0;
    int last_ = 0;
    int frame_ = 0;
    double speed_ = 1.0;
    bool loop_ = true;
    bool playing_ = false;
};

} // namespace spindrel
