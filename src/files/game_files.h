#pragma once
// Finding a game resource by its bare file name (x.mat, walk.key), the way the game lays
// its resources out: the loaded model's directory, the subdirectory there that the
// extension implies, then that subdirectory inside the game's resource archives.

#include <memory>
#include <string>
#include <vector>

#include "files/file.h"

namespace spindrel {

// The directory searched first: empty (the current directory is searched; the model came
// from an archive) or a directory path ending in its separator (`\` or `/`). Set when a
// model is loaded.
extern std::string ProjectDir;
// The game's main resource archive (GOB 2.0) and the expansion's archive (.GOO); empty
// until the settings are read. An empty or unusable archive is skipped by the lookup.
extern std::string JKGOB;
extern std::string MOTSGOB;

// Opens the resource `name` (a bare file name; the extension's letters may have any case)
// from the first place that has it, in this order:
//   1. ProjectDir + name, for every extension;
//   2. ProjectDir + each project subdirectory of the extension's row;
//   3. each archive location of the row: JKGOB (and, for .MAT only, MOTSGOB) + ">" +
//      directory + name, through the container cache, where the archive stays held.
//   extension       project subdirectories        archive locations
//   .WAV            "sound\" "voice\" "voiceuu\"  none
//   .MAT            "mat\" "3do\mat\"             JKGOB "mat\" "3do\mat\", then MOTSGOB the same
//   .DAT            "misc\"                      JKGOB "misc\"
//   .3DO            "3do\"                       JKGOB "3do\"
//   .KEY            "3do\key\"                   JKGOB "3do\key\"
//   .AI .AI0 .AI2   "misc\ai\"                   JKGOB "misc\ai\"
//   .CMP .PAR .PER .PUP .SND .SPR: "misc\cmp\" ... "misc\spr\" (after the extension), and
//                   the same directory in JKGOB
//   .COG            "cog\"                       JKGOB "cog\"
//   any other       none                          none
// The caller owns the result. When nothing has the file, logs the warning
// "Can't find file anywhere: <name>" and throws Exception with the same text. An exception
// while opening the file at the place that has it passes through without a log line.
std::unique_ptr<TFile> OpenGameFile(const std::string& name);

// Opens a resource named as a user or a model names it: a name with a directory part or a
// container path through OpenFileRead, a bare file name through OpenGameFile. Throws what
// those throw.
std::unique_ptr<TFile> OpenResource(const std::string& name);

// Where OpenGameFile(name) would open the file: a disk path or a container path, or the
// empty string when nothing has it. Opens no file and logs nothing (the archives it looks
// into stay held in the cache, as with OpenGameFile). Never throws.
std::string FindGameFile(const std::string& name);

// The places FindGameFile(name) tries, in its order: disk paths as the lookup forms them
// (ProjectDir + name, ProjectDir + each project subdirectory + name) and container paths
// for the archives that are set (empty archive settings are left out). For telling a
// person where a file was looked for; opens nothing. Never throws.
std::vector<std::string> GameFilePlaces(const std::string& name);

} // namespace spindrel
