#pragma once
// TOptions: the "Options" dialog that edits the two archive paths (app/settings.h).
//
// It has no Cancel button: closing it by its title bar (or Esc) cancels. "&OK" refuses a
// path that names no existing file with "<path> does no exist!" and stays open; empty
// paths are accepted. On a first run (FirstRun), creating the dialog shows it at once.

#include <QDialog>

#include "app/system_dialogs.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace spindrel {

class TOptions : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog and runs FormCreate, which on a first run shows it modally before
    // the constructor returns (an exception from storing the settings is shown as the
    // application shows errors).
    explicit TOptions(QWidget* parent = nullptr);

    // Shows the dialog modally with JKGOB and MOTSGOB. On OK: the globals take the boxes'
    // texts and are saved (SaveSettings, which may throw after the globals changed); returns
    // true. Otherwise nothing changes and it returns false.
    bool ShowOptions();

    void FormCreate();
    // "...": the system file dialog, starting at the box's path; a chosen file replaces it.
    void BNJKClick();
    void BNMOTSClick();
    // Checks both paths (the main archive's first) and ends the dialog with OK when they
    // are empty or name existing files.
    void BNOKClick();

    QFrame* Panel1 = nullptr;
    QPushButton* BNOK = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* EBJKGOB = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* EBMOTSGOB = nullptr;
    QPushButton* BNJK = nullptr;
    QPushButton* BNMOTS = nullptr;
    // The system file dialogs of the two "..." buttons.
    TOpenFileRequest OpenJKGOB;
    TOpenFileRequest OpenMOTSGOB;

private:
    void Browse(TOpenFileRequest& request, QLineEdit* box);
    bool CheckExists(const QLineEdit* box);
};

// The program's one options dialog, once created; nullptr before.
extern TOptions* Options;

} // namespace spindrel
