#pragma once
// std::filesystem paths from and to the UTF-8 text the rest of the program holds.
//
// A path built from a plain std::string, and its string(), use the system's narrow encoding:
// UTF-8 on POSIX, but on Windows the ANSI code page, where "é" in UTF-8 names another file
// and a name outside the code page cannot be read back at all (string() throws). Every
// std::filesystem call on a path the program holds as text goes through these two.

#include <filesystem>
#include <string>

namespace spindrel {

// The path named by UTF-8 `text`. Never throws: on Windows, bytes that are not UTF-8 give
// the empty path, which names no file (std::filesystem refuses it).
std::filesystem::path FsPath(const std::string& text);

// `path` as UTF-8 text, in the system's own separators (generic: with `/`). Never throws.
std::string PathText(const std::filesystem::path& path);
std::string GenericPathText(const std::filesystem::path& path);

} // namespace spindrel
