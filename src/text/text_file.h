#pragma once
// TTextFile: the buffered line reader of the text formats (3DO models, KEY animations).
//
// Reads its TFile in loads of at most 8096 bytes (8096, not 8192) and returns one line per
// Readln:
// - A line ends at a line feed. One carriage return directly before the line feed is
//   dropped, also when the two bytes lie in different loads; any other carriage return is
//   an ordinary character (a file of CR-only line ends reads as one long line).
// - A line holds at most 4096 bytes; of a longer line the rest up to and including its line
//   feed is skipped.
// - The last line of a file that does not end in a line feed comes back unchanged (even a
//   final carriage return stays).
// - Eof is true as soon as the last byte has been consumed: right after the Readln that
//   returned the last line. A file ending in a line feed gives no extra empty line; an empty
//   file is at Eof right after construction; Readln at Eof returns "".
// - A zero byte ends the text of the current load: searching and copying stop there, so a
//   line may come back cut short and the rest of that load is passed over. Reading always
//   ends and never touches bytes outside the buffer.
// Safe on any bytes: never throws for malformed text; errors of the file underneath pass
// through unchanged.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "files/file.h"

namespace spindrel {

class TTextFile {
public:
    // Bytes read per load.
    static constexpr std::int32_t kBufferSize = 8096;
    // Longest line returned.
    static constexpr std::int32_t kMaxLineLength = 4096;

    // Takes ownership of `file`, seeks it to 0 and loads the first chunk.
    explicit TTextFile(std::unique_ptr<TFile> file);
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    // The next line without its line end; "" at end of file.
    std::string Readln();
    // The same into `line`, whose storage is reused: the way to read many lines.
    void Readln(std::string& line);
    // True when nothing is left to read.
    bool Eof() const { return BufCount == 0; }
    std::int32_t FSize() const { return f->Fsize(); }
    // The file position of the next unread byte.
    std::int32_t FPos() const { return f->Fpos() - BufCount + BufPos; }
    std::string GetFullName() const { return f->GetFullName(); }
    // Writes `text` and one line feed (no carriage return) to the file, bypassing the read
    // buffer. Throws what the file's Fwrite throws.
    void Writeln(const std::string& text);
    // Formats the arguments by the printf-style `format` and writes the result with Writeln.
    // Throws what the file's Fwrite throws.
    [[gnu::format(printf, 2, 3)]] void WritelnFmt(const char* format, ...);

private:
    void FillBuffer();
    void SkipToNextLine();
    // Index of the first line feed at or after `from`, or -1 when a zero byte or the end of
    // the valid bytes comes first.
    std::int32_t FindLineFeed(std::int32_t from) const;
    // Appends up to `count` bytes from `from` to `line`, stopping early at a zero byte.
    void AppendBytes(std::string& line, std::int32_t from, std::int32_t count) const;

    std::unique_ptr<TFile> f;
    std::int32_t BufPos = 0;
    std::int32_t BufCount = 0;
    // The valid bytes, then always one zero byte.
    std::array<char, kBufferSize + 1> Buffer{};
};

} // namespace spindrel
