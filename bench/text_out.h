#pragma once
// A buffered text writer for the benchmark generator: hundreds of megabytes of padded
// number columns, written far faster than printf would.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace spindrel::bench {

class TTextOut {
public:
    // Creates (or truncates) `path`; throws std::runtime_error when it cannot.
    explicit TTextOut(const std::string& path)
        : path_(path), file_(std::fopen(path.c_str(), "wb")) {
        if (file_ == nullptr) {
            throw std::runtime_error("cannot create " + path);
        }
        buffer_.reserve(kFlushAt + 4096);
    }
    ~TTextOut() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    TTextOut(const TTextOut&) = delete;
    TTextOut& operator=(const TTextOut&) = delete;

    TTextOut& Text(std::string_view text) {
        buffer_ += text;
        Spill();
        return *this;
    }
    // `value` right-aligned in `width` characters (a wider value takes the room it needs, after
    // one blank).
    TTextOut& Int(std::int64_t value, int width = 0) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return Padded(std::string_view(digits, static_cast<std::size_t>(end - digits)), width);
    }
    // `value` with `decimals` digits after the point, right-aligned in `width` characters.
    // A value that prints as zero never carries a minus sign.
    TTextOut& Fixed(double value, int decimals, int width = 0) {
        char digits[64];
        auto end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals)
                .ptr;
        std::string_view text(digits, static_cast<std::size_t>(end - digits));
        if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos) {
            text.remove_prefix(1);
        }
        return Padded(text, width);
    }
    // A game-file line end.
    TTextOut& CrLf() { return Text("\r\n"); }
    TTextOut& Lf() { return Text("\n"); }

    // Writes what is buffered and closes the file; throws when the disk refused it.
    void Close() {
        Flush();
        const bool failed = std::fclose(file_) != 0;
        file_ = nullptr;
        if (failed) {
            throw std::runtime_error("cannot write " + path_);
        }
    }

private:
    static constexpr std::size_t kFlushAt = std::size_t{1} << 20;

    // A padded column always keeps one blank before it, also when the text fills it.
    TTextOut& Padded(std::string_view text, int width) {
        for (int pad = width - static_cast<int>(text.size()); pad > 0; --pad) {
            buffer_ += ' ';
        }
        if (width > 0 && static_cast<int>(text.size()) >= width) {
            buffer_ += ' ';
        }
        buffer_ += text;
        Spill();
        return *this;
    }
    void Spill() {
        if (buffer_.size() >= kFlushAt) {
            Flush();
        }
    }
    void Flush() {
        if (!buffer_.empty() &&
            std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
            throw std::runtime_error("cannot write " + path_);
        }
        buffer_.clear();
    }

    std::string path_;
    std::FILE* file_;
    std::string buffer_;
};

} // namespace spindrel::bench
