#pragma once
// The system's own dialogs (the file-open dialog and message boxes), reached through one
// replaceable object so that tests can answer them without a person at the screen.
//
// Every window of the viewer asks SystemDialogs() instead of calling QFileDialog or
// QMessageBox itself. The default object shows the real Qt dialogs; tests install their
// own with TScopedSystemDialogs.

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

namespace spindrel {

// Message-box style bits and button identifiers, as the program's callers pass and test
// them (the standard values: 0 is a single OK button without an icon).
inline constexpr int kMbOk = 0x0;
inline constexpr int kMbOkCancel = 0x1;
inline constexpr int kMbYesNo = 0x4;
inline constexpr int kMbIconError = 0x10;
inline constexpr int kMbIconQuestion = 0x20;
inline constexpr int kMbIconWarning = 0x30;
inline constexpr int kMbIconInformation = 0x40;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
// (kIdOk, 1, lives with MsgBox in base/log.h.)

// One run of the system file-open dialog: what the caller asks and what the user answered.
struct TOpenFileRequest {
    // Window title; empty for the system's default.
    QString title;
    // Filters as the program writes them: description|mask[;mask]|description|mask...
    // ("3DO&GOB Files|*.3do;*.gob;*.goo"). Empty: every file.
    QString filter;
    // In: the filter shown first (0-based). Out: the filter the user last selected.
    int filterIndex = 0;
    // In: the initial file (its directory is where the dialog starts) or folder (where it
    // starts). Out: the chosen
    // file's full path, when the dialog returns true.
    QString fileName;
    // Choose an existing folder instead of a file (the filter is not used then); fileName
    // is the folder to start in and, out, the folder chosen.
    bool folder = false;
};

class TSystemDialogs {
public:
    virtual ~TSystemDialogs() = default;

    // Runs the file-open dialog (only existing files, or folders when request.folder, can
    // be chosen). True when the user
    // chose a file; false when they cancelled, with request.fileName unchanged.
    virtual bool OpenFile(QWidget* parent, TOpenFileRequest& request) = 0;
    // Runs the file-save dialog (asks before replacing a file). True when the user chose a
    // name, in request.fileName; false when they cancelled. A name typed without an
    // extension gets the one of the filter chosen (none for "*"); request.filterIndex is in
    // and out as for OpenFile.
    virtual bool SaveFile(QWidget* parent, TOpenFileRequest& request) = 0;
    // Asks for one line of text: `prompt` in a box titled `caption`, starting with `text`.
    // True with the answer in `text` when confirmed; false, `text` unchanged, when cancelled.
    virtual bool InputText(QWidget* parent, const QString& caption, const QString& prompt,
                           QString& text) = 0;
    // Runs the colour dialog titled `caption`, starting at `colour`. True with the chosen
    // colour in `colour`; false, `colour` unchanged, when cancelled.
    virtual bool ChooseColour(QWidget* parent, const QString& caption, QColor& colour) = 0;
    // A modal message box with `text`, titled `caption`, styled by the kMb* bits; returns
    // the identifier of the button pressed (kIdOk, kIdCancel, kIdYes, kIdNo).
    virtual int MessageBox(QWidget* parent, const QString& text, const QString& caption,
                           int flags) = 0;
};

// The dialogs in use: the real Qt ones unless a test installed others.
TSystemDialogs& SystemDialogs();

// Installs `dialogs` (not owned; nullptr restores the real ones); returns the previous one.
TSystemDialogs* SetSystemDialogs(TSystemDialogs* dialogs);

// Installs a replacement for the lifetime of the guard.
class TScopedSystemDialogs {
public:
    explicit TScopedSystemDialogs(TSystemDialogs& dialogs)
        : previous_(SetSystemDialogs(&dialogs)) {}
    ~TScopedSystemDialogs() { SetSystemDialogs(previous_); }
    TScopedSystemDialogs(const TScopedSystemDialogs&) = delete;
    TScopedSystemDialogs& operator=(const TScopedSystemDialogs&) = delete;

private:
    TSystemDialogs* previous_;
};

// "3DO&GOB Files|*.3do;*.gob" as Qt writes filters: one "3DO&GOB Files (*.3do *.gob)" per
// pair. A description without a mask gets "(*)".
QStringList QtFileFilters(const QString& filter);

} // namespace spindrel
