#pragma once
// What the two 3DO writers share: lines with CR LF ends written in blocks, the check that a
// name reads back as itself, the lines every model begins with, and replacing the file whole.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file.h"
#include "text/format_text.h"

namespace spindrel {

// The version the writers name in their first line.
inline constexpr const char* kWriterVersionText = "0.85 beta";

// The column line above the hierarchy's node lines.
inline constexpr const char* kHierarchyColumnLine =
    "# num: flags: type: mesh: parent: child:  sibling:  numChildren: x: y: z: pitch: yaw: "
    "roll: pivotx: pivoty: pivotz: hnodename:";

// Lines with CR LF ends, collected and written to the file in blocks.
class TLineWriter {
public:
    explicit TLineWriter(TFile& file) : file_(file) {}

    // Throws Exception when `text` is longer than the reader reads a line (4096 bytes; a
    // comment line may be: cutting it loses nothing).
    void Line(std::string_view text);
    void Empty() { Line({}); }
    // Line(FormatText(format, args)).
    void Format(std::string_view format, const std::vector<TFormatArg>& args);
    // Writes what is collected. Throws what TFile::Fwrite throws.
    void Flush();

private:
    TFile& file_;
    std::string buffer_;
};

// `name` (a material, mesh or node name) as it goes into a line: the reader takes it as one
// word, cuts a line at "#" and trims characters up to the blank from the line's ends, so a
// name holding any of them would read back as another name. Throws Exception for such a
// name.
const std::string& Writable(const std::string& name);

// The comment a written model begins with unless told otherwise: "MODEL <path> created by"
// the writer's name and version.
std::string WriterComment(const std::string& path);

// The lines every written model begins with: "# " and `comment` (one line, without line
// breaks), the header section with the format version and the material list. Throws
// Exception for a material name that Writable refuses.
void WriteModelHead(TLineWriter& out, const std::string& comment,
                    const std::vector<std::string>& materials);

// Replaces the file at the plain disk path `path` whole with the lines that `write` gives:
// they go to a temporary file beside it, which is synced and then takes the name in one
// rename, so a failure or a kill leaves the old file as it was and no temporary file
// behind. Throws EInOutError when the file cannot be created or written, and what `write`
// throws.
void WriteLinesReplacing(const std::string& path, const std::function<void(TLineWriter&)>& write);

} // namespace spindrel
