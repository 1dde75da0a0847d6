/*
 * Keeps the window's geometry and one last folder per file kind in the settings store. Every call
 * builds a fresh QSettings from the program's organisation and application names. Reads check the
 * stored value's type and give an empty result on any mismatch; the folder read also drops a
 * folder no longer on disk. Saving a folder goes through FolderOf, which turns a container path
 * into its archive's folder and gives nothing for a bare name.
 */
#include "app/window_memory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include "app/settings.h"
#include "files/container_names.h"
#include "files/disk_path.h"
#include "files/path_names.h"

namespace spindrel {

namespace {

// A new store object per call, so no QSettings instance outlives a single read or write.
QSettings Store() {
    return QSettings(QString::fromLatin1(kSettingsOrganisation),
                     QString::fromLatin1(kSettingsApplication));
}

QString FolderKey(TFolderKind kind) {
    switch (kind) {
    case TFolderKind::Model:
        return QStringLiteral("Viewer/ModelFolder");
    case TFolderKind::Animation:
        return QStringLiteral("Viewer/AnimationFolder");
    case TFolderKind::Palette:
        return QStringLiteral("Viewer/PaletteFolder");
    }
    // Reached only by a value outside the three kinds, such as one cast from an integer; such a
    // value then shares no key with a real kind.
    return QStringLiteral("Viewer/OtherFolder");
}

const QString kGeometryKey = QStringLiteral("Viewer/Geometry");

} // namespace

QByteArray ReadWindowGeometry() {
    const QVariant value = Store().value(kGeometryKey);
    // A value of any other type, such as text edited into the file, gives the empty array, which
    // reads as no geometry saved.
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

void SaveWindowGeometry(const QByteArray& geometry) {
    QSettings store = Store();
    store.setValue(kGeometryKey, geometry);
}

QString ReadLastFolder(TFolderKind kind) {
    const QVariant value = Store().value(FolderKey(kind));
    if (value.typeId() != QMetaType::QString) {
        return {};
    }
    // A folder since removed is no place to start from.
    const QString folder = value.toString();
    return QFileInfo(folder).isDir() ? folder : QString();
}

void SaveLastFolder(TFolderKind kind, const std::string& path) {
    // An empty folder, from a bare name, leaves the stored folder as it was instead of erasing it.
    const QString folder = FolderOf(path);
    if (folder.isEmpty()) {
        return;
    }
    QSettings store = Store();
    store.setValue(FolderKey(kind), folder);
}

QString FolderOf(const std::string& path) {
    // For a container path only the archive's path counts, so the dialog opens where the archive
    // lies.
    const std::string disk = IsInContainer(path) ? SplitContainerPath(path).archive : path;
    if (!HasDirectoryPart(disk)) {
        return {};
    }
    // The resolved path is decoded with the platform's file-name encoding; absolutePath resolves a
    // relative one against the current directory, and cleanPath removes dots and doubled
    // separators.
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(ResolveDiskPath(disk))));
    return QDir::cleanPath(file.absolutePath());
}

} // namespace spindrel
