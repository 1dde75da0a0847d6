/*
 * Builds the options dialog at fixed design-unit positions, connects each button through
 * RunGuarded to its handler, and registers the first instance in the global Options. ShowOptions
 * copies the JKGOB, MOTSGOB and SearchPaths globals into the two boxes and the list, runs the
 * dialog modally, and writes them back and saves them only when it is accepted. The browse, add,
 * remove and move handlers change only the widgets, so nothing reaches the globals until that
 * accepted return. UpdateSearchButtons runs again whenever the list's current row changes, keeping
 * the Remove, Up and Down buttons in step with the selection.
 */
#include "app/options.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/design_units.h"
#include "app/settings.h"
#include "app/spindrel_application.h"
#include "files/disk_path.h"
#include "files/game_files.h"

namespace spindrel {

// Set by the first TOptions constructed; later instances leave it pointing at that first one.
TOptions* Options = nullptr;

namespace {

// The width a push button needs to show its caption whole: the text and the style's margin
// on either side (the dialog's row has no room for more).
int CaptionWidth(const QPushButton& button) {
    // Drops the mnemonic marker so that "Add &folder..." is measured as the text actually drawn,
    // "Add folder...".
    QString text = button.text();
    text.remove(QLatin1Char('&'));
    return button.fontMetrics().horizontalAdvance(text) +
           2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
}

// With autoDefault off, a focused button never takes over Enter, which stays with BNOK, the
// dialog's default button.
QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// Lays `buttons` out left to right under the list at `under`, on its width: each as wide as
// its caption needs, the room left over shared out among them, so that no caption is cut
// whatever the font and the screen's DPI.
void LayOutRow(std::initializer_list<QPushButton*> buttons, const QRect& under, int top,
               int height) {
    // Worked example with Design(4) as 4: five captions of 80, 85, 60, 40 and 50 plus four gaps
    // give a total of 331. Under a list 361 wide, the spare is (361 - 331) / 5 = 6 per button, so
    // the row ends at 361. Any remainder of the division stays unused at the right. When the
    // captions are wider than the list, the spare is 0 and the row runs past the list's right
    // edge.
    const int gap = Design(4);
    std::vector<int> widths;
    int total = gap * (static_cast<int>(buttons.size()) - 1);
    for (const QPushButton* button : buttons) {
        widths.push_back(CaptionWidth(*button));
        total += widths.back();
    }
    const int spare = std::max(0, under.width() - total) / static_cast<int>(buttons.size());
    int left = under.left();
    std::size_t i = 0;
    for (QPushButton* button : buttons) {
        const int width = widths[i++] + spare;
        button->setGeometry(left, top, width, height);
        left += width + gap;
    }
}

// The label's height comes from its own size hint, so it fits the dialog's font at any DPI, while
// position and width are scaled design units.
QLabel* RightLabel(const QString& text, QWidget* parent, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(Design(left), Design(top), Design(width), label->sizeHint().height());
    return label;
}

} // namespace

TOptions::TOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Options"));
    setFont(DesignFont(13));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The archive rows and OK as they always were; the search list below them pushes OK
    // down by the list's height.
    setFixedSize(Design(502), Design(247));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    // The panel fills the whole fixed client area, and every control is its child.
    Panel1->setGeometry(rect());

    BNOK = new QPushButton(QStringLiteral("&OK"), Panel1);
    BNOK->setObjectName(QStringLiteral("BNOK"));
    BNOK->setGeometry(DesignRect(392, 212, 75, 25));
    BNOK->setDefault(true);

    Label1 = RightLabel(QStringLiteral("Res2.gob:"), Panel1, 8, 16, 89);
    Label1->setObjectName(QStringLiteral("Label1"));
    EBJKGOB = new QLineEdit(Panel1);
    EBJKGOB->setObjectName(QStringLiteral("EBJKGOB"));
    // The height comes from the box's size hint, so the text fits the font, while position and
    // width use design units.
    EBJKGOB->setGeometry(Design(104), Design(8), Design(361), EBJKGOB->sizeHint().height());
    Label1->setBuddy(EBJKGOB);

    Label2 = RightLabel(QStringLiteral("Jkmres.goo:"), Panel1, 8, 48, 89);
    Label2->setObjectName(QStringLiteral("Label2"));
    EBMOTSGOB = new QLineEdit(Panel1);
    EBMOTSGOB->setObjectName(QStringLiteral("EBMOTSGOB"));
    EBMOTSGOB->setGeometry(Design(104), Design(40), Design(361), EBMOTSGOB->sizeHint().height());
    Label2->setBuddy(EBMOTSGOB);

    BNJK = new QPushButton(QStringLiteral("..."), Panel1);
    BNJK->setObjectName(QStringLiteral("BNJK"));
    BNJK->setGeometry(DesignRect(472, 16, 25, 17));
    BNJK->setAutoDefault(false);
    BNMOTS = new QPushButton(QStringLiteral("..."), Panel1);
    BNMOTS->setObjectName(QStringLiteral("BNMOTS"));
    BNMOTS->setGeometry(DesignRect(472, 48, 25, 17));
    BNMOTS->setAutoDefault(false);

    Label3 = RightLabel(QStringLiteral("Also search:"), Panel1, 8, 80, 89);
    Label3->setObjectName(QStringLiteral("Label3"));
    LBSearch = new QListWidget(Panel1);
    LBSearch->setObjectName(QStringLiteral("LBSearch"));
    LBSearch->setGeometry(DesignRect(104, 72, 361, 96));
    LBSearch->setToolTip(QStringLiteral(
        "Folders and archives (a mod's files) searched in this order for the files a model "
        "names, after the model's own folder or archive and before Res2.gob and Jkmres.goo"));
    Label3->setBuddy(LBSearch);
    BNAddFolder = Button(QStringLiteral("Add &folder..."), "BNAddFolder", Panel1);
    BNAddArchive = Button(QStringLiteral("Add &archive..."), "BNAddArchive", Panel1);
    BNRemove = Button(QStringLiteral("&Remove"), "BNRemove", Panel1);
    BNUp = Button(QStringLiteral("&Up"), "BNUp", Panel1);
    BNDown = Button(QStringLiteral("&Down"), "BNDown", Panel1);
    LayOutRow({BNAddFolder, BNAddArchive, BNRemove, BNUp, BNDown}, LBSearch->geometry(),
              Design(176), Design(25));

    OpenJKGOB.filter = QStringLiteral("GOB Files|*.gob");
    OpenMOTSGOB.filter = QStringLiteral("GOO Files|*.goo");
    OpenSearchFolder.folder = true;
    OpenSearchArchive.filter = QStringLiteral("GOB&GOO Files|*.gob;*.goo");

    // Every click handler runs inside RunGuarded, the same wrapper FormCreate uses around
    // ShowOptions.
    connect(BNOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { BNOKClick(); }); });
    connect(BNJK, &QPushButton::clicked, this, [this] { RunGuarded([this] { BNJKClick(); }); });
    connect(BNMOTS, &QPushButton::clicked, this, [this] { RunGuarded([this] { BNMOTSClick(); }); });
    connect(BNAddFolder, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { BNAddFolderClick(); }); });
    connect(BNAddArchive, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { BNAddArchiveClick(); }); });
    connect(BNRemove, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { BNRemoveClick(); }); });
    connect(BNUp, &QPushButton::clicked, this, [this] { RunGuarded([this] { BNUpClick(); }); });
    connect(BNDown, &QPushButton::clicked, this, [this] { RunGuarded([this] { BNDownClick(); }); });
    connect(LBSearch, &QListWidget::currentRowChanged, this, [this] { UpdateSearchButtons(); });
    // The list is still empty here (current row -1), so Remove, Up and Down all start disabled.
    UpdateSearchButtons();

    if (Options == nullptr) {
        Options = this;
    }
    // This comes last because on a first run it shows the dialog modally inside the constructor,
    // which needs every widget built and Options already set.
    FormCreate();
}

void TOptions::FormCreate() {
    if (FirstRun) {
        RunGuarded([this] { ShowOptions(); });
    }
}

// The boxes and the list are reloaded from the globals on each call, so edits made in a run that
// was closed without OK are gone the next time.
bool TOptions::ShowOptions() {
    EBJKGOB->setText(QString::fromStdString(JKGOB));
    EBMOTSGOB->setText(QString::fromStdString(MOTSGOB));
    LBSearch->clear();
    for (const std::string& entry : SearchPaths) {
        LBSearch->addItem(QString::fromStdString(entry));
    }
    UpdateSearchButtons();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The dialog is centred on the primary screen's available area; with no screen it stays
        // where it was.
        move(screen->availableGeometry().center() - rect().center());
    }
    // Accepted only through BNOKClick's accept(); the title bar's close button and Esc both
    // reject.
    if (exec() != QDialog::Accepted) {
        return false;
    }
    JKGOB = EBJKGOB->text().toStdString();
    MOTSGOB = EBMOTSGOB->text().toStdString();
    SearchPaths.clear();
    for (int i = 0; i < LBSearch->count(); ++i) {
        SearchPaths.push_back(LBSearch->item(i)->text().toStdString());
    }
    SaveSettings();
    return true;
}

// A cancelled system dialog leaves the box as it was.
void TOptions::Browse(TOpenFileRequest& request, QLineEdit* box) {
    // Paths written on Windows (with `\`, in another case) still start the dialog where
    // the file is.
    request.fileName = QString::fromStdString(ResolveDiskPath(box->text().toStdString()));
    if (SystemDialogs().OpenFile(this, request)) {
        box->setText(request.fileName);
    }
}

void TOptions::BNJKClick() {
    Browse(OpenJKGOB, EBJKGOB);
}

void TOptions::BNMOTSClick() {
    Browse(OpenMOTSGOB, EBMOTSGOB);
}

bool TOptions::CheckExists(const QLineEdit* box) {
    const QString path = box->text();
    // An empty box passes, so an archive may be left unset.
    if (path.isEmpty() || DiskFileExists(path.toStdString())) {
        return true;
    }
    SystemDialogs().MessageBox(this, path + QStringLiteral(" does no exist!"),
                               QStringLiteral("Spindrel"), kMbOk);
    return false;
}

void TOptions::BNOKClick() {
    // The && stops at the first failing box, so only one message is shown per click.
    if (CheckExists(EBJKGOB) && CheckExists(EBMOTSGOB)) {
        accept();
    }
}

void TOptions::AddSearch(TOpenFileRequest& request) {
    const QListWidgetItem* current = LBSearch->currentItem();
    // With no entry selected, the request keeps the fileName from its previous use, so the dialog
    // starts where it last was.
    if (current != nullptr) {
        request.fileName = QString::fromStdString(ResolveDiskPath(current->text().toStdString()));
    }
    if (!SystemDialogs().OpenFile(this, request)) {
        return;
    }
    // Listed twice, a place would only be searched twice.
    const QList<QListWidgetItem*> same = LBSearch->findItems(request.fileName, Qt::MatchExactly);
    if (!same.isEmpty()) {
        LBSearch->setCurrentItem(same.constFirst());
        return;
    }
    LBSearch->addItem(request.fileName);
    // The new entry becomes current, which also updates the buttons through currentRowChanged.
    LBSearch->setCurrentRow(LBSearch->count() - 1);
}

void TOptions::BNAddFolderClick() {
    AddSearch(OpenSearchFolder);
}

void TOptions::BNAddArchiveClick() {
    AddSearch(OpenSearchArchive);
}

void TOptions::BNRemoveClick() {
    const int row = LBSearch->currentRow();
    if (row < 0) {
        return;
    }
    delete LBSearch->takeItem(row);
    // The entry that moved into the removed row becomes current, or the new last one. For example,
    // removing row 2 of 3 leaves 2 entries, and min(2, 1) selects row 1. Removing the only entry
    // gives -1, so nothing is selected.
    LBSearch->setCurrentRow(std::min(row, LBSearch->count() - 1));
    // This runs here as well, so the buttons match the row that was just set.
    UpdateSearchButtons();
}

void TOptions::MoveSearch(int by) {
    const int row = LBSearch->currentRow();
    const int to = row + by;
    // Moves that would leave the list are ignored. For example, row 0 with by -1 gives to = -1,
    // and nothing happens.
    if (row < 0 || to < 0 || to >= LBSearch->count()) {
        return;
    }
    // The item is taken out and reinserted at the new row, so the same item object moves and its
    // text is kept.
    QListWidgetItem* item = LBSearch->takeItem(row);
    LBSearch->insertItem(to, item);
    LBSearch->setCurrentRow(to);
}

void TOptions::BNUpClick() {
    MoveSearch(-1);
}

void TOptions::BNDownClick() {
    MoveSearch(1);
}

void TOptions::UpdateSearchButtons() {
    const int row = LBSearch->currentRow();
    BNRemove->setEnabled(row >= 0);
    BNUp->setEnabled(row > 0);
    // Example with 3 entries and row 2 current: Remove is on, Up is on, and Down is off because 3
    // < 3 fails.
    BNDown->setEnabled(row >= 0 && row + 1 < LBSearch->count());
}

} // namespace spindrel
