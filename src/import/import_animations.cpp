// glTF animations as KEY animations: node tracks sampled at every frame, then reduced to the
// entries the game's linear run per frame needs.

#include <algorithm>
#include <cmath>

#include "import/import_parts.h"

namespace spindrel::import {

namespace {

// The most frames one animation may be sampled at, checked before any sample vector is filled.
constexpr std::int32_t kMostFrames = 100000;
// Frames times tracks: what one animation may ask to be sampled.
constexpr std::int64_t kMostSamples = 2000000;
// Keys sparser than this many per second are sampled at a multiple of their rate.
constexpr int kLeastSampledRate = 15;
// Rates from 1 up to this value are tried; past it, the default rate is used.
constexpr int kMostDetectedRate = 120;
constexpr int kDefaultRate = 30;
// How far a reduced track may stray from the samples, and the longest run of one entry (which
// bounds the work of the reduction).
constexpr double kPositionTolerance = 1e-6;
constexpr double kAngleTolerance = 1e-4;
constexpr int kLongestRun = 64;

// For cubic splines, each key stores in-tangent, value and out-tangent in that order. Sample reads
// the value at 3*key+1, the out-tangent at 3*key+2 and the next in-tangent at 3*(key+1).
struct TSampler {
    std::vector<double> times;
    std::vector<double> values; // components per key, three times that for cubic splines
    int components = 0;
    // Any interpolation other than "STEP" or "CUBICSPLINE" is treated as linear.
    enum { kStep, kLinear, kCubic } interpolation = kLinear;
};

// The sampler pointers point into the animation's `samplers` vector and stay valid only while that
// vector does not reallocate.
struct TTrack {
    int hnode = -1;
    int gltfNode = -1;
    const TSampler* translation = nullptr;
    const TSampler* rotation = nullptr;
};

// Refuses an index out of range, a count mismatch, times that decrease or are negative, and any
// non-finite number, before anything is sampled.
TSampler ReadSampler(const tinygltf::Model& document, const tinygltf::Animation& animation,
                     int index, int components, const std::string& file, const std::string& part) {
    if (index < 0 || static_cast<std::size_t>(index) >= animation.samplers.size()) {
        Fail(file, part, "its sampler " + std::to_string(index) + " is not in the file");
    }
    const tinygltf::AnimationSampler& source = animation.samplers[static_cast<std::size_t>(index)];
    TSampler sampler;
    sampler.components = components;
    if (source.interpolation == "STEP") {
        sampler.interpolation = TSampler::kStep;
    } else if (source.interpolation == "CUBICSPLINE") {
        sampler.interpolation = TSampler::kCubic;
    }
    sampler.times = ReadFloats(document, source.input, 1, file, part);
    sampler.values = ReadFloats(document, source.output, components, file, part);
    // Example: a cubic rotation sampler needs 4 × 3 = 12 values per key; a linear translation
    // needs 3.
    const std::size_t perKey = static_cast<std::size_t>(components) * (sampler.interpolation == TSampler::kCubic ? 3 : 1);
    if (sampler.times.empty() || sampler.values.size() != sampler.times.size() * perKey) {
        Fail(file, part, "its sampler's keys and values differ in number");
    }
    // Equal neighbouring times pass; only a decrease is refused.
    for (std::size_t i = 0; i < sampler.times.size(); ++i) {
        if (!std::isfinite(sampler.times[i]) || sampler.times[i] < 0.0 ||
            (i > 0 && sampler.times[i] < sampler.times[i - 1])) {
            Fail(file, part, "its key times are not increasing times from 0 on");
        }
    }
    for (const double v : sampler.values) {
        if (!std::isfinite(v)) {
            Fail(file, part, "a value is not a finite number");
        }
    }
    return sampler;
}

// Times before the first key or after the last are clamped to that key's value. Between keys,
// upper_bound minus one finds the segment: for times {0, 1, 2} and t = 1.5 it gives i = 1 and f =
// 0.5.
std::vector<double> Sample(const TSampler& s, double t) {
    const std::size_t n = static_cast<std::size_t>(s.components);
    const bool cubic = s.interpolation == TSampler::kCubic;
    const auto value = [&](std::size_t key) {
        const std::size_t at = (cubic ? 3 * key + 1 : key) * n;
        return std::vector<double>(s.values.begin() + static_cast<std::ptrdiff_t>(at),
                                   s.values.begin() + static_cast<std::ptrdiff_t>(at + n));
    };
    if (t <= s.times.front()) {
        return value(0);
    }
    if (t >= s.times.back()) {
        return value(s.times.size() - 1);
    }
    const std::size_t i = static_cast<std::size_t>(
        std::upper_bound(s.times.begin(), s.times.end(), t) - s.times.begin() - 1);
    const double span = s.times[i + 1] - s.times[i];
    const double f = span > 0.0 ? (t - s.times[i]) / span : 0.0;
    std::vector<double> a = value(i);
    const std::vector<double> b = value(i + 1);
    // A step holds the left key's value until the next key.
    if (s.interpolation == TSampler::kStep) {
        return a;
    }
    // A Hermite curve whose tangents are scaled by the segment's length in seconds.
    if (cubic) {
        const double f2 = f * f;
        const double f3 = f2 * f;
        for (std::size_t c = 0; c < n; ++c) {
            const double outTangent = s.values[(3 * i + 2) * n + c];
            const double inTangent = s.values[(3 * (i + 1)) * n + c];
            a[c] = (2 * f3 - 3 * f2 + 1) * a[c] + (f3 - 2 * f2 + f) * span * outTangent +
                   (-2 * f3 + 3 * f2) * b[c] + (f3 - f2) * span * inTangent;
        }
        return a;
    }
    // Only rotations have four components, so quaternions are slerped and every other track is
    // lerped per component.
    if (n == 4) {
        const TQuat q = QuatSlerp({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}, f);
        return {q[0], q[1], q[2], q[3]};
    }
    for (std::size_t c = 0; c < n; ++c) {
        a[c] += (b[c] - a[c]) * f;
    }
    return a;
}

// The frame rate: the smallest whole rate on whose frames every key time lies, else
// kDefaultRate. Keys sparser than kLeastSampledRate per second are sampled at kDefaultRate
// when their frames are among its frames, else at the least multiple of their rate above
// kLeastSampledRate.
int DetectRate(const std::vector<const TSampler*>& samplers) {
    // Example: keys at 0, 0.5 and 1 s fail rate 1 (frame 0.5), then fit rate 2; since 2 < 15 and
    // 30 % 2 == 0, the result is 30. Keys on sevenths fit rate 7, but 30 % 7 ≠ 0, so 7 × ((15 + 6)
    // / 7) = 21. A key time within 0.01 frame of a whole frame counts as on it.
    for (int rate = 1; rate <= kMostDetectedRate; ++rate) {
        bool fits = true;
        for (const TSampler* s : samplers) {
            for (const double t : s->times) {
                const double frame = t * rate;
                if (std::fabs(frame - std::round(frame)) > 0.01) {
                    fits = false;
                    break;
                }
            }
            if (!fits) {
                break;
            }
        }
        if (fits) {
            if (rate >= kLeastSampledRate) {
                return rate;
            }
            return kDefaultRate % rate == 0 ? kDefaultRate
                                            : rate * ((kLeastSampledRate + rate - 1) / rate);
        }
    }
    return kDefaultRate;
}

// Rounds to six decimals: 0.1234567 becomes 0.123457.
double Rounded(double value) {
    return std::round(value * 1e6) / 1e6;
}

// The frames at which entries start so that each entry's value plus its change per frame
// stays within `tolerance` of every sample up to the next entry; with each entry's change.
struct TKeys {
    std::vector<std::int32_t> frames;
    std::vector<TVec3> change;
};

// Greedy: from entry frame k, it keeps extending j while the straight run from v[k] to v[j] stays
// within tolerance of every sample between them, for at most kLongestRun frames. Example with one
// component, v = 0, 1, 2, 3, 10: from 0, j = 4 fails at frame 1 (2.5 against 1), so entries start
// at 0 (change 1), then 3 (change 7), then 4 (change 0). It needs at least one sample.
TKeys Reduce(const std::vector<TVec3>& v, double tolerance) {
    TKeys keys;
    const int n = static_cast<int>(v.size());
    int k = 0;
    while (true) {
        keys.frames.push_back(k);
        if (k == n - 1) {
            keys.change.push_back({0.0, 0.0, 0.0});
            break;
        }
        int best = k + 1;
        TVec3 bestChange{};
        // The run limit caps the work at about 64 × 64 checks per entry.
        for (int j = k + 1; j < n && j - k <= kLongestRun; ++j) {
            TVec3 d;
            for (std::size_t c = 0; c < 3; ++c) {
                d[c] = Rounded((v[static_cast<std::size_t>(j)][c] - v[static_cast<std::size_t>(k)][c]) / (j - k));
            }
            bool fits = true;
            for (int f = k + 1; f <= j && fits; ++f) {
                for (std::size_t c = 0; c < 3; ++c) {
                    // The run starts from the rounded start value and steps by the rounded change,
                    // so the check matches what the entry will hold.
                    const double run = Rounded(v[static_cast<std::size_t>(k)][c]) + (f - k) * d[c];
                    // The key at j gives its own value at j, so j needs only to be near.
                    if (std::fabs(run - v[static_cast<std::size_t>(f)][c]) > (f == j ? 1e300 : tolerance)) {
                        fits = false;
                    }
                }
            }
            // Stops at the first j that does not fit, even if a longer run would fit again.
            if (!fits) {
                break;
            }
            best = j;
            bestChange = d;
        }
        if (best == k + 1) {
            for (std::size_t c = 0; c < 3; ++c) {
                bestChange[c] = Rounded(v[static_cast<std::size_t>(k) + 1][c] - v[static_cast<std::size_t>(k)][c]);
            }
        }
        keys.change.push_back(bestChange);
        k = best;
    }
    return keys;
}

} // namespace

// For each animation, it reads the channels into tracks keyed by model node, picks a frame rate,
// checks the size, samples every frame, reduces each track, and writes merged entries into one KEY
// per animation.
void ConvertAnimations(const tinygltf::Model& document, const TScene& scene,
                       const TImportOptions& options, const std::string& file, TImported& out) {
    // Keeps KEY names unique across all animations of this import.
    std::set<std::string> taken;
    for (std::size_t a = 0; a < document.animations.size(); ++a) {
        const tinygltf::Animation& animation = document.animations[a];
        const std::string part = "animation " + std::to_string(a) + (animation.name.empty() ? "" : " (" + animation.name + ")");
        std::vector<TSampler> samplers;
        // Reserving one slot per channel means push_back never reallocates, which keeps the
        // tracks' pointers into `samplers` valid.
        samplers.reserve(animation.channels.size());
        // A std::map orders the nodes by model index. Two channels for the same node and path
        // leave the later one in the track.
        std::map<int, TTrack> tracks; // by model node
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            const int node = channel.target_node;
            if (node < 0 || static_cast<std::size_t>(node) >= document.nodes.size()) {
                Fail(file, part, "a channel moves node " + std::to_string(node) + ", which is not in the file");
            }
            if (channel.target_path == "weights") {
                Fail(file, part, "it morphs a mesh: 3DO meshes keep one shape");
            }
            const TNodeMap& map = scene.nodes[static_cast<std::size_t>(node)];
            const int components = channel.target_path == "rotation" ? 4 : 3;
            samplers.push_back(ReadSampler(document, animation, channel.sampler, components, file, part));
            const TSampler& sampler = samplers.back();
            // Scale channels are accepted only when each value stays within 1e-6 of the node's
            // rest scale (1, 1, 1 when it has none), and they add no track. The check applies to
            // step and linear samplers.
            if (channel.target_path == "scale") {
                const tinygltf::Node& n = document.nodes[static_cast<std::size_t>(node)];
                const std::vector<double> rest = n.scale.size() == 3 ? n.scale : std::vector<double>{1.0, 1.0, 1.0};
                for (std::size_t i = 0; i < sampler.values.size(); ++i) {
                    if (std::fabs(sampler.values[i] - rest[i % 3]) > 1e-6 && sampler.interpolation != TSampler::kCubic) {
                        Fail(file, part, "it scales node " + std::to_string(node) + ", which 3DO nodes cannot");
                    }
                }
                continue;
            }
            if (channel.target_path != "translation" && channel.target_path != "rotation") {
                out.warnings.push_back(part + ": a channel of the unknown kind '" + channel.target_path + "' left out");
                continue;
            }
            // A glTF node with no model node, such as a left-out axis root, has no place in the
            // KEY, so its channel is dropped with a warning.
            if (map.hnode < 0) {
                out.warnings.push_back(part + ": node " + std::to_string(node) + " is not part of the model: its channel is left out");
                continue;
            }
            TTrack& track = tracks[map.hnode];
            track.hnode = map.hnode;
            track.gltfNode = node;
            (channel.target_path == "rotation" ? track.rotation : track.translation) = &sampler;
        }
        // An animation with no track writes no KEY, so every KEY has at least one node.
        if (tracks.empty()) {
            out.warnings.push_back(part + " moves no node of the model: left out");
            continue;
        }
        std::vector<const TSampler*> used;
        // The animation's length is the latest key time over the samplers in use.
        double last = 0.0;
        for (const auto& [hnode, track] : tracks) {
            for (const TSampler* s : {track.translation, track.rotation}) {
                if (s != nullptr) {
                    used.push_back(s);
                    last = std::max(last, s->times.back());
                }
            }
        }
        const int fps = options.fps > 0 ? options.fps : DetectRate(used);
        // Example: a last key at 2.0 s at 30 per second gives frame 60, so 61 frames.
        const double lastFrame = std::round(last * fps);
        // The products are computed in double so they cannot overflow before the limits are
        // checked.
        if (lastFrame + 1 > kMostFrames ||
            (lastFrame + 1) * static_cast<double>(tracks.size()) > static_cast<double>(kMostSamples)) {
            Fail(file, part, "it lasts " + std::to_string(last) + " s, " + std::to_string(lastFrame + 1) +
                                 " frames at " + std::to_string(fps) + " per second: more than can be imported");
        }
        const auto frames = static_cast<std::int32_t>(lastFrame) + 1;

        auto key = std::make_unique<TKeyFile>();
        key->fps = fps;
        key->nframes = frames;
        for (const auto& [hnode, track] : tracks) {
            const T3DOHNode& model = *out.model->hnodes().GetItem(hnode);
            const TNodeMap& map = scene.nodes[static_cast<std::size_t>(track.gltfNode)];
            const tinygltf::Node& n = document.nodes[static_cast<std::size_t>(track.gltfNode)];
            std::vector<TVec3> positions;
            std::vector<TVec3> angles;
            // Starts at the rest angles and then carries each frame's result forward as the
            // reference for the next frame's QuatAngles.
            TVec3 near{model.pitch, model.yaw, model.roll};
            for (std::int32_t f = 0; f < frames; ++f) {
                const double t = static_cast<double>(f) / fps;
                if (track.translation != nullptr) {
                    const std::vector<double> s = Sample(*track.translation, t);
                    TVec3 p{s[0], s[1], s[2]};
                    // When the node is not raw, translations are turned into the game's axes and
                    // scaled by `parentScale`. Rotations are conjugated the same way: G·q·G⁻¹ on
                    // the normalised quaternion.
                    if (!map.raw) {
                        p = QuatRotate(kGltfToGame, p);
                    }
                    positions.push_back({p[0] * map.parentScale, p[1] * map.parentScale, p[2] * map.parentScale});
                } else {
                    // Frames of a channel the track lacks hold the model node's rest values.
                    positions.push_back({model.x, model.y, model.z});
                }
                if (track.rotation != nullptr) {
                    const std::vector<double> s = Sample(*track.rotation, t);
                    TQuat q{s[0], s[1], s[2], s[3]};
                    if (!map.raw) {
                        q = QuatMultiply(QuatMultiply(kGltfToGame, QuatNormalized(q)), QuatConjugate(kGltfToGame));
                    }
                    near = QuatAngles(q, near);
                    angles.push_back(near);
                } else {
                    angles.push_back({model.pitch, model.yaw, model.roll});
                }
            }
            (void)n;
            // A missing channel yields no entry frames, so its flag is never set.
            const TKeys positionKeys = track.translation != nullptr ? Reduce(positions, kPositionTolerance) : TKeys{};
            const TKeys angleKeys = track.rotation != nullptr ? Reduce(angles, kAngleTolerance) : TKeys{};
            TKEYNode& node = *key->AddNode();
            node.meshname = model.hnodename;
            std::size_t p = 0;
            std::size_t o = 0;
            // Merges the two sorted frame lists into one entry per distinct frame. Each entry
            // carries the full sample and flags the channels whose runs start there. Position
            // frames {0, 3, 4} and angle frames {0, 2, 4} give entries at 0 (both), 2
            // (orientation), 3 (position) and 4 (both).
            while (p < positionKeys.frames.size() || o < angleKeys.frames.size()) {
                const std::int32_t frame = std::min(
                    p < positionKeys.frames.size() ? positionKeys.frames[p] : INT32_MAX,
                    o < angleKeys.frames.size() ? angleKeys.frames[o] : INT32_MAX);
                TKEYEntry& entry = *node.AddEntry();
                entry.frame = frame;
                const TVec3& position = positions[static_cast<std::size_t>(frame)];
                const TVec3& angle = angles[static_cast<std::size_t>(frame)];
                entry.x = position[0];
                entry.y = position[1];
                entry.z = position[2];
                entry.pitch = angle[0];
                entry.yaw = angle[1];
                entry.roll = angle[2];
                if (p < positionKeys.frames.size() && positionKeys.frames[p] == frame) {
                    entry.flags |= kKeyPositionFlag;
                    entry.dx = positionKeys.change[p][0];
                    entry.dy = positionKeys.change[p][1];
                    entry.dz = positionKeys.change[p][2];
                    ++p;
                }
                if (o < angleKeys.frames.size() && angleKeys.frames[o] == frame) {
                    entry.flags |= kKeyOrientationFlag;
                    entry.dpitch = angleKeys.change[o][0];
                    entry.dyaw = angleKeys.change[o][1];
                    entry.droll = angleKeys.change[o][2];
                    ++o;
                }
            }
        }
        // An unnamed animation is named by its index: "anim0", "anim1", and so on.
        std::string wanted = animation.name.empty() ? "anim" + std::to_string(a) : animation.name;
        // `export` names animations after their KEY files.
        if (wanted.size() > 4 && (wanted.ends_with(".key") || wanted.ends_with(".KEY"))) {
            wanted.resize(wanted.size() - 4);
        }
        std::string stem = UniqueName(StorableName(wanted, kMostNameChars, "ANIM"), kMostNameChars, taken);
        // Example: model "robot" and stem "WALK" give "robot_walk.key", lowered in ASCII to match
        // the model's file name.
        std::string fileName = out.name + "_" + stem + ".key";
        for (char& c : fileName) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        key->name = fileName;
        out.keys.push_back({fileName, std::move(key)});
    }
}

} // namespace spindrel::import
