#pragma once
// The line and section handling that the 3DO and KEY readers share.
//
// Both formats are read through one normalisation: "#" starts a comment, blanks and
// control characters around the text are trimmed, ASCII letters are upper-cased, and lines
// that are then empty are never seen. "SECTION: NAME" opens a section and an "END" line
// closes one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/file.h"
#include "text/text_file.h"

namespace spindrel {

// The reading state of one text file. Single use; safe on any bytes.
class TSectionedText {
public:
    // Takes ownership of `file`; closes it when destroyed.
    explicit TSectionedText(std::unique_ptr<TFile> file);

    // The current line, normalised (empty once the file is used up).
    std::string Line;
    // The current section's name; empty between sections.
    std::string Section;
    // True when the current section has ended: at an "END" line, a "SECTION:" line and at
    // the end of the file.
    bool SectionEnd = false;

    // Fetches the next non-empty normalised line into Line; at the end of the file Line is
    // empty and SectionEnd true. "END" empties Section; "SECTION: NAME" sets Section to
    // NAME; both set SectionEnd.
    void NextLine();
    // NextLine until SectionEnd.
    void SkipSection();

    // How a reader reads the sections of one name: `read` starts with SectionEnd cleared and
    // Section still naming the section (it may change it), reads with NextLine and stops
    // where it likes; stopping on a "SECTION:" line leaves Section set to the next section.
    struct TSectionReader {
        const char* name;
        std::function<void()> read;
    };

    // Walks the whole file from here: lines outside any section are skipped, each section
    // goes to the reader of its name and a section that no reader names is skipped. A
    // section that the previous one stopped on is taken without another line being fetched;
    // a "SECTION:" line that is the file's last line is not read (there is nothing in it).
    // Returns at the end of the file; what a reader throws passes through.
    void ReadSections(const std::vector<TSectionReader>& readers);

    // True when no line is left.
    bool Eof() const { return text_.Eof(); }

    // Guards counted loops against counts that no file could back: `count` items whose
    // shortest possible form takes `leastItemBytes` bytes (line ends included) need that many
    // unread bytes each, bar a small allowance for a file cut short. Throws Exception
    // "<keyword> <count> is more than the rest of the file can hold" otherwise, so memory
    // stays a small multiple of the file's size. Smaller excesses pass and give the missing
    // items as empty ones.
    void CheckCount(const char* keyword, std::int32_t count, std::int32_t leastItemBytes) const;

private:
    TTextFile text_;
    // The line as read, before normalisation; kept to reuse its storage.
    std::string raw_;
};

// Drops a comment, trims bytes 0-32 at both ends and upper-cases ASCII letters.
std::string NormaliseLine(const std::string& raw);

} // namespace spindrel
