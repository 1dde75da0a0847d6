#pragma once
// The program's two settings, JKGOB and MOTSGOB (files/game_files.h), in the user's
// settings store: the registry on Windows ("\Software\Varnholt\Spindrel", values "JKGOB"
// and "MOTSGOB"), INI files of organisation "Varnholt" in the user's configuration folder
// elsewhere. When the level editor Talmek has its own settings ("\Software\Varnholt\Talmek",
// values "JKDIR" and "MOTSDIR"), the archive paths are taken from there instead.

#include <string>

namespace spindrel {

// True when the program's own settings did not exist when they were read at start, or held
// neither archive path (only what the viewer remembers by itself): the options dialog then
// shows itself at once.
extern bool FirstRun;

// The names of the stores and values.
inline constexpr const char* kSettingsOrganisation = "Varnholt";
inline constexpr const char* kSettingsApplication = "Spindrel";
inline constexpr const char* kEditorApplication = "Talmek";
// What the editor's directories are followed by, joined as they stand (the editor's
// directories end with their separator).
inline constexpr const char* kJKGOBInEditorDir = "Resource\\res2.gob";
inline constexpr const char* kMOTSGOBInEditorDir = "Resource\\jkmres.goo";

// Reads the settings, once at start before any window: FirstRun is whether the program's
// store is missing; JKGOB and MOTSGOB are its values "JKGOB" and "MOTSGOB" (a missing value
// is empty); then, when the editor's store exists, JKGOB = its "JKDIR" + "Resource\res2.gob"
// and MOTSGOB = its "MOTSDIR" + "Resource\jkmres.goo", whatever the program's store holds.
// A `\` in these paths is read as a separator when they are opened (files/disk_path.h).
// Raises nothing: an unreadable store reads as missing.
void ReadSettings();

// Writes JKGOB and MOTSGOB to the program's store, creating it. Throws Exception
// "Failed to set data for 'JKGOB'" (or 'MOTSGOB') when the store cannot be written.
void SaveSettings();

// True when the store of `application` (of organisation "Varnholt") exists.
bool SettingsStoreExists(const char* application);

} // namespace spindrel
