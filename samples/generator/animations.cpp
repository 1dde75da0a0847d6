#include "animations.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "text_lines.h"

namespace spindrel::samples {

namespace {

TVec Round(TVec v, int decimals) {
    return {RoundTo(v.x, decimals), RoundTo(v.y, decimals), RoundTo(v.z, decimals)};
}

struct TPose {
    TVec position;
    TVec angles;
};

// A track with a key on each of frames 0 ... last, each running on towards the next by
// its change per frame; the last key runs on as the first does.
TTrackData EveryFrame(const std::string& node, int flags, int last,
                      const std::function<TPose(int frame)>& pose) {
    TTrackData track{node, {}};
    std::vector<TPose> poses;
    for (int f = 0; f <= last; ++f) {
        const TPose p = pose(f);
        poses.push_back({Round(p.position, 6), Round(p.angles, 4)});
    }
    for (int f = 0; f <= last; ++f) {
        const std::size_t at = static_cast<std::size_t>(f);
        const std::size_t next = f < last ? at + 1 : 1;
        const std::size_t from = f < last ? at : 0;
        TKeyEntryData entry;
        entry.frame = f;
        entry.flags = flags;
        entry.position = poses[at].position;
        entry.angles = poses[at].angles;
        entry.dposition = Round(poses[next].position - poses[from].position, 6);
        entry.dangles = Round(poses[next].angles - poses[from].angles, 4);
        track.entries.push_back(entry);
    }
    return track;
}

// A track of orientation keys (pitch only) at `frames`, each running on by its change per
// frame so that it reaches the next key's angle as that key takes over.
TTrackData PitchKeys(const std::string& node, const std::vector<int>& frames,
                     const std::vector<double>& pitches) {
    TTrackData track{node, {}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        TKeyEntryData entry;
        entry.frame = frames[i];
        entry.flags = kOrientationKey;
        entry.angles = {pitches[i], 0, 0};
        if (i + 1 < frames.size()) {
            const double gap = frames[i + 1] - frames[i];
            entry.dangles = {RoundTo((pitches[i + 1] - pitches[i]) / gap, 6), 0, 0};
        }
        track.entries.push_back(entry);
    }
    return track;
}

double Smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

TAnimData MakeWalk(int joints) {
    constexpr int period = 24;
    TAnimData anim;
    anim.description = "the demo robot walking on the spot";
    anim.frames = period + 1;
    anim.fps = 20;
    anim.joints = joints;
    // The phase of a frame; the last frame comes round to the first.
    const auto phase = [](int f) { return 2.0 * std::numbers::pi * (f % period) / period; };
    const auto s = [&](int f) { return std::sin(phase(f)); };
    const auto c = [&](int f) { return std::cos(phase(f)); };
    const auto pitch = [](double degrees) { return TPose{{}, {degrees, 0, 0}}; };
    auto add = [&](const std::string& node, const std::function<TPose(int)>& pose,
                   int flags = kOrientationKey) {
        anim.tracks.push_back(EveryFrame(node, flags, period, pose));
    };
    // The body dips as the legs spread and twists against the shoulders.
    add(
        "pelvis",
        [&](int f) {
            return TPose{{0, 0, -0.004 * s(f) * s(f)}, {0, -4 * s(f), 0}};
        },
        kPositionKey | kOrientationKey);
    add("torso", [&](int f) { return TPose{{}, {4, 7 * s(f), 0}}; });
    add("head", [&](int f) { return TPose{{}, {-3 + 2 * std::cos(2 * phase(f)), -6 * s(f), 0}}; });
    add("antenna", [&](int f) { return pitch(14 * std::sin(2 * phase(f) - 1.0)); });
    // Arms swing against the legs; the elbow bends more as the arm comes forward.
    add("l_arm", [&](int f) { return pitch(-26 * s(f)); });
    add("l_forearm", [&](int f) { return pitch(24 - 12 * s(f)); });
    add("r_arm", [&](int f) { return pitch(26 * s(f)); });
    add("r_forearm", [&](int f) { return pitch(24 + 12 * s(f)); });
    // Each knee bends most as its leg swings through; the feet stay nearly level.
    for (const double side : {1.0, -1.0}) {
        const std::string prefix = side > 0 ? "l_" : "r_";
        const auto thigh = [=](int f) { return side * 26 * s(f); };
        const auto knee = [=](int f) { return -(4 + 36 * std::max(0.0, side * c(f))); };
        add(prefix + "thigh", [=](int f) { return pitch(thigh(f)); });
        add(prefix + "shin", [=](int f) { return pitch(knee(f)); });
        add(prefix + "foot", [=](int f) { return pitch(-0.8 * (thigh(f) + knee(f))); });
    }
    return anim;
}

TAnimData MakeJump(int joints) {
    TAnimData anim;
    anim.description = "the demo robot crouching, jumping and landing";
    anim.frames = 31;
    anim.fps = 20;
    anim.joints = joints;
    // Crouch, take-off, top of the flight, falling, landing crouch, standing again.
    const std::vector<int> keys = {0, 6, 10, 15, 20, 24, 30};
    // The pelvis: in flight from frame 10 to 20 on a parabola, eased in between elsewhere.
    const auto height = [](int f) {
        if (f >= 10 && f <= 20) {
            const double t = f - 15;
            return 0.07 - (0.07 - 0.012) / 25.0 * t * t;
        }
        const std::vector<std::pair<int, double>> knots = {{0, 0.0},    {6, -0.027},  {10, 0.012},
                                                           {20, 0.012}, {24, -0.027}, {30, 0.0}};
        for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
            if (f <= knots[i + 1].first) {
                const double t =
                    static_cast<double>(f - knots[i].first) / (knots[i + 1].first - knots[i].first);
                return knots[i].second + (knots[i + 1].second - knots[i].second) * Smooth(t);
            }
        }
        return 0.0;
    };
    // In a crouch the feet would slide forward; the pelvis moves back to keep them put.
    const auto back = [](int f) {
        const auto dip = [](double t) { return std::sin(std::numbers::pi * t); };
        if (f <= 10) {
            return -0.008 * dip(f / 10.0);
        }
        if (f >= 20) {
            return -0.008 * dip((f - 20) / 10.0);
        }
        return 0.0;
    };
    anim.tracks.push_back(EveryFrame("pelvis", kPositionKey, 30, [&](int f) {
        return TPose{{0, back(f), height(f)}, {}};
    }));
    anim.tracks.push_back(PitchKeys("torso", keys, {0, 18, -5, 0, 5, 15, 0}));
    anim.tracks.push_back(PitchKeys("head", keys, {0, -12, 8, 0, -5, -10, 0}));
    anim.tracks.push_back(PitchKeys("antenna", keys, {0, -15, 25, -10, 20, -20, 0}));
    for (const std::string prefix : {"l_", "r_"}) {
        anim.tracks.push_back(PitchKeys(prefix + "arm", keys, {0, -45, 150, 160, 60, -20, 0}));
        anim.tracks.push_back(PitchKeys(prefix + "forearm", keys, {15, 30, 10, 10, 20, 30, 15}));
        anim.tracks.push_back(PitchKeys(prefix + "thigh", keys, {0, 55, -5, 35, 20, 55, 0}));
        anim.tracks.push_back(PitchKeys(prefix + "shin", keys, {0, -95, 0, -60, -30, -90, 0}));
        anim.tracks.push_back(PitchKeys(prefix + "foot", keys, {0, 40, 20, 25, 10, 35, 0}));
    }
    return anim;
}

TAnimData MakeWave(int joints) {
    constexpr int last = 20;
    TAnimData anim;
    anim.description = "the demo robot waving its right hand";
    anim.frames = last + 1;
    anim.fps = 15;
    anim.joints = joints;
    // How far the arm is up: rising over frames 0 to 4, up until 16, down again by 20.
    const auto up = [](int f) {
        if (f <= 4) {
            return Smooth(f / 4.0);
        }
        if (f >= 16) {
            return Smooth((last - f) / 4.0);
        }
        return 1.0;
    };
    // Two waves while the arm is up.
    const auto wave = [&](int f, double lag) {
        return up(f) * std::sin(2.0 * std::numbers::pi * (f - 4) / 6.0 - lag);
    };
    const auto add = [&](const std::string& node, const std::function<TVec(int)>& angles) {
        anim.tracks.push_back(EveryFrame(node, kOrientationKey, last, [&](int f) {
            return TPose{{}, angles(f)};
        }));
    };
    // Roll turns about Y: a positive roll tips a part's top towards +X, the robot's right.
    add("torso", [&](int f) { return TVec{0, 0, -4 * up(f)}; });
    add("head", [&](int f) { return TVec{-4 * up(f), -8 * up(f), 8 * up(f)}; });
    add("antenna", [&](int f) {
        return TVec{10 * std::sin(2.0 * std::numbers::pi * f / 10.0), 0, 0};
    });
    add("r_arm", [&](int f) { return TVec{10 * up(f), 0, -140 * up(f)}; });
    add("r_forearm", [&](int f) { return TVec{15 * (1 - up(f)), 0, 30 * wave(f, 0.0)}; });
    add("r_hand", [&](int f) { return TVec{0, 0, 20 * wave(f, 1.0)}; });
    add("l_arm", [&](int f) { return TVec{0, 0, 8 * up(f)}; });
    return anim;
}

} // namespace spindrel::samples
