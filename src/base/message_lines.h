#pragma once
// The contents of the message log: lines with the newest on top, at most 500 of them.
// The log window only displays what this holds.

#include <cstddef>
#include <deque>
#include <string>

namespace spindrel {

class TMessageLines {
public:
    static constexpr std::size_t kMaxLines = 500;

    // Inserts `text` above all other lines. When the log already holds kMaxLines lines, the
    // bottom line (the oldest, possibly only the tail of an older message) goes first. A
    // text with line breaks (CR LF, LF or CR) occupies one line per part; bottom lines go
    // until no more than kMaxLines remain, so the log never holds more.
    void AddLine(const std::string& text);
    void Clear() { lines_.clear(); }

    std::size_t Count() const { return lines_.size(); }
    // Line 0 is the newest.
    const std::string& Line(std::size_t i) const { return lines_.at(i); }
    const std::deque<std::string>& Lines() const { return lines_; }
    // All lines joined by "\n", newest first, as the log window shows them.
    std::string Text() const;

private:
    std::deque<std::string> lines_;
};

} // namespace spindrel
