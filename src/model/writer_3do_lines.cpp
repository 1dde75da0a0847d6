/*
 * Buffers the 3DO writer's output lines and writes them in blocks into the file that ReplaceFile
 * hands over. It refuses lines and names that the reader would not read back intact.
 * WriteLinesReplacing creates the TLineWriter, runs the caller's writing and then flushes whatever
 * is left. WriteModelHead writes the comment, header and material sections that open the model.
 */
#include "model/writer_3do_lines.h"

#include "base/exceptions.h"
#include "files/safe_replace.h"

namespace spindrel {

namespace {

// Lines are collected and written in blocks of about this many bytes.
constexpr std::size_t kFlushAt = std::size_t{64} * 1024;
// The reader takes at most this many bytes of a line; a longer one would read back cut.
constexpr std::size_t kLongestLine = 4096;

} // namespace

void TLineWriter::Line(std::string_view text) {
    // Comment lines starting with '#' may be longer, since the reader drops everything from '#' on
    // anyway.
    if (text.size() > kLongestLine && text.front() != '#') {
        throw Exception("Line too long for a 3DO file (" + std::to_string(text.size()) +
                        " bytes, at most 4096): " + std::string(text.substr(0, 40)) + "...");
    }
    buffer_.append(text);
    // Lines end in CR LF on every platform.
    buffer_.append("\r\n");
    if (buffer_.size() >= kFlushAt) {
        Flush();
    }
}

void TLineWriter::Format(std::string_view format, const std::vector<TFormatArg>& args) {
    Line(FormatText(format, args));
}

void TLineWriter::Flush() {
    // Lines still in the buffer below the block size reach the file only through this call, which
    // is why WriteLinesReplacing flushes after the caller's writing.
    file_.Fwrite(buffer_.data(), static_cast<std::int32_t>(buffer_.size()));
    buffer_.clear();
}

const std::string& Writable(const std::string& name) {
    for (const char c : name) {
        // A blank or control byte would split the name into words when read back, and '#' would
        // cut it off as a comment, so such names are refused rather than altered.
        if (static_cast<unsigned char>(c) <= 32 || c == '#') {
            throw Exception("Name cannot be written to a 3DO file (it holds a blank, a control "
                            "character or '#'): '" +
                            name + "'");
        }
    }
    return name;
}

std::string WriterComment(const std::string& path) {
    return "MODEL " + path + " created by TALMEK " + kWriterVersionText;
}

void WriteModelHead(TLineWriter& out, const std::string& comment,
                    const std::vector<std::string>& materials) {
    out.Line("# " + comment);
    out.Empty();
    out.Line("SECTION: HEADER");
    out.Empty();
    out.Line("3DO 2.1");
    out.Empty();
    out.Line("SECTION: MODELRESOURCE");
    out.Empty();
    out.Format("MATERIALS %d", {static_cast<std::int32_t>(materials.size())});
    for (std::size_t i = 0; i < materials.size(); ++i) {
        out.Format("%d: %s", {static_cast<std::int32_t>(i), Writable(materials[i])});
    }
}

void WriteLinesReplacing(const std::string& path, const std::function<void(TLineWriter&)>& write) {
    ReplaceFile(path, [&](TFile& file) {
        TLineWriter out(file);
        write(out);
        out.Flush();
    });
}

} // namespace spindrel
