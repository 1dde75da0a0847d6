// The viewer's test program: one application object for every test, settings kept in a
// folder of this run's own, and the system dialogs answered by the tests.

#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>
#include <string>

#include "app/settings.h"
#include "app/spindrel_application.h"
#include "app/startup.h"
#include "keep_gl_driver_loaded.h"
#include "support/temp_dir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    // Settings never touch the user's own: QSettings writes below this folder only.
    const spindrel::test::TTempDir settings;
    setenv("XDG_CONFIG_HOME", settings.Path().c_str(), 1);
    QStandardPaths::setTestModeEnabled(true);

    spindrel::TSpindrelApplication app(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.Path().string()));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(settings.Path().string()));
    spindrel::InitialiseUnits();
    // The settings folder starts empty, which is a first run; windows created by the tests
    // must not wait in the options dialog. Tests of the first run ask for one.
    spindrel::FirstRun = false;
    const int result = RUN_ALL_TESTS();
    spindrel::test::KeepOpenGLDriversLoaded();
    return result;
}
