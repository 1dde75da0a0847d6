/*
 * Puts the real Qt dialogs behind TSystemDialogs and keeps the object in use in a file-local
 * pointer, falling back to one built-in Qt object when none is installed. OpenFile and SaveFile
 * turn the program's "description|mask" filters into Qt's form with QtFileFilters, set up a
 * QFileDialog, and pass it to RunFileDialog, which runs it and writes the chosen filter and file
 * back into the request. MessageBox maps the kMb* bits to a Qt icon and buttons, and maps Qt's
 * answer back to a kId* value.
 */
#include "app/system_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QColorDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "base/log.h"

namespace spindrel {
namespace {

// The extension of a Qt name filter's first mask ("PNG pictures (*.png)" gives "png"); empty
// when that mask is no plain "*.ext" ("*", "*.*").
QString FilterSuffix(const QString& nameFilter) {
    // The masks follow the last '(', so a description that itself has parentheses still works;
    // with no '(' the whole string is read as masks. Trace: "PNG pictures (*.png)" gives "*.png)",
    // chopped to "*.png", so the suffix is "png".
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    QString masks = open < 0 ? nameFilter : nameFilter.mid(open + 1);
    if (masks.endsWith(QLatin1Char(')'))) {
        masks.chop(1);
    }
    // Only the first mask counts: "(*.3do *.gob)" gives "3do".
    const QString first = masks.trimmed().section(QLatin1Char(' '), 0, 0);
    // A size under 3 rejects a bare "*." that has nothing after the dot.
    if (!first.startsWith(QStringLiteral("*.")) || first.size() < 3) {
        return {};
    }
    const QString suffix = first.mid(2);
    // A wildcard left in the rest, as in "*.p?g", gives no suffix rather than a literal one.
    return suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')) ? QString()
                                                                                  : suffix;
}

// Shows `dialog` and takes back into `request` the type chosen in it and, when the user
// chose, the file's name.
bool RunFileDialog(QFileDialog& dialog, const QStringList& filters, TOpenFileRequest& request) {
    // Both are needed to count as a choice: the dialog was accepted, and it holds a selection.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The filter is read back even when the user cancels, so filterIndex follows the last
    // selection. indexOf gives -1 when the shown filter is not in the list (folder mode has none),
    // and the old index is then kept.
    const int selected = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    if (selected >= 0) {
        request.filterIndex = selected;
    }
    if (chosen) {
        // Only the first selected file is taken.
        request.fileName = dialog.selectedFiles().constFirst();
    }
    return chosen;
}

class TQtSystemDialogs : public TSystemDialogs {
public:
    bool OpenFile(QWidget* parent, TOpenFileRequest& request) override {
        QFileDialog dialog(parent, request.title);
        dialog.setFileMode(request.folder ? QFileDialog::Directory : QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Folder mode uses an empty list, so the filterIndex check below never passes then.
        const QStringList filters = request.folder ? QStringList() : QtFileFilters(request.filter);
        if (request.folder) {
            dialog.setOption(QFileDialog::ShowDirsOnly);
        } else {
            dialog.setNameFilters(filters);
        }
        if (request.filterIndex >= 0 && request.filterIndex < filters.size()) {
            dialog.selectNameFilter(filters.at(request.filterIndex));
        }
        // In folder mode a file name starts the dialog in that file's directory, and a folder name
        // starts it in the folder itself.
        if (request.folder && !request.fileName.isEmpty()) {
            const QFileInfo start(request.fileName);
            dialog.setDirectory(start.isDir() ? start.absoluteFilePath() : start.absolutePath());
        } else if (!request.fileName.isEmpty() && QFileInfo(request.fileName).isDir()) {
            dialog.setDirectory(request.fileName);
        } else if (!request.fileName.isEmpty()) {
            dialog.selectFile(request.fileName);
        }
        return RunFileDialog(dialog, filters, request);
    }

    bool SaveFile(QWidget* parent, TOpenFileRequest& request) override {
        QFileDialog dialog(parent, request.title);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const QStringList filters = QtFileFilters(request.filter);
        dialog.setNameFilters(filters);
        if (request.filterIndex >= 0 && request.filterIndex < filters.size()) {
            dialog.selectNameFilter(filters.at(request.filterIndex));
        }
        // A name typed without an extension takes the chosen type's, before the dialog
        // asks about replacing: the callers pick the format by the extension, so a bare
        // name would otherwise get another format than the one chosen, or none.
        const auto takeSuffix = [&dialog](const QString& nameFilter) {
            dialog.setDefaultSuffix(FilterSuffix(nameFilter));
        };
        // Sets the suffix for the filter shown first; the connection keeps it in step when the
        // user picks another filter. It uses &dialog as context, so it ends with the dialog.
        takeSuffix(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeSuffix);
        if (!request.fileName.isEmpty()) {
            dialog.selectFile(request.fileName);
        }
        return RunFileDialog(dialog, filters, request);
    }

    bool InputText(QWidget* parent, const QString& caption, const QString& prompt,
                   QString& text) override {
        // Stays false when the user cancels, so `text` is written only on confirmation.
        bool ok = false;
        const QString answer =
            QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, text, &ok);
        if (ok) {
            text = answer;
        }
        return ok;
    }

    bool ChooseColour(QWidget* parent, const QString& caption, QColor& colour) override {
        const QColor chosen = QColorDialog::getColor(colour, parent, caption);
        // QColorDialog returns an invalid colour when cancelled.
        if (!chosen.isValid()) {
            return false;
        }
        colour = chosen;
        return true;
    }

    int MessageBox(QWidget* parent, const QString& text, const QString& caption,
                   int flags) override {
        QMessageBox box(parent);
        box.setWindowTitle(caption);
        box.setText(text);
        // The high nibble picks the icon and the low nibble the buttons. For example,
        // kMbYesNo|kMbIconQuestion = 0x24 gives the Question icon with Yes and No. Unknown bits
        // give no icon or a single OK.
        switch (flags & 0xF0) {
        case kMbIconError:
            box.setIcon(QMessageBox::Critical);
            break;
        case kMbIconQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case kMbIconWarning:
            box.setIcon(QMessageBox::Warning);
            break;
        case kMbIconInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            break;
        }
        switch (flags & 0x0F) {
        case kMbOkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case kMbYesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        }
        // Any other result, Ok included, is reported as kIdOk.
        switch (box.exec()) {
        case QMessageBox::Cancel:
            return kIdCancel;
        case QMessageBox::Yes:
            return kIdYes;
        case QMessageBox::No:
            return kIdNo;
        default:
            return kIdOk;
        }
    }
};

TQtSystemDialogs& QtDialogs() {
    // Built on the first call that finds no installed object; it is never built while a test's
    // object stays installed throughout.
    static TQtSystemDialogs dialogs;
    return dialogs;
}

// Not owned; null means the Qt dialogs.
TSystemDialogs* current = nullptr;

} // namespace

TSystemDialogs& SystemDialogs() {
    return current != nullptr ? *current : QtDialogs();
}

TSystemDialogs* SetSystemDialogs(TSystemDialogs* dialogs) {
    // The previous object is returned so TScopedSystemDialogs can restore it, which also lets
    // guards nest.
    TSystemDialogs* const previous = current;
    current = dialogs;
    return previous;
}

QStringList QtFileFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Descriptions sit at even indices, with their masks at the next index. Trace: "3DO&GOB
    // Files|*.3do;*.gob" gives "3DO&GOB Files (*.3do *.gob)". An empty filter splits to [""] and
    // yields an empty list.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        if (parts.at(i).isEmpty() && i + 1 >= parts.size()) {
            break; // nothing at all, or a trailing "|"
        }
        QString masks = i + 1 < parts.size() ? parts.at(i + 1) : QString();
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description with empty or missing masks gets "(*)".
        if (masks.trimmed().isEmpty()) {
            masks = QStringLiteral("*");
        }
        result << parts.at(i) + QStringLiteral(" (") + masks.trimmed() + QLatin1Char(')');
    }
    return result;
}

} // namespace spindrel
