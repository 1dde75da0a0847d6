// The viewer program itself, started the way a person starts it: what it says and how it
// ends when asked for help or its version, given an option it does not know, or started
// with no display to open its window on.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace spindrel {
namespace {

struct TRun {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// Runs the viewer with `arguments`; `display` is DISPLAY (empty: unset). Qt's platform is
// left for the program to choose, as on a person's machine.
TRun RunViewer(const QStringList& arguments, const QString& display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DISPLAY"));
    if (!display.isEmpty()) {
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    // A settings folder of its own, so that a start that got as far as reading them
    // touches nothing.
    const test::TTempDir home;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       QString::fromStdString(home.Path().string()));
    // Qt asks for a private runtime folder, and says so on standard error when it has none.
    const std::filesystem::path runtime = home.Path() / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SPINDREL_VIEWER), arguments);
    TRun run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the viewer did not end";
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

TEST(ViewerCommandLine, AnswersWithoutAWindowAndEndsWithOneLineWithoutADisplay) {
    // The running test's own display, where a window could open.
    const QString ours = QProcessEnvironment::systemEnvironment().value(QStringLiteral("DISPLAY"));
    struct TCase {
        QStringList arguments;
        QString display;
        int exitCode;
        QString out; // what standard output starts with
        QString err; // what standard error starts with; its only line
    };
    const TCase cases[] = {
        {{"--help"}, "", 0, "Usage: spindrel [--] [MODEL [ANIMATION...]]\n", ""},
        {{"-h"}, ours, 0, "Usage: spindrel ", ""},
        {{"robot.3do", "--help"}, ours, 0, "Usage: spindrel ", ""},
        {{"--version"}, "", 0, "spindrel 0.", ""},
        {{"robot.3do"}, "", 1, "", "spindrel: error: no display to open the window on"},
        // A display named but with no server behind it.
        {{"robot.3do"}, ":7391", 1, "", "spindrel: error: cannot open the display :7391"},
        {{"--frame", "3", "robot.3do"}, ours, 2, "", "spindrel: error: unknown option --frame"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString() +
                     " with DISPLAY=" + c.display.toStdString());
        const TRun run = RunViewer(c.arguments, c.display);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (c.out.isEmpty()) {
            EXPECT_EQ(run.out, "");
        } else {
            EXPECT_TRUE(run.out.startsWith(c.out)) << run.out.toStdString();
        }
        if (c.err.isEmpty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_TRUE(run.err.startsWith(c.err)) << run.err.toStdString();
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        }
    }
}

} // namespace
} // namespace spindrel
