#include "app/startup.h"

#include <QLocale>

#include <clocale>

#include "app/spindrel_form.h"
#include "files/container_paths.h"

namespace spindrel {

void InitialiseUnits() {
    // Game files, settings and labels all write numbers with "."; Qt's start has just
    // switched the C library to the user's locale, so take the numeric part back.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    // The cache of open archives is an object with static storage: it exists, empty,
    // before main() runs.
}

TViewerWindows::TViewerWindows() = default;
TViewerWindows::~TViewerWindows() = default;

std::unique_ptr<TViewerWindows> CreateViewerWindows(const QStringList& arguments) {
    auto windows = std::make_unique<TViewerWindows>();
    windows->main = std::make_unique<TSpindrelForm>(arguments);
    return windows;
}

} // namespace spindrel
