#include "app/msg_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "app/design_units.h"
#include "app/system_dialogs.h"

namespace spindrel {

TMsgForm* MsgForm = nullptr;

TMsgForm::TMsgForm(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("MsgForm"));
    setWindowTitle(QStringLiteral("Messages"));
    setFont(DesignFont(13));
    // The log never keeps the program running, and showing it must not take the focus
    // from the window the user works in.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    move(Design(603), Design(217));
    resize(Design(435), Design(300));

    msgs = new QPlainTextEdit(this);
    msgs->setObjectName(QStringLiteral("msgs"));
    msgs->setReadOnly(true);
    msgs->setUndoRedoEnabled(false);
    msgs->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    msgs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    msgs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCentralWidget(msgs);

    File1 = menuBar()->addMenu(QStringLiteral("&Messages"));
    File1->setObjectName(QStringLiteral("File1"));
    Clear1 = File1->addAction(QStringLiteral("&Clear"));
    Clear1->setObjectName(QStringLiteral("Clear1"));
    Close1 = File1->addAction(QStringLiteral("&Close"));
    Close1->setObjectName(QStringLiteral("Close1"));
    connect(Clear1, &QAction::triggered, this, [this] { Clear1Click(); });
    connect(Close1, &QAction::triggered, this, [this] { Close1Click(); });

    previousSink_ = SetMessageSink(this);
    if (MsgForm == nullptr) {
        MsgForm = this;
    }
}

TMsgForm::~TMsgForm() {
    SetMessageSink(previousSink_);
    if (MsgForm == this) {
        MsgForm = nullptr;
    }
}

void TMsgForm::AddLine(const std::string& text) {
    lines_.AddLine(text);
    ScheduleUpdate();
}

void TMsgForm::ShowLog() {
    if (!isVisible()) {
        show();
    }
    // Raising once per turn of the event loop is enough however many warnings arrive.
    if (!raisePending_) {
        raisePending_ = true;
        raise();
        QTimer::singleShot(0, this, [this] { raisePending_ = false; });
    }
}

int TMsgForm::ShowMessageBox(const std::string& text, const std::string& caption, int flags) {
    // The box is modal; afterwards the window that was active before is active again.
    const QPointer<QWidget> active = QApplication::activeWindow();
    const int button = SystemDialogs().MessageBox(active, QString::fromStdString(text),
                                                  QString::fromStdString(caption), flags);
    if (active != nullptr) {
        active->activateWindow();
    }
    return button;
}

void TMsgForm::Clear1Click() {
    lines_.Clear();
    UpdateText();
}

void TMsgForm::Close1Click() {
    hide();
}

void TMsgForm::closeEvent(QCloseEvent* event) {
    // The title bar's close only hides the window; it lives until the program ends.
    event->ignore();
    hide();
}

void TMsgForm::ScheduleUpdate() {
    if (updatePending_) {
        return;
    }
    updatePending_ = true;
    QTimer::singleShot(0, this, [this] { UpdateText(); });
}

void TMsgForm::UpdateText() {
    updatePending_ = false;
    msgs->setPlainText(QString::fromStdString(lines_.Text()));
}

} // namespace spindrel
