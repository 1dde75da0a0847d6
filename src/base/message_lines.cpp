#include "base/message_lines.h"

#include <vector>

namespace spindrel {

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> parts;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            parts.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

} // namespace

void TMessageLines::AddLine(const std::string& text) {
    // The bottom line goes first, as the log box does it.
    if (lines_.size() >= kMaxLines) {
        lines_.pop_back();
    }
    const auto parts = SplitLines(text);
    lines_.insert(lines_.begin(), parts.begin(), parts.end());
    // A message of several lines would otherwise leave the log above the cap for good, and
    // a stream of them would grow it without end.
    while (lines_.size() > kMaxLines) {
        lines_.pop_back();
    }
}

std::string TMessageLines::Text() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        out += lines_[i];
    }
    return out;
}

} // namespace spindrel
