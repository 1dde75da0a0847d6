#pragma once
// BackupFile: the copy of an archive kept beside it when it is rebuilt.

#include <string>

namespace spindrel {

// The backup name of `path`: its extension with "~" after the dot, cut to four characters
// (res2.gob gives res2.~go, a.x gives a.~x); a path without an extension gets "~" appended
// (readme gives readme~). Pure string work.
std::string BackupName(const std::string& path);

// Keeps the file at `path` (a plain disk path) also under its backup name and returns that
// name; returns "" and does nothing when no file is at `path`. An older file under the
// backup name is deleted first. The file stays under its own name all along: the backup
// is a hard link to it, or a synced copy where the file system refuses links, so whatever
// happens next, `path` never stands empty. Throws EInOutError "Cannot back up <path> as
// <backup> (<reason>)" when the older backup cannot be deleted or the new one made; `path`
// is untouched then.
std::string BackupFile(const std::string& path);

} // namespace spindrel
