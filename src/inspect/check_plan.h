#pragma once
// Turning the paths given to `check` into the list of files to check.
//
// A path may name a model (.3do), an animation (.key), a texture (.mat), a palette (.cmp),
// a stored file inside an archive ("archive>name"), an archive (.gob, .goo: every stored file
// of those four kinds), or a folder (walked through all its subfolders: files of those four
// kinds and the archives in it). Letter case of extensions does not matter.
//
// What can be found out about archives and folders as a whole (an archive that cannot be
// read, a stored file lying outside its archive, names that differ only in case) is found
// here, in the tool's own process. Archives are opened here and held in the container cache,
// so that the workers that check their files share the directory read once.

#include <string>
#include <vector>

#include "inspect/findings.h"

namespace spindrel {

enum class TFileKind { Model, Animation, Material, Palette, Archive, Other };

// By the extension of the file name (of a plain or container path), any letter case.
TFileKind KindOfName(const std::string& path);

// One entry of the plan: a file to check (`check` true), or a place about which only the
// findings already made are reported (an archive as a whole, a path that is not there).
struct TCheckItem {
    std::string path;
    TFileKind kind = TFileKind::Other;
    bool check = false;
    // The archive that holds the file, when it is stored in one (plain path), else empty.
    std::string archive;
    // Findings made while planning; reported before those of the check.
    std::vector<TFinding> known;
};

// The items for `paths` (as typed on the command line), in the order given; a folder's files
// in byte order of their paths, an archive's in the order it stores them. Never throws: what
// cannot be read becomes a finding.
std::vector<TCheckItem> PlanCheck(const std::vector<std::string>& paths);

} // namespace spindrel
