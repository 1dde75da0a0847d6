#pragma once
// Where the game resources of a loaded model are searched first.

#include <string>

namespace spindrel {

// The value that `ProjectDir` takes once the model at `modelPath` has been read:
//  - empty for a path into an archive (it contains the container separator '>') and for a
//    bare file name;
//  - otherwise the path's directory, up to and including its last separator;
//  - but when that directory is itself named "3do" (in any case), its parent, again with
//    its trailing separator (empty when the 3do directory has no parent in the path).
// Separators are those of IsPathSeparator. The result is empty or ends in a
// separator, as `ProjectDir` requires.
// A directory spelled "." or ".." (as in "./ky.3do" from inside the 3do directory) names
// its folder only through the current directory: `currentDir` (absolute) says which folder
// that is, and when it is named "3do" the result is the spelled directory with "../" added.
// Pure string work: touches no file, never throws.
std::string ProjectDirForModel(const std::string& modelPath, const std::string& currentDir);
// The same with the process's current directory.
std::string ProjectDirForModel(const std::string& modelPath);

// The value that `ModelArchiveDir` (files/game_files.h) takes once the model at `modelPath`
// has been read: empty unless `modelPath` is a container path; for one, the archive's path,
// '>', and the directory inside the archive that the rule above picks from the inner name
// (so "demo.gob>3do\robot.3do" gives "demo.gob>", the archive's root). Pure string work:
// touches no file, never throws.
std::string ModelArchiveDirForModel(const std::string& modelPath);

// Points the resource lookup at the model read from `modelPath`: ProjectDir and
// ModelArchiveDir take the two values above. Every place that loads a model calls it once
// the model has been read. Never throws.
void SetModelLocation(const std::string& modelPath);

} // namespace spindrel
