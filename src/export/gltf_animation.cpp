// An animation as a glTF animation, sampled at every frame.

#include <string>
#include <unordered_map>
#include <vector>

#include "anim/key_file.h"
#include "base/ascii.h"
#include "base/exceptions.h"
#include "base/log.h"
#include "model/model3do.h"
#include "export/gltf_parts.h"

namespace spindrel {

namespace {

// Frames beyond this are not sampled: a hostile frame count must not fill the disk.
constexpr std::int32_t kMostFrames = 100000;

// Pairs a hierarchy node, by its index in model.hnodes(), with the track that drives it; the glTF
// node is this index plus kNodeOffset.
struct TDriven {
    int node = 0; // model node index
    const TKEYNode* track = nullptr;
};

// The node each track drives, as posing pairs them: the k-th track of a name takes the
// model's k-th node of that name, ASCII letters compared without case.
std::vector<TDriven> PairTracks(const T3DO& model, const TKeyFile& key) {
    // Upper-cased node name to that name's node indexes in model order, so entry k of a name is
    // the model's k-th node of that name.
    std::unordered_map<std::string, std::vector<int>> byName;
    for (int i = 0; i < model.hnodes().Count(); ++i) {
        byName[UpperCaseAscii(model.hnodes().GetItem(i)->hnodename)].push_back(i);
    }
    // How many nodes of each name earlier tracks have taken; a name's first lookup through
    // operator[] starts it at 0.
    std::unordered_map<std::string, std::size_t> claimed;
    std::vector<TDriven> driven;
    for (const TKEYNode* track : key.nodes()) {
        const std::string name = UpperCaseAscii(track->meshname);
        const auto found = byName.find(name);
        // Skips a track with no node of its name, or with every such node already taken. With two
        // "ARM" nodes and three "arm" tracks, the first two tracks take nodes 0 and 1 of that name
        // and the third is dropped.
        if (found == byName.end() || claimed[name] == found->second.size()) {
            continue;
        }
        driven.push_back({found->second[claimed[name]++], track});
    }
    return driven;
}

tinygltf::AnimationChannel Channel(int sampler, int node, const char* path) {
    tinygltf::AnimationChannel channel;
    channel.sampler = sampler;
    channel.target_node = node;
    channel.target_path = path;
    return channel;
}

} // namespace

void AddAnimation(tinygltf::Model& document, const T3DO& model, const TKeyFile& key,
                  const std::string& name) {
    const std::vector<TDriven> driven = PairTracks(model, key);
    // Checked before the frame count, so an animation that drives nothing is only warned about,
    // even when it has too many frames.
    if (driven.empty()) {
        LogMessage(mkWarning, "Animation " + name + " moves no node of the model: left out");
        return;
    }
    if (key.nframes > kMostFrames) {
        throw Exception("Cannot export animation " + name + ": " + std::to_string(key.nframes) +
                        " frames are more than " + std::to_string(kMostFrames));
    }
    // At least one sample, so a count of 0 or below still exports frame 0 at time 0.
    const std::int32_t frames = std::max<std::int32_t>(key.nframes, 1);
    double fps = key.fps;
    // A rate of zero or below would give infinite or falling times, so 15 is used instead.
    if (fps <= 0) {
        LogMessage(mkWarning, "Animation " + name + " has " + std::to_string(key.fps) +
                                  " frames per second: exported at 15");
        fps = 15;
    }
    std::vector<float> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (std::int32_t frame = 0; frame < frames; ++frame) {
        // Frame 30 at 15 frames per second is at 2.0 seconds; the times rise strictly from 0.
        times.push_back(static_cast<float>(frame / fps));
    }
    tinygltf::Animation animation;
    animation.name = name;
    // One time accessor with min and max, as glTF requires on animation inputs, shared by every
    // sampler of this animation.
    const int input = AddFloatAccessor(document, times, TINYGLTF_TYPE_SCALAR, true);
    for (const TDriven& pair : driven) {
        const T3DOHNode& node = *model.hnodes().GetItem(pair.node);
        std::vector<float> translations;
        std::vector<float> rotations;
        // Starts at the identity, so the first frame's quaternion is negated exactly when its w is
        // negative.
        std::array<double, 4> previous{0.0, 0.0, 0.0, 1.0};
        for (std::int32_t frame = 0; frame < frames; ++frame) {
            // Posing starts every frame from the default pose.
            double x = node.x;
            double y = node.y;
            double z = node.z;
            double pitch = node.pitch;
            double yaw = node.yaw;
            double roll = node.roll;
            pair.track->GetFrame(frame, x, y, z, pitch, yaw, roll);
            translations.insert(translations.end(), {static_cast<float>(x), static_cast<float>(y),
                                                     static_cast<float>(z)});
            std::array<double, 4> q = AngleQuaternion(pitch, yaw, roll);
            // The same turn on the side of the previous one, so the blend between frames
            // takes the short way.
            if (q[0] * previous[0] + q[1] * previous[1] + q[2] * previous[2] + q[3] * previous[3] <
                0.0) {
                for (double& c : q) {
                    c = -c;
                }
            }
            previous = q;
            for (const double c : q) {
                rotations.push_back(static_cast<float>(c));
            }
        }
        // glTF node 0 is the root added by AddHierarchy, so model node i is glTF node i +
        // kNodeOffset.
        const int target = pair.node + kNodeOffset;
        // Two samplers per driven node, translation (3 floats per frame) and rotation (4 floats
        // per frame), over the same times.
        for (const auto& [values, type, path] :
             {std::tuple{&translations, TINYGLTF_TYPE_VEC3, "translation"},
              std::tuple{&rotations, TINYGLTF_TYPE_VEC4, "rotation"}}) {
            tinygltf::AnimationSampler sampler;
            sampler.input = input;
            sampler.output = AddFloatAccessor(document, *values, type, false);
            sampler.interpolation = "LINEAR";
            animation.samplers.push_back(sampler);
            animation.channels.push_back(
                Channel(static_cast<int>(animation.samplers.size()) - 1, target, path));
        }
    }
    document.animations.push_back(animation);
}

} // namespace spindrel
