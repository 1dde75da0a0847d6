#include "app/settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include "base/exceptions.h"
#include "files/game_files.h"

namespace spindrel {

bool FirstRun = false;

namespace {

QSettings Store(const char* application) {
    return QSettings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(application));
}

// A value as a string; a missing one is empty. An INI file edited by hand may hold a list
// ("a, b") where a string was written; it reads back as the text it was.
std::string ReadString(const QSettings& store, const char* name) {
    const QVariant value = store.value(QString::fromLatin1(name));
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QStringLiteral(", ")).toStdString();
    }
    return value.toString().toStdString();
}

} // namespace

bool SettingsStoreExists(const char* application) {
#ifdef Q_OS_WIN
    // Opening a registry key without creating it: the key must be there.
    const QSettings parent(QStringLiteral("HKEY_CURRENT_USER\\Software\\") +
                               QString::fromLatin1(kSettingsOrganisation),
                           QSettings::NativeFormat);
    return parent.childGroups().contains(QString::fromLatin1(application), Qt::CaseInsensitive);
#else
    const QSettings store = Store(application);
    const QFileInfo file(store.fileName());
    return file.isFile() && file.isReadable();
#endif
}

void ReadSettings() {
    FirstRun = !SettingsStoreExists(kSettingsApplication);
    if (!FirstRun) {
        const QSettings own = Store(kSettingsApplication);
        JKGOB = ReadString(own, "JKGOB");
        MOTSGOB = ReadString(own, "MOTSGOB");
        // The viewer also keeps its window's place and its last folders in this store
        // (app/window_memory.h), so a store holding only those was never confirmed in the
        // options dialog: still a first run.
        FirstRun =
            !own.contains(QStringLiteral("JKGOB")) && !own.contains(QStringLiteral("MOTSGOB"));
    }
    if (SettingsStoreExists(kEditorApplication)) {
        const QSettings editor = Store(kEditorApplication);
        JKGOB = ReadString(editor, "JKDIR") + kJKGOBInEditorDir;
        MOTSGOB = ReadString(editor, "MOTSDIR") + kMOTSGOBInEditorDir;
    }
}

void SaveSettings() {
    QSettings own = Store(kSettingsApplication);
    if (!own.isWritable()) {
        throw Exception("Failed to set data for 'JKGOB'");
    }
    own.setValue(QStringLiteral("JKGOB"), QString::fromStdString(JKGOB));
    own.setValue(QStringLiteral("MOTSGOB"), QString::fromStdString(MOTSGOB));
    own.sync();
    if (own.status() != QSettings::NoError) {
        throw Exception("Failed to set data for 'JKGOB'");
    }
}

} // namespace spindrel
