#pragma once
// What the viewer remembers between runs, in the settings store beside the archive paths
// (app/settings.h), under the group "Viewer": the main window's size and place, and for
// each kind of file the folder it was last opened from, where the file dialog starts next
// time. None of it is a setting the user edits; reading a value that is missing or was
// edited into nonsense gives nothing, and a store that cannot be written is passed over.

#include <QByteArray>
#include <QString>

#include <string>

namespace spindrel {

// The kinds of file the main window's commands open, each remembering its own folder.
enum class TFolderKind { Model, Animation, Palette };

// The main window's geometry as QWidget::saveGeometry gave it; empty when none was saved.
QByteArray ReadWindowGeometry();
void SaveWindowGeometry(const QByteArray& geometry);

// The folder a file of `kind` was last opened from; empty when none was.
QString ReadLastFolder(TFolderKind kind);
// Remembers the folder of `path` (a disk path, or a container path, whose archive's folder
// counts) for `kind`.
void SaveLastFolder(TFolderKind kind, const std::string& path);

// The folder a path's file lies in, made absolute: for a container path the archive's
// folder. Empty for a bare name, which has none.
QString FolderOf(const std::string& path);

} // namespace spindrel
