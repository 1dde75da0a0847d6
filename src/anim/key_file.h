#pragma once
// An animation in the game's KEY format: per model node that moves, a track of keyframe
// entries, each with a frame number, a position and an orientation and their change per
// frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/owning_list.h"
#include "base/typed_list.h"

namespace spindrel {

class T3DO;

// One keyframe. Every field is zero for a new entry.
struct TKEYEntry {
    // Bit 0 marks a position key, bit 1 an orientation key.
    std::uint32_t flags = 0;
    std::int32_t frame = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Degrees.
    double pitch = 0.0;
    double yaw = 0.0;
    double roll = 0.0;
    // Change of position per frame.
    double dx = 0.0;
    double dy = 0.0;
    double dz = 0.0;
    // Change of pitch, yaw and roll per frame, in degrees.
    double dpitch = 0.0;
    double dyaw = 0.0;
    double droll = 0.0;
};

inline constexpr std::uint32_t kKeyPositionFlag = 1;
inline constexpr std::uint32_t kKeyOrientationFlag = 2;

// GetItem/SetItem raise EListError "KEY Entry Index is out of bounds: %d".
class TKEYEntries : public TTypedList<TKEYEntry> {
public:
    TKEYEntries() : TTypedList("KEY Entry Index is out of bounds: %d") {}
};

// The track of one model node.
class TKEYNode {
public:
    TKEYNode() = default;
    TKEYNode(const TKEYNode&) = delete;
    TKEYNode& operator=(const TKEYNode&) = delete;

    // The model hierarchy node this track drives (upper case as read); empty if none given.
    std::string meshname;

    // The keyframes in file order (ascending frames in a well-formed file).
    const TKEYEntries& entries() const { return entries_; }
    // Appends a new all-zero entry, owned by this node, and returns it.
    TKEYEntry* AddEntry();

    // Samples the track at `frame`. Walks the entries up to the first whose frame is
    // greater than `frame` (or through the first whose frame equals it); the last position
    // key and the last orientation key met there are extrapolated linearly by their own change
    // per frame: value = key value + (frame - key frame) * change. Only the outputs a key
    // determines are written; without a position key x, y, z keep their values, without an
    // orientation key pitch, yaw, roll keep theirs. Nothing is clamped or wrapped.
    void GetFrame(std::int32_t frame, double& x, double& y, double& z, double& pitch, double& yaw,
                  double& roll) const;

private:
    TOwningList<TKEYEntries> entries_;
};

// GetItem/SetItem raise EListError "KEY Node Index is out of bounds: %d".
class TKEYNodes : public TTypedList<TKEYNode> {
public:
    TKEYNodes() : TTypedList("KEY Node Index is out of bounds: %d") {}
};

// One animation; owns its tracks and their entries.
class TKeyFile {
public:
    TKeyFile() = default;
    TKeyFile(const TKeyFile&) = delete;
    TKeyFile& operator=(const TKeyFile&) = delete;

    // Reads the KEY file at `path`: a disk path or a path into an archive when it has a
    // directory part, else a bare name found through the game resource lookup. Throws only
    // when the file cannot be opened (the opening layer's exception). Everything wrong
    // inside the file is logged as a warning and the animation keeps what was read before
    // it; counts that the rest of the file cannot hold stop the reading the same way.
    // Safe on hostile bytes.
    static std::unique_ptr<TKeyFile> CreateFromFile(const std::string& path);

    // Always "Untitled.key"; the reader does not change it.
    std::string name = "Untitled.key";
    std::int32_t nframes = 0;
    std::int32_t flags = 0;
    std::int32_t fps = 15;

    // The tracks in file order.
    const TKEYNodes& nodes() const { return nodes_; }
    // Appends a new empty track, owned by this animation, and returns it.
    TKEYNode* AddNode();

    // Poses `model` at `frame`: every node returns to its default pose; then each track in
    // turn drives the first model node of its name (ASCII letters compared without regard
    // to case) that no earlier track has taken, through GetFrame on the node's current
    // pose; tracks left without a node are skipped. Finally the meshes are placed
    // (T3DO::OffsetMeshes, whose list errors for a broken hierarchy pass through).
    void ApplyKey(T3DO& model, std::int32_t frame) const;

    // Whether the reader met a KEY header: a HEADER section holding at least one of the
    // header's own keys (FLAGS, TYPE, FRAMES, FPS, JOINTS). A 3DO file has a HEADER section
    // too, holding only its version line, so the section alone does not tell. The reader
    // stays lenient and returns an empty animation for any text; this tells its callers
    // whether the file was an animation at all. False for an animation not made by the
    // reader.
    bool FoundHeader() const { return foundHeader_; }
    void SetFoundHeader(bool found) { foundHeader_ = found; }

private:
    TOwningList<TKEYNodes> nodes_;
    bool foundHeader_ = false;
};

} // namespace spindrel
