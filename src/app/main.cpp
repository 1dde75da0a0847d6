// spindrel: the viewer for the game's 3DO models and KEY animations.
//
//   spindrel [--] [MODEL [ANIMATION...]]
//
// Plain paths or container paths (archive>name inside it).

#include <QStringList>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/spindrel_application.h"
#include "app/spindrel_form.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    const std::vector<std::string> raw(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Questions about the program need no window, so no display either.
    if (const auto info = spindrel::InfoRequested(raw)) {
        std::fputs(info->c_str(), stdout);
        return 0;
    }
    if (const std::string missing = spindrel::MissingDisplay(raw); !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    std::unique_ptr<spindrel::TSpindrelApplication> app;
    {
        const spindrel::TDisplayFailureGuard guard;
        app = std::make_unique<spindrel::TSpindrelApplication>(argc, argv);
    }
    QStringList arguments = spindrel::TSpindrelApplication::arguments();
    if (!arguments.isEmpty()) {
        arguments.removeFirst(); // the program's own name
    }
    try {
        arguments = spindrel::ViewerFiles(arguments);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spindrel: error: %s\n", e.what());
        return 2;
    }
    spindrel::InitialiseUnits();
    const auto windows = spindrel::CreateViewerWindows(arguments);
    windows->main->show();
    return spindrel::TSpindrelApplication::exec();
}
