#pragma once
// The program's start-up, shared by main() and the viewer's tests.

#include <QStringList>

#include <memory>

namespace spindrel {

class TGetFileOpen;
class TMsgForm;
class TOptions;
class TSpindrelForm;

// What the units of the program set up before any window exists, in this order: "." as
// the decimal point for every number conversion whatever the user's locale; the empty
// cache of open archives; CurrentPalette := DefaultPalette; the settings read from their
// store. Call after the application object exists (Qt adopts the user's locale when it
// starts, which the first step undoes).
void InitialiseUnits();

// The program's four windows, created in this order and living until the program ends.
struct TViewerWindows {
    TViewerWindows();
    ~TViewerWindows();
    TViewerWindows(const TViewerWindows&) = delete;
    TViewerWindows& operator=(const TViewerWindows&) = delete;

    // The later windows are children of the main one (they stay in front of it); they are
    // destroyed first, in the reverse order of their creation.
    std::unique_ptr<TSpindrelForm> main;
    std::unique_ptr<TMsgForm> msgForm;
    std::unique_ptr<TOptions> options;
    std::unique_ptr<TGetFileOpen> getFileOpen;
};

// Creates the windows; `arguments` are the command line without the program's name (the
// model, then animations), read when the main window is first shown.
std::unique_ptr<TViewerWindows> CreateViewerWindows(const QStringList& arguments);

} // namespace spindrel
