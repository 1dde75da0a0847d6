#include "text/text_file.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace spindrel {

TTextFile::TTextFile(std::unique_ptr<TFile> file) : f(std::move(file)) {
    f->Fseek(0);
    FillBuffer();
}

// The number of valid bytes is the number actually read, not the number asked for: a file
// that ends early (an archive entry cut short, a file shrinking while read) then reaches
// end of file instead of showing stale bytes or never ending.
void TTextFile::FillBuffer() {
    const std::int64_t left = static_cast<std::int64_t>(f->Fsize()) - f->Fpos();
    const auto wanted = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, kBufferSize));
    std::int32_t got = wanted > 0 ? f->Fread(Buffer.data(), wanted) : 0;
    got = std::clamp(got, 0, wanted);
    BufPos = 0;
    BufCount = got;
    Buffer[static_cast<std::size_t>(got)] = 0;
}

std::int32_t TTextFile::FindLineFeed(std::int32_t from) const {
    const std::int32_t start = std::max(from, 0);
    if (start >= BufCount) {
        return -1;
    }
    const char* const first = Buffer.data() + start;
    const auto length = static_cast<std::size_t>(BufCount - start);
    // The first line feed counts only when no zero byte stands before it.
    const void* const lineFeed = std::memchr(first, '\n', length);
    const std::size_t searched =
        lineFeed == nullptr ? length
                            : static_cast<std::size_t>(static_cast<const char*>(lineFeed) - first);
    if (std::memchr(first, 0, searched) != nullptr || lineFeed == nullptr) {
        return -1;
    }
    return start + static_cast<std::int32_t>(searched);
}

void TTextFile::AppendBytes(std::string& line, std::int32_t from, std::int32_t count) const {
    const std::int32_t start = std::max(from, 0);
    const std::int32_t end = std::min(from + count, BufCount);
    if (start >= end) {
        return;
    }
    const char* const first = Buffer.data() + start;
    const auto length = static_cast<std::size_t>(end - start);
    const void* const zero = std::memchr(first, 0, length);
    line.append(first, zero == nullptr
                           ? length
                           : static_cast<std::size_t>(static_cast<const char*>(zero) - first));
}

std::string TTextFile::Readln() {
    std::string line;
    Readln(line);
    return line;
}

void TTextFile::Readln(std::string& line) {
    line.clear();
    if (BufPos == BufCount) {
        FillBuffer();
    }
    if (BufCount == 0) {
        return;
    }
    std::int32_t k = FindLineFeed(BufPos);
    if (k >= 0) {
        // The line ends inside this load.
        const std::int32_t n = std::min(k - BufPos, kMaxLineLength);
        AppendBytes(line, BufPos, n);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        BufPos += n;
        SkipToNextLine();
        return;
    }
    // The line runs on into the next load (or is the file's last line).
    AppendBytes(line, BufPos, std::min(BufCount - BufPos, kMaxLineLength));
    FillBuffer();
    if (BufCount == 0) {
        return;
    }
    k = FindLineFeed(0);
    std::int32_t m = k >= 0 ? k : BufCount;
    const auto room = kMaxLineLength - static_cast<std::int32_t>(line.size());
    m = std::min(m, room);
    AppendBytes(line, 0, m);
    BufPos += m;
    // A carriage return that ended the previous load belongs to a line feed opening this one.
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    SkipToNextLine();
}

void TTextFile::SkipToNextLine() {
    for (;;) {
        std::int32_t k = FindLineFeed(BufPos);
        if (k >= 0) {
            BufPos = k + 1;
            if (BufPos == BufCount) {
                FillBuffer();
            }
            return;
        }
        // Every round loads new bytes or reaches end of file, so this ends.
        do {
            FillBuffer();
            if (BufCount == 0) {
                return;
            }
            k = FindLineFeed(0);
        } while (k < 0);
        BufPos = k;
    }
}

void TTextFile::Writeln(const std::string& text) {
    f->Fwrite(text.data(), static_cast<std::int32_t>(text.size()));
    const char lineFeed = '\n';
    f->Fwrite(&lineFeed, 1);
}

void TTextFile::WritelnFmt(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 0)) + 1);
    if (length > 0) {
        std::vsnprintf(text.data(), text.size(), format, again);
    }
    va_end(again);
    Writeln(std::string(text.data(), static_cast<std::size_t>(std::max(length, 0))));
}

} // namespace spindrel
