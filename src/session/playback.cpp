/*
 * Tracks the chosen animation's frame count and rate, the frame range and current frame, the
 * speed, the loop flag and the play state. It also works out the timer step and what each tick
 * shows next. Frames are always clamped into 0 .. last_.
 */
#include "session/playback.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"

namespace spindrel {

bool TPlayback::SetAnimation(std::int32_t nframes, std::int32_t fps) {
    // The flag, count and rate are stored before the check, so a throw for nframes < 1 leaves them
    // set while last_ and frame_ keep their old values.
    hasAnimation_ = true;
    frames_ = nframes;
    fps_ = fps;
    if (nframes < 1) {
        throw Exception("Scrollbar property out of range");
    }
    last_ = nframes - 1;
    const int before = frame_;
    frame_ = std::clamp(frame_, First(), last_);
    return frame_ != before;
}

void TPlayback::ClearAnimation() {
    hasAnimation_ = false;
    frames_ = 0;
    fps_ = 0;
}

int TPlayback::SetFrame(int frame) {
    frame_ = std::clamp(frame, First(), last_);
    return frame_;
}

int TPlayback::Stepped(int delta) const {
    // The sum is done in 64 bits so frame_ + delta cannot overflow before the clamp.
    const std::int64_t moved = static_cast<std::int64_t>(frame_) + delta;
    return static_cast<int>(std::clamp<std::int64_t>(moved, First(), last_));
}

double TPlayback::Seconds() const {
    if (fps_ == 0) {
        return 0.0;
    }
    return static_cast<double>(frame_) / std::fabs(static_cast<double>(fps_));
}

void TPlayback::SetSpeed(double speed) {
    speed_ = std::isnan(speed) ? 1.0 : std::clamp(speed, kSlowestPlaySpeed, kFastestPlaySpeed);
}

int TPlayback::Interval() const {
    if (fps_ == 0) {
        throw Exception("Division by zero");
    }
    // In thousandths of the rate, so that speed 1 gives exactly 1000 div fps and the
    // offered speeds divide without rounding surprises.
    const std::int64_t permille = std::llround(speed_ * 1000.0);
    // Example: 15 fps at speed 0.5 gives permille 500 and rate 7500, so the interval is 1000000 /
    // 7500 = 133 ms.
    const std::int64_t rate = std::abs(static_cast<std::int64_t>(fps_)) * permille;
    constexpr std::int64_t kMillion = 1'000'000;
    const std::int64_t interval = rate > 0 ? kMillion / rate : kMillion;
    return static_cast<int>(std::clamp<std::int64_t>(interval, 1, kMillion));
}

int TPlayback::Start() {
    // Interval is called only for its throw, so a zero rate stops Start before playing_ is set.
    static_cast<void>(Interval());
    playing_ = true;
    if (!loop_ && frame_ >= last_) {
        frame_ = First();
    }
    return frame_;
}

TPlayback::TTick TPlayback::NextTick() const {
    if (frame_ < last_) {
        return {frame_ + 1, false};
    }
    return loop_ ? TTick{First(), false} : TTick{frame_, true};
}

} // namespace spindrel
