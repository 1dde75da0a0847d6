/*
 * Answers what the viewer's command line asks for before and around the Qt window: help and
 * version text, the list of files, an early check for a display, and a guard that replaces Qt's
 * fatal message when no display opens. InfoRequested and MissingDisplay scan the raw arguments and
 * stop at "--", while ViewerFiles works on what Qt leaves. The guard and its handler share
 * previousHandler, which holds the handler in place before the guard was made.
 */
#include "app/command_line.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include "base/exceptions.h"
#include "base/version.h"

namespace spindrel {

std::string ViewerUsage() {
    return "Usage: spindrel [--] [MODEL [ANIMATION...]]\n"
           "\n"
           "Shows a 3DO model and plays its KEY animations. Each path is a file on disk, a\n"
           "path into an archive (archive.gob>3do\\name.3do, quoted for the shell) or a bare\n"
           "name looked up in the model's folders and the game's archives. The first\n"
           "animation named is selected and plays.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this text and exit\n"
           "      --version  show the version and exit\n"
           "  --             what follows is a file, even when it starts with -\n"
           "\n"
           "In the window, Help > Controls lists the mouse and the keys.\n"
           "spindrel-tool does the same work without a display (spindrel-tool --help).\n";
}

std::string ViewerVersion() {
    return std::string("spindrel ") + kVersion + "\n";
}

std::optional<std::string> InfoRequested(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // Everything after "--" is a file name, so a file called "--help" placed there prints no
        // help.
        if (argument == "--") {
            break;
        }
        if (argument == "-h" || argument == "--help") {
            return ViewerUsage();
        }
        if (argument == "--version") {
            return ViewerVersion();
        }
    }
    return std::nullopt;
}

QStringList ViewerFiles(const QStringList& arguments) {
    QStringList files;
    bool options = true;
    for (const QString& argument : arguments) {
        if (options && argument == QStringLiteral("--")) {
            options = false;
            continue;
        }
        // A lone "-" is taken as a file, and so is every argument once "--" has been seen, because
        // options is then false; "-x" before "--" throws.
        if (options && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            throw Exception("unknown option " + argument.toStdString() +
                            " (spindrel --help lists the options)");
        }
        files << argument;
    }
    return files;
}

std::string MissingDisplay(const std::vector<std::string>& arguments) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    for (const std::string& argument : arguments) {
        if (argument == "--") {
            break;
        }
        // A platform named on the command line leaves the decision to Qt, so no early error is
        // returned.
        if (argument == "-platform" || argument == "--platform") {
            return {};
        }
    }
    // A variable set to the empty string counts as unset.
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY")) {
        return {};
    }
    return "spindrel: error: no display to open the window on (neither DISPLAY nor "
           "WAYLAND_DISPLAY is set); spindrel-tool works without one";
#else
    (void)arguments;
    return {};
#endif
}

namespace {

// The handler that was installed before the guard. It is kept at namespace scope because a Qt
// message handler is a plain function with nowhere to hold state.
QtMessageHandler previousHandler = nullptr;

void DisplayFailureHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    // Only a fatal message ends the program here. The line names DISPLAY when it is set and not
    // empty, for example "cannot open the display :0 (...)".
    if (type == QtFatalMsg) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "spindrel: error: cannot open the display%s%s (is a display "
                     "server running there?); spindrel-tool works without one\n",
                     display != nullptr && *display != '\0' ? " " : "",
                     display != nullptr ? display : "");
        std::fflush(stderr);
        // Qt would abort after this handler; the half-made application object has nothing
        // to tidy up.
        std::_Exit(1);
    }
    // Qt's own lines about the platform plugin it is trying say the same thing again.
    const char* category = context.category != nullptr ? context.category : "";
    // rfind from position 0 tests whether the category starts with "qt.qpa"; such messages are
    // dropped.
    if (std::string(category).rfind("qt.qpa", 0) == 0) {
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    } else {
        // With no earlier handler, the message is formatted by qFormatLogMessage and printed on
        // standard error.
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

} // namespace

TDisplayFailureGuard::TDisplayFailureGuard() {
    previousHandler = qInstallMessageHandler(DisplayFailureHandler);
}

TDisplayFailureGuard::~TDisplayFailureGuard() {
    // Puts back the handler found at construction and then forgets it, so DisplayFailureHandler no
    // longer forwards anything to it.
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

} // namespace spindrel
