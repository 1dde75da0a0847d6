#pragma once
// TMsgForm: the "Messages" window, where the message log (base/log.h) shows its lines,
// newest on top, at most 500.
//
// Creating the window installs it as the log's sink; destroying it puts the previous sink
// back. A warning shows the window and brings it to the front without taking the focus;
// info and error lines are added without showing it. "&Close" and the title bar only hide
// it: its lines stay and the next warning shows it again. Message boxes (MsgBox, and the
// box an error message raises) go through SystemDialogs() (app/system_dialogs.h).
//
// The box's text is brought up to date when control returns to the event loop, so a burst
// of thousands of warnings costs one redraw, not one each; Lines() is always current.

#include <QMainWindow>

#include "base/log.h"
#include "base/message_lines.h"

class QAction;
class QMenu;
class QPlainTextEdit;

namespace spindrel {

class TMsgForm : public QMainWindow, public TMessageSink {
    Q_OBJECT
public:
    explicit TMsgForm(QWidget* parent = nullptr);
    ~TMsgForm() override;
    TMsgForm(const TMsgForm&) = delete;
    TMsgForm& operator=(const TMsgForm&) = delete;

    // TMessageSink: the log's lines, showing the window, message boxes.
    void AddLine(const std::string& text) override;
    void ShowLog() override;
    int ShowMessageBox(const std::string& text, const std::string& caption, int flags) override;

    // "&Clear": removes every line. "&Close": hides the window.
    void Clear1Click();
    void Close1Click();

    // The lines as the log holds them (line 0 is the newest).
    const TMessageLines& Lines() const { return lines_; }
    // Brings msgs' text up to date now instead of at the next turn of the event loop.
    void UpdateText();

    QPlainTextEdit* msgs = nullptr;
    QMenu* File1 = nullptr;
    QAction* Clear1 = nullptr;
    QAction* Close1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ScheduleUpdate();

    TMessageLines lines_;
    bool updatePending_ = false;
    bool raisePending_ = false;
    TMessageSink* previousSink_ = nullptr;
};

// The one message window of the program, once created (Part of start-up); nullptr before.
extern TMsgForm* MsgForm;

} // namespace spindrel
