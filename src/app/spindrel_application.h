#pragma once
// The application object: Qt's, plus the program's top-level error handler. An exception
// that escapes an event handler is shown in an error box with its message, and the
// program goes on; whatever the handler had done before the exception stays done.

#include <QApplication>

#include <functional>
#include <string>

namespace spindrel {

class TSpindrelApplication : public QApplication {
    Q_OBJECT
public:
    TSpindrelApplication(int& argc, char** argv);

    // Delivers the event; a std::exception thrown on the way is shown by ShowException.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows `message` in the application's error box (caption "Spindrel", an error icon and
// an OK button) through SystemDialogs(). While one error box is up, the same message again
// (a timer or a repaint failing the same way) is not shown a second time.
void ShowException(const std::string& message);

// Runs `handler`; a std::exception it throws goes to ShowException instead of further up.
// Event handlers run their work through this, so that an exception never has to travel
// through Qt's own frames. Returns true when the handler finished without an exception.
bool RunGuarded(const std::function<void()>& handler);

} // namespace spindrel
