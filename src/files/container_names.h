#pragma once
// Container paths as names: "archive path" + ">" + "inner name", where the inner name has
// `\` between its directories (C:\game\res2.gob>3do\mat\x.mat). `>` cannot occur in an
// ordinary file name, so the first `>` always splits the two parts.

#include <string>

namespace spindrel {

// The character between an archive's path and the name stored inside it.
inline constexpr char kContainerSeparator = '>';

// True when `path` contains `>`.
bool IsInContainer(const std::string& path);

// The part of `path` before its first `>` (the archive path) and the part after it (the
// inner name, which keeps any further `>`). For a path without `>`, archive is the whole
// path and inner is empty.
struct TContainerPath {
    std::string archive;
    std::string inner;
};
TContainerPath SplitContainerPath(const std::string& path);

// The file name of a plain or container path: the first `>` counts as a separator like `\`
// (C:\game\res2.gob>3do\mat\x.mat gives x.mat).
std::string ExtractContainerFileName(const std::string& path);

// The extension of a plain or container path's file name, dot included, or empty; the
// archive's own extension is never taken for it (res2.gob>x gives "").
std::string ExtractContainerFileExt(const std::string& path);

// The name the older GOB layout stores for the file name `name`: a stem of more than 8
// characters keeps its first 8, an extension (from the last dot) of more than 4 characters
// its first 4 (longfilename.text gives longfile.tex); case and characters are kept, and a
// name that fits comes back unchanged. Pure string work.
std::string OldGobName(const std::string& name);

} // namespace spindrel
