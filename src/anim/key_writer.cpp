/*
 * Turns an animation into KEY text in memory and then writes that text to disk. KeyFileText builds
 * the whole text line by line through Line and checks each track name with WritableName along the
 * way. SaveKeyFile calls ReplaceFile only once the text is finished.
 */
#include "anim/key_writer.h"

#include "base/exceptions.h"
#include "files/file.h"
#include "files/safe_replace.h"
#include "text/format_text.h"

namespace spindrel {

namespace {

// Returns the name unchanged when the reader can take it back as one word: it is not empty and has
// no byte at or below 32 (space and control characters) and no '#'. Bytes above 127 pass, because
// the cast to unsigned char keeps them above 32.
const std::string& WritableName(const std::string& name) {
    if (name.empty()) {
        throw Exception("A track without a name cannot be written to a KEY file");
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) <= 32 || c == '#') {
            throw Exception("Name cannot be written to a KEY file (it holds a blank, a control "
                            "character or '#'): '" +
                            name + "'");
        }
    }
    return name;
}

void Line(std::string& out, const std::string& text) {
    out += text;
    out += "\r\n";
}

} // namespace

std::string KeyFileText(const TKeyFile& key, std::int32_t joints) {
    std::string out;
    Line(out, "# KEY " + key.name);
    Line(out, "");
    Line(out, "SECTION: HEADER");
    Line(out, "");
    // Flags are written in hexadecimal with "0x". Once the line is upper-cased, the reader sees
    // "0X" and parses them as hexadecimal; without the prefix it would read them as decimal.
    Line(out, FormatText("FLAGS 0x%x", {key.flags}));
    Line(out, "TYPE 0x0");
    Line(out, FormatText("FRAMES %d", {key.nframes}));
    Line(out, FormatText("FPS %d", {key.fps}));
    Line(out, FormatText("JOINTS %d", {joints}));
    Line(out, "");
    Line(out, "SECTION: KEYFRAME NODES");
    Line(out, "");
    Line(out, FormatText("NODES %d", {static_cast<std::int32_t>(key.nodes().Count())}));
    std::int32_t number = 0;
    for (const TKEYNode* node : key.nodes()) {
        Line(out, "");
        Line(out, FormatText("NODE %d", {number++}));
        Line(out, "MESH NAME " + WritableName(node->meshname));
        Line(out, FormatText("ENTRIES %d", {static_cast<std::int32_t>(node->entries().Count())}));
        Line(out, "");
        Line(out, "# num: frame: flags: x: y: z: pitch: yaw: roll:");
        Line(out, "#      dx: dy: dz: dpitch: dyaw: droll:");
        std::int32_t index = 0;
        for (const TKEYEntry* e : node->entries()) {
            // The entry's flags also go out as "0x" hexadecimal for the reader's %x. Positions and
            // angles are written with six decimals, so any finer digits are lost on the way back
            // in.
            Line(out, FormatText("%d: %d 0x%x %.6f %.6f %.6f %.6f %.6f %.6f",
                                 {index++, e->frame, static_cast<std::int32_t>(e->flags), e->x,
                                  e->y, e->z, e->pitch, e->yaw, e->roll}));
            Line(out, FormatText("    %.6f %.6f %.6f %.6f %.6f %.6f",
                                 {e->dx, e->dy, e->dz, e->dpitch, e->dyaw, e->droll}));
        }
    }
    Line(out, "");
    Line(out, "END");
    return out;
}

void SaveKeyFile(const TKeyFile& key, std::int32_t joints, const std::string& path) {
    // All of the text is built before ReplaceFile runs, so a name that WritableName rejects throws
    // here and leaves the file at `path` untouched.
    const std::string text = KeyFileText(key, joints);
    ReplaceFile(path, [&](TFile& file) {
        file.Fwrite(text.data(), static_cast<std::int32_t>(text.size()));
    });
}

} // namespace spindrel
