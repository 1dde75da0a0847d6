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

} // namespace spindrel
