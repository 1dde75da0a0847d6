// The KEY reader: builds an animation from the game's text KEY format.
//
// The format, as read (after line normalisation, so keywords in any case):
//   SECTION: HEADER    "FLAGS v", "TYPE v", "FRAMES v", "FPS v", "JOINTS v" (TYPE, JOINTS
//                      and unknown keys are ignored; FLAGS decimal, or hexadecimal after
//                      "0x"; FPS an integer, of "12.5" the 12)
//   SECTION: KEYFRAME  "NODES n", then per node: a heading line (not interpreted),
//                      "MESH NAME name", "ENTRIES m", and per entry two lines:
//                      "label frame flags x y z pitch yaw roll" (flags hexadecimal, "0x"
//                      optional) and "dx dy dz dpitch dyaw droll"
// Other sections are skipped up to the next "SECTION:" line. The keyframe section is read
// by count, so a count larger than its data reads on into whatever follows.

#include <cstdint>
#include <string>

#include "anim/key_file.h"
#include "anim/key_read_notes.h"
#include "base/exceptions.h"
#include "base/log.h"
#include "files/game_files.h"
#include "text/scan_string.h"
#include "text/sectioned_text.h"
#include "text/text_numbers.h"
#include "text/text_words.h"

namespace spindrel {

namespace {

// The shortest forms of a node block's heading ("0", "MESH NAME A", "ENTRIES 0", each
// with its line end) and of an entry ("0: 0 0 0 0 0 0 0 0" and "0 0 0 0 0 0").
constexpr std::int32_t kLeastNodeHeadingBytes = 2 + 12 + 10;
constexpr std::int32_t kLeastEntryBytes = 19 + 12;

class TKeyReader {
public:
    TKeyReader(TKeyFile& key, std::unique_ptr<TFile> file, TKeyReadNotes* notes)
        : key_(key), text_(std::move(file)), notes_(notes) {}

    void ReadSections();

private:
    void ReadHeader();
    void ReadFlags(const std::string& value);
    void ReadKeyframes();
    void ReadNode(TKEYNode& node);

    TKeyFile& key_;
    TSectionedText text_;
    TKeyReadNotes* notes_;
};

void TKeyReader::ReadSections() {
    text_.ReadSections({
        {"KEYFRAME", [this] { ReadKeyframes(); }},
        {"HEADER", [this] { ReadHeader(); }},
    });
}

void TKeyReader::ReadHeader() {
    text_.Section.clear();
    text_.NextLine();
    while (!text_.SectionEnd) {
        std::string keyword;
        std::string value;
        const int position = ReadWord(text_.Line, 1, keyword);
        ReadWord(text_.Line, position, value);
        if (keyword == "FLAGS" || keyword == "TYPE" || keyword == "FRAMES" || keyword == "FPS" ||
            keyword == "JOINTS") {
            key_.SetFoundHeader(true);
        }
        if (keyword == "FLAGS") {
            ReadFlags(value);
        } else if (keyword == "FRAMES") {
            ParseInt(value, key_.nframes);
        } else if (keyword == "FPS") {
            ParseInt(value, key_.fps);
            if (notes_ != nullptr) {
                notes_->fpsWord = value;
            }
        }
        text_.NextLine();
    }
}

void TKeyReader::ReadFlags(const std::string& value) {
    // Some tools write the word in hexadecimal ("0x0014"), which as a decimal number would
    // stop at the "x" and read as 0. The line is upper case by now.
    if (value.starts_with("0X")) {
        std::uint32_t flags = 0;
        ParseHex(value, flags);
        key_.flags = static_cast<std::int32_t>(flags);
    } else {
        ParseInt(value, key_.flags);
    }
}

void TKeyReader::ReadKeyframes() {
    text_.Section.clear();
    text_.NextLine();
    std::int32_t count = 0;
    ScanString(text_.Line, "NODES %d", {&count});
    text_.CheckCount("NODES", count, kLeastNodeHeadingBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        ReadNode(*key_.AddNode());
    }
}

void TKeyReader::ReadNode(TKEYNode& node) {
    text_.NextLine(); // the node's heading, such as its number
    text_.NextLine();
    ScanString(text_.Line, "MESH NAME %s", {&node.meshname});
    text_.NextLine();
    std::int32_t count = 0;
    ScanString(text_.Line, "ENTRIES %d", {&count});
    text_.CheckCount("ENTRIES", count, kLeastEntryBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        TKEYEntry& entry = *node.AddEntry();
        std::string label;
        text_.NextLine();
        ScanString(text_.Line, "%s %d %x %f %f %f %f %f %f",
                   {&label, &entry.frame, &entry.flags, &entry.x, &entry.y, &entry.z, &entry.pitch,
                    &entry.yaw, &entry.roll});
        text_.NextLine();
        ScanString(text_.Line, "%f %f %f %f %f %f",
                   {&entry.dx, &entry.dy, &entry.dz, &entry.dpitch, &entry.dyaw, &entry.droll});
    }
}

} // namespace

namespace {

std::unique_ptr<TKeyFile> ReadKey(const std::string& path, TKeyReadNotes* notes) {
    auto key = std::make_unique<TKeyFile>();
    // Only opening may fail out of here; every later problem is a warning and the
    // animation keeps what was read.
    TKeyReader reader(*key, OpenResource(path), notes);
    try {
        reader.ReadSections();
    } catch (const Exception& e) {
        LogMessage(mkWarning, e.what());
    }
    return key;
}

} // namespace

std::unique_ptr<TKeyFile> TKeyFile::CreateFromFile(const std::string& path) {
    return ReadKey(path, nullptr);
}

std::unique_ptr<TKeyFile> ReadKeyNoting(const std::string& path, TKeyReadNotes& notes) {
    return ReadKey(path, &notes);
}

} // namespace spindrel
