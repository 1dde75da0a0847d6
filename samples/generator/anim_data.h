#pragma once
// Animations as the generator builds them, and their KEY text.

#include <string>
#include <vector>

#include "mesh_data.h"

namespace spindrel::samples {

inline constexpr int kPositionKey = 1;
inline constexpr int kOrientationKey = 2;

struct TKeyEntryData {
    int frame = 0;
    int flags = 0;
    TVec position;
    TVec angles; // pitch, yaw, roll
    TVec dposition;
    TVec dangles;
};

struct TTrackData {
    std::string node; // the model node it drives
    std::vector<TKeyEntryData> entries;
};

struct TAnimData {
    std::string description; // one line, for the file's first comment
    int frames = 0;
    int fps = 15;
    int joints = 0; // the model's node count, for the header
    std::vector<TTrackData> tracks;
};

// The KEY file `fileName` (named in its first comment) for `anim`.
std::string MakeKEY(const TAnimData& anim, const std::string& fileName);

} // namespace spindrel::samples
