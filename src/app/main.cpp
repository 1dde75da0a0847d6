// spindrel: the viewer for the game's 3DO models and KEY animations.
//
//   spindrel [MODEL [ANIMATION...]]
//
// Plain paths or container paths (archive>name inside it).

#include <QStringList>

#include "app/spindrel_application.h"
#include "app/spindrel_form.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    spindrel::TSpindrelApplication app(argc, argv);
    spindrel::InitialiseUnits();
    QStringList arguments = spindrel::TSpindrelApplication::arguments();
    if (!arguments.isEmpty()) {
        arguments.removeFirst(); // the program's own name
    }
    const auto windows = spindrel::CreateViewerWindows(arguments);
    windows->main->show();
    return spindrel::TSpindrelApplication::exec();
}
