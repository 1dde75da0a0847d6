/*
 * Opens text resources and reads them as a run of named sections. Each raw line is cut at '#',
 * trimmed of bytes 0-32 and upper-cased; NextLine skips lines left empty, and an END or SECTION:
 * line sets SectionEnd, with SECTION: also naming the new Section. ReadSections hands each section
 * to the reader registered under its name, or skips it. A reader has to read on to the next
 * header, because on its return the loop dispatches again on whatever Section then holds.
 */
#include "model/reader_3do_text.h"

#include <algorithm>

#include "base/exceptions.h"
#include "files/container_names.h"
#include "files/game_files.h"
#include "files/open_file.h"
#include "files/path_names.h"
#include "model/text_words.h"

namespace spindrel {

namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

std::unique_ptr<TFile> OpenTextResource(const std::string& name) {
    // A name with a directory part, or one inside a container, is opened as given; a bare name
    // goes to the game's file lookup.
    if (HasDirectoryPart(name) || IsInContainer(name)) {
        return OpenFileRead(name);
    }
    return OpenGameFile(name);
}

std::string NormaliseLine(const std::string& raw) {
    std::string line = raw.substr(0, raw.find('#'));
    std::size_t first = 0;
    while (first < line.size() && IsBlankOrControl(line[first])) {
        ++first;
    }
    std::size_t last = line.size();
    // The condition last > first stops an all-blank line at first, so the line ends up empty and
    // NextLine skips it.
    while (last > first && IsBlankOrControl(line[last - 1])) {
        --last;
    }
    line = line.substr(first, last - first);
    return UpperCaseAscii(line);
}

TSectionedText::TSectionedText(std::unique_ptr<TFile> file) : text_(std::move(file)) {}

void TSectionedText::NextLine() {
    Line.clear();
    while (Line.empty()) {
        if (text_.Eof()) {
            SectionEnd = true;
            return;
        }
        Line = NormaliseLine(text_.Readln());
    }
    // END clears Section, so ReadSections scans ahead for the next SECTION: line.
    if (Line == "END") {
        Section.clear();
        SectionEnd = true;
    }
    if (GetWord(Line, 1) == "SECTION:") {
        Section = GetWord(Line, 2);
        SectionEnd = true;
    }
}

void TSectionedText::SkipSection() {
    while (!SectionEnd) {
        NextLine();
    }
}

void TSectionedText::ReadSections(const std::vector<TSectionReader>& readers) {
    Section.clear();
    SectionEnd = false;
    for (;;) {
        while (Section.empty() && !Eof()) {
            NextLine();
        }
        if (Eof()) {
            return;
        }
        // NextLine set SectionEnd on the header line; clearing it lets the reader or SkipSection
        // go on into the section's body.
        SectionEnd = false;
        const auto reader =
            std::find_if(readers.begin(), readers.end(),
                         [&](const TSectionReader& r) { return Section == r.name; });
        if (reader == readers.end()) {
            SkipSection();
        } else {
            reader->read();
        }
        if (Eof()) {
            return;
        }
    }
}

void TSectionedText::CheckCount(const char* keyword, std::int32_t count,
                                std::int32_t leastItemBytes) const {
    if (count <= 0) {
        return;
    }
    // An item of the file takes memory several times its shortest line, so a count is
    // believed only as far as the unread bytes could hold items written at their shortest.
    // The allowance keeps the game's way with a file cut short: the last few missing items
    // are read as empty ones.
    constexpr std::int64_t kItemsPastEnd = 16;
    // With 1000 unread bytes and 10 bytes per shortest item, up to 116 items are believed; a
    // leastItemBytes below 1 counts as 1.
    const std::int64_t unread = std::int64_t{text_.FSize()} - text_.FPos();
    const std::int64_t believable =
        unread / std::max<std::int64_t>(leastItemBytes, 1) + kItemsPastEnd;
    if (count > believable) {
        throw Exception(std::string(keyword) + " " + std::to_string(count) +
                        " is more than the rest of the file can hold");
    }
}

} // namespace spindrel
