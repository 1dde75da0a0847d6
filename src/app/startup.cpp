#include "app/startup.h"

#include <QLocale>

#include <clocale>

#include "app/file_dialogs.h"
#include "app/msg_form.h"
#include "app/options.h"
#include "app/settings.h"
#include "app/spindrel_form.h"
#include "files/container_paths.h"
#include "texture/palette.h"

namespace spindrel {

void InitialiseUnits() {
    // Game files, settings and labels all write numbers with "."; Qt's start has just
    // switched the C library to the user's locale, so take the numeric part back.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    // The cache of open archives is an object with static storage: it exists, empty,
    // before main() runs.
    CurrentPalette = DefaultPalette;
    ReadSettings();
}

TViewerWindows::TViewerWindows() = default;
TViewerWindows::~TViewerWindows() = default;

std::unique_ptr<TViewerWindows> CreateViewerWindows(const QStringList& arguments) {
    auto windows = std::make_unique<TViewerWindows>();
    windows->main = std::make_unique<TSpindrelForm>(arguments);
    windows->msgForm = std::make_unique<TMsgForm>(windows->main.get());
    // On a first run the options dialog shows itself here, before the main window.
    windows->options = std::make_unique<TOptions>(windows->main.get());
    windows->getFileOpen = std::make_unique<TGetFileOpen>(windows->main.get());
    return windows;
}

} // namespace spindrel
