#pragma once
// TGetFileOpen: how the user picks every file the viewer opens, on disk or inside a game
// archive.
//
//   GetFileOpen->SetFilter("3DO&GOB Files|*.3do;*.gob;*.goo");
//   if (GetFileOpen->Execute()) Load3DO(GetFileOpen->FileName);
//
// Execute first runs the system file dialog (SystemDialogs(), app/system_dialogs.h). A
// plain file is the result as it is. An archive (GOB, GOO) opens this window on it: one
// directory at a time, subdirectories as "[name]" first, then the files that the selected
// file type matches; Enter or a double click on "[name]" walks in, Backspace anywhere or
// the up button walks out. The result is then a container path: the archive's path, ">",
// the directories walked into each followed by "\", and the name in the name box as typed
// (checked against the directory's files without regard to case; a missing one gives the
// box "The file <name> is not in the container"). Cancelling this window opens the system
// dialog again.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "app/system_dialogs.h"
#include "files/container_file.h"
#include "files/masked_directory.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace spindrel {

class TQtDirListBox;

class TGetFileOpen : public QDialog {
    Q_OBJECT
public:
    explicit TGetFileOpen(QWidget* parent = nullptr);
    ~TGetFileOpen() override;
    TGetFileOpen(const TGetFileOpen&) = delete;
    TGetFileOpen& operator=(const TGetFileOpen&) = delete;

    // Filters as pairs of a description and masks, all separated by "|"
    // ("KEY&GOB Files|*.key;*.gob;*.goo"), for the system dialog (first filter preselected)
    // and for the file-type box.
    void SetFilter(const std::string& filter);
    // Runs the whole choice; true when a file was chosen, its path then in FileName (which
    // otherwise keeps the last result). Throws what opening the chosen archive throws
    // (OpenContainer: "<path> is not a container", "<path> is not a GOB file", ...).
    bool Execute();
    // The archive window alone, on the archive at `path` (a dropped archive, say): true
    // when a file was chosen, its container path then in FileName; false when the window
    // was cancelled. The archive is closed again either way. Throws what OpenContainer
    // throws.
    bool ExecuteContainer(const std::string& path);
    // Shows the archive at `path` from its root. Throws what OpenContainer throws.
    void BrowseContainer(const std::string& path);

    // The handlers, as the window's controls call them.
    void FormCreate();
    void DirListClick();
    void EBFnameChange();
    void BNOpenClick();
    void BNDirUpClick();
    void CBFilterChange();
    // Backspace pressed anywhere in the window: the up button.
    void FormKeyDown();

    // The mask of the file type selected in CBFilter ("*.*" when there is none).
    std::string CurrentMask();
    // The directory shown, from the archive's root, parts separated by "\"; empty at the
    // root.
    const std::string& Subdir() const { return subdir; }
    // The archive being browsed, or nullptr.
    TContainerFile* Container() const { return container.get(); }

    // The result of the last successful Execute.
    std::string FileName;

    QLineEdit* EBFname = nullptr;
    QPushButton* BNOpen = nullptr;
    QPushButton* BNCancel = nullptr;
    QComboBox* CBFilter = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* DirList = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* LBContainer = nullptr;
    QLabel* LBFileSize = nullptr;
    // The system file dialog's settings; the user's last choices stay in it.
    TOpenFileRequest OpenDialog;
    QToolButton* BNDirUp = nullptr;

protected:
    // Backspace, wherever it is pressed in the window, is the up button too; the key still
    // goes on to the control (the name box deletes a character).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The row of the selected entry, or -1.
    int SelectedRow() const;
    // The controls that take the keyboard.
    std::vector<QWidget*> Controls() const;
    void ChangeDir(const std::string& dir);
    void CloseContainer();

    std::unique_ptr<TQtDirListBox> dirListBox_;
    std::unique_ptr<TMaskedDirectoryControl> dirctl;
    std::unique_ptr<TContainerFile> container;
    std::string subdir;
};

// The program's one open-inside-container dialog, once created; nullptr before.
extern TGetFileOpen* GetFileOpen;

} // namespace spindrel
