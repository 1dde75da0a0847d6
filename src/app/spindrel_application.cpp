/*
 * Gives Qt the program's name, organisation and version, and turns exceptions that escape event
 * delivery or a guarded handler into an error box that shows their message. ShowException allows
 * at most one box at a time per distinct message.
 */
#include "app/spindrel_application.h"

#include <QString>
#include <QWidget>

#include <exception>
#include <set>

#include "app/system_dialogs.h"
#include "base/version.h"

namespace spindrel {
namespace {

// Messages whose box is up right now.
std::set<std::string>& OpenErrorBoxes() {
    static std::set<std::string> open;
    return open;
}

} // namespace

TSpindrelApplication::TSpindrelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Spindrel"));
    setOrganizationName(QStringLiteral("Varnholt"));
    setApplicationVersion(QString::fromLatin1(kVersion));
}

bool TSpindrelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("Unknown error");
    }
    // After an exception, the event is reported to Qt as not handled.
    return false;
}

void ShowException(const std::string& message) {
    auto& open = OpenErrorBoxes();
    // The insert fails when a box with this text is still up, so this call shows nothing.
    if (!open.insert(message).second) {
        return;
    }
    try {
        SystemDialogs().MessageBox(QApplication::activeWindow(), QString::fromStdString(message),
                                   QStringLiteral("Spindrel"), kMbOk | kMbIconError);
    } catch (...) {
        // Nothing sensible is left to do with an error about showing an error.
    }
    // Erased once the box closes, so the same message can be shown again later.
    open.erase(message);
}

bool RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("Unknown error");
    }
    return false;
}

} // namespace spindrel
