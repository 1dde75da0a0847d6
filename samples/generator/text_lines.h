#pragma once
// Text output of the sample generator: lines ending in CR LF, as the game's tools write
// its text formats, and numbers with a fixed number of decimals and "." as the point.

#include <string>

namespace spindrel::samples {

// `value` rounded to `decimals` places (halves away from zero) and printed with exactly
// that many decimals; a value that rounds to zero prints without a sign.
std::string Fixed(double value, int decimals);

// `value` rounded to `decimals` places, as a double (so that a value computed here and
// the same value read back from the file agree).
double RoundTo(double value, int decimals);

// Collects text lines; Text() joins them with CR LF after each.
class TLines {
public:
    void Add(const std::string& line) { text_ += line + "\r\n"; }
    void Blank() { text_ += "\r\n"; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

} // namespace spindrel::samples
