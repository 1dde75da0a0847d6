#include "text/sectioned_text.h"

#include <algorithm>
#include <string_view>

#include "base/exceptions.h"
#include "text/text_blanks.h"
#include "text/text_words.h"

namespace spindrel {

namespace {

// NormaliseLine into `line`, reusing its storage.
void NormaliseInto(std::string_view raw, std::string& line) {
    line.assign(TrimBlanksAndControls(raw.substr(0, raw.find('#'))));
    // Without a branch, so the compiler can take many bytes at once: a to z lose bit 5.
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        const auto lower = static_cast<unsigned char>(static_cast<unsigned char>(byte - 'a') < 26);
        c = static_cast<char>(byte ^ static_cast<unsigned char>(lower << 5));
    }
}

// Whether the line's first word (up to a TAB or space) is "SECTION:".
bool OpensSection(const std::string& line) {
    constexpr std::string_view kKeyword = "SECTION:";
    return line.starts_with(kKeyword) &&
           (line.size() == kKeyword.size() || IsBlank(line[kKeyword.size()]));
}

} // namespace

std::string NormaliseLine(const std::string& raw) {
    std::string line;
    NormaliseInto(raw, line);
    return line;
}

TSectionedText::TSectionedText(std::unique_ptr<TFile> file) : text_(std::move(file)) {}

void TSectionedText::NextLine() {
    Line.clear();
    while (Line.empty()) {
        if (text_.Eof()) {
            SectionEnd = true;
            return;
        }
        text_.Readln(raw_);
        NormaliseInto(raw_, Line);
    }
    if (Line == "END") {
        Section.clear();
        SectionEnd = true;
    }
    if (OpensSection(Line)) {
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
    const std::int64_t unread = std::int64_t{text_.FSize()} - text_.FPos();
    const std::int64_t believable =
        unread / std::max<std::int64_t>(leastItemBytes, 1) + kItemsPastEnd;
    if (count > believable) {
        throw Exception(std::string(keyword) + " " + std::to_string(count) +
                        " is more than the rest of the file can hold");
    }
}

} // namespace spindrel
