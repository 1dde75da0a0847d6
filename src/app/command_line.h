#pragma once
// The viewer's command line as far as it can be answered without a window: --help and
// --version, options it does not know, and a display that is not there. Qt reads its own
// options (-platform, -display, ...) when the application object is made and leaves the
// rest; these routines see the raw arguments before that and the rest after.
//
//   spindrel [--] [MODEL [ANIMATION...]]

#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace spindrel {

// The text of --help.
std::string ViewerUsage();
// The text of --version: "spindrel <version>".
std::string ViewerVersion();

// The text --help or --version asks for, when one of them (or -h) comes before any "--":
// printed on standard output, after which the program ends with 0. Otherwise nothing.
// `arguments` is the command line without the program's name.
std::optional<std::string> InfoRequested(const std::vector<std::string>& arguments);

// The files named after Qt took its own options away: every argument but a first "--".
// Throws Exception "unknown option -x (spindrel --help lists the options)" for an argument
// before "--" that starts with "-" and is more than that ("-" alone is a file named so).
QStringList ViewerFiles(const QStringList& arguments);

// One line saying why no window can open, when that is plain before trying: on a system
// with X11 or Wayland, neither DISPLAY nor WAYLAND_DISPLAY is set and no Qt platform was
// chosen (QT_QPA_PLATFORM, -platform). Empty otherwise.
std::string MissingDisplay(const std::vector<std::string>& arguments);

// While it lives, a display that Qt cannot open ends the program with one line on standard
// error ("spindrel: error: cannot open the display ...") and exit status 1, instead of
// Qt's fatal error, its abort and its several lines about platform plugins. Make one
// around the construction of the application object only.
class TDisplayFailureGuard {
public:
    TDisplayFailureGuard();
    ~TDisplayFailureGuard();
    TDisplayFailureGuard(const TDisplayFailureGuard&) = delete;
    TDisplayFailureGuard& operator=(const TDisplayFailureGuard&) = delete;
};

} // namespace spindrel
