/*
 * Writes an animation as KEY text: a header with the frame count, rate and joint count, then one
 * node per track that names its mesh and lists its key entries, each entry on two lines.
 */
#include "anim_data.h"

#include <cstdio>

#include "text_lines.h"

namespace spindrel::samples {

namespace {

std::string Triple(TVec v) {
    return Fixed(v.x, 6) + " " + Fixed(v.y, 6) + " " + Fixed(v.z, 6);
}

std::string Hex(int value) {
    char text[16];
    // Prints at least four hex digits, so flags 5 come out as 0x0005; the 16-byte buffer holds the
    // widest unsigned int.
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

} // namespace

std::string MakeKEY(const TAnimData& anim, const std::string& fileName) {
    TLines out;
    out.Add("# KEY " + fileName + ": " + anim.description);
    out.Add("# Made by samples/generator (make_samples); regenerate rather than edit.");
    out.Blank();
    out.Add("SECTION: HEADER");
    out.Blank();
    out.Add("FLAGS 0");
    out.Add("TYPE 0x0000");
    out.Add("FRAMES " + std::to_string(anim.frames));
    out.Add("FPS " + std::to_string(anim.fps));
    out.Add("JOINTS " + std::to_string(anim.joints));
    out.Blank();
    out.Add("SECTION: KEYFRAME NODES");
    out.Blank();
    // NODES counts the tracks and is written independently of the JOINTS value.
    out.Add("NODES " + std::to_string(anim.tracks.size()));
    out.Blank();
    for (std::size_t t = 0; t < anim.tracks.size(); ++t) {
        const TTrackData& track = anim.tracks[t];
        out.Add("NODE " + std::to_string(t));
        out.Add("MESH NAME " + track.node);
        out.Add("ENTRIES " + std::to_string(track.entries.size()));
        out.Blank();
        out.Add("# num: frame: flags: x: y: z: pitch: yaw: roll:");
        out.Add("#      dx: dy: dz: dpitch: dyaw: droll:");
        // Entry numbers restart at 0 in each node; the first line holds frame, flags, position and
        // angles, and the second holds the per-frame changes, six decimals each.
        for (std::size_t e = 0; e < track.entries.size(); ++e) {
            const TKeyEntryData& entry = track.entries[e];
            out.Add(std::to_string(e) + ": " + std::to_string(entry.frame) + " " +
                    Hex(entry.flags) + " " + Triple(entry.position) + " " + Triple(entry.angles));
            out.Add("    " + Triple(entry.dposition) + " " + Triple(entry.dangles));
        }
        out.Blank();
    }
    out.Add("END");
    return out.Text();
}

} // namespace spindrel::samples
