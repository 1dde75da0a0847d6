#include "model/sectioned_text.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/exceptions.h"
#include "model/text_blanks.h"
#include "model/text_words.h"

namespace spindrel {

std::string NormaliseLine(const std::string& raw) {
    const std::string_view text = std::string_view(raw).substr(0, raw.find('#'));
    return UpperCaseAscii(std::string(TrimBlanksAndControls(text)));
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
