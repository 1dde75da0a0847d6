#pragma once
// Finding a game resource by its bare file name (x.mat, walk.key), the way the game lays
// its resources out: the loaded model's directory, the subdirectory there that the
// extension implies, the archive the model came from, the user's extra search locations
// (a mod's files), then that subdirectory inside the game's resource archives.

#include <memory>
#include <string>
#include <vector>

#include "files/file.h"

namespace spindrel {

// The directory searched first: empty (the current directory is searched; the model came
// from an archive) or a directory path ending in its separator (`\` or `/`). Set when a
// model is loaded.
extern std::string ProjectDir;
// The archive the loaded model was read from, as a container path of the directory there
// that holds the model's resources: the archive's path, `>`, and that directory (empty for
// the archive's root, else ending in `\`), as in "mod.gob>" or "mod.gob>robots\". Empty for
// a model read from disk. Set with ProjectDir when a model is loaded.
extern std::string ModelArchiveDir;
// Extra places searched, in this order, after the model's own and before the game's
// archives: folders on disk, archives (a .gob or .goo file), or a directory inside an
// archive written as a container path ("mod.gob>extra"). An entry that names nothing
// usable is skipped without a message, as an unusable game archive is.
extern std::vector<std::string> SearchPaths;
// The game's main resource archive (GOB 2.0) and the expansion's archive (.GOO); empty
// until the settings are read. An empty or unusable archive is skipped by the lookup.
extern std::string JKGOB;
extern std::string MOTSGOB;

// Opens the resource `name` (a bare file name; the extension's letters may have any case)
// from the first place that has it, in this order:
//   1. ProjectDir + name, for every extension;
//   2. ProjectDir + each project subdirectory of the extension's row;
//   3. the model's archive (ModelArchiveDir): its directory + name, then that directory +
//      each project subdirectory of the row; when the directory is not the archive's root,
//      the same again from the root;
//   4. each entry of SearchPaths in order, searched as the project directory is in steps
//      1 and 2 (for an archive: as in step 3, from the directory it names);
//   5. each archive location of the row: JKGOB (and, for .MAT only, MOTSGOB) + ">" +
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
// Archives of SearchPaths stay held in the container cache like the game's; the model's
// archive is only cached (it may be evicted once the viewer has moved on to other archives).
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
// into stay in the cache, as with OpenGameFile). Never throws.
std::string FindGameFile(const std::string& name);

// Every place OpenGameFile(name) would look, in order, each as the disk path or container
// path it tests; archives whose setting is empty are left out. For telling a user where a
// file was looked for. Touches no file except to tell a SearchPaths archive from a
// folder. Never throws.
std::vector<std::string> GameFilePlaces(const std::string& name);

} // namespace spindrel
