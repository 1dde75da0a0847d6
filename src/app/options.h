#pragma once
// TOptions: the "Options" dialog that edits the two archive paths and the list of extra
// search locations (app/settings.h).
//
// It has no Cancel button: closing it by its title bar (or Esc) cancels. "&OK" refuses a
// path that names no existing file with "<path> does no exist!" and stays open; empty
// paths are accepted. On a first run (FirstRun), creating the dialog shows it at once.

#include <QDialog>

#include "app/system_dialogs.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace spindrel {

class TOptions : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog and runs FormCreate, which on a first run shows it modally before
    // the constructor returns (an exception from storing the settings is shown as the
    // application shows errors).
    explicit TOptions(QWidget* parent = nullptr);

    // Shows the dialog modally with JKGOB, MOTSGOB and SearchPaths. On OK: the globals take
    // the boxes' texts and the list's entries and are saved (SaveSettings, which may throw
    // after the globals changed); returns true. Otherwise nothing changes and it returns
    // false.
    bool ShowOptions();

    void FormCreate();
    // "...": the system file dialog, starting at the box's path; a chosen file replaces it.
    void BNJKClick();
    void BNMOTSClick();
    // Checks both paths (the main archive's first) and ends the dialog with OK when they
    // are empty or name existing files.
    void BNOKClick();
    // The search list: a folder or an archive chosen in the system dialog is added at the
    // end (one already listed is selected instead); the selected entry is removed or moved
    // one place up or down. The list is taken over only by OK.
    void BNAddFolderClick();
    void BNAddArchiveClick();
    void BNRemoveClick();
    void BNUpClick();
    void BNDownClick();

    QFrame* Panel1 = nullptr;
    QPushButton* BNOK = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* EBJKGOB = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* EBMOTSGOB = nullptr;
    QPushButton* BNJK = nullptr;
    QPushButton* BNMOTS = nullptr;
    // The extra search locations, in the order they are searched, and their buttons.
    QLabel* Label3 = nullptr;
    QListWidget* LBSearch = nullptr;
    QPushButton* BNAddFolder = nullptr;
    QPushButton* BNAddArchive = nullptr;
    QPushButton* BNRemove = nullptr;
    QPushButton* BNUp = nullptr;
    QPushButton* BNDown = nullptr;
    // The system file dialogs of the two "..." buttons and of the two Add buttons.
    TOpenFileRequest OpenJKGOB;
    TOpenFileRequest OpenMOTSGOB;
    TOpenFileRequest OpenSearchFolder;
    TOpenFileRequest OpenSearchArchive;

private:
    void Browse(TOpenFileRequest& request, QLineEdit* box);
    bool CheckExists(const QLineEdit* box);
    void AddSearch(TOpenFileRequest& request);
    void MoveSearch(int by);
    // Remove, Up and Down act on the selected entry: enabled only where they can.
    void UpdateSearchButtons();
};

// The program's one options dialog, once created; nullptr before.
extern TOptions* Options;

} // namespace spindrel
