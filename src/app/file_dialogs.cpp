#include "app/file_dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "app/design_units.h"
#include "app/dir_list_box.h"
#include "app/spindrel_application.h"
#include "base/ascii.h"
#include "base/log.h"
#include "files/container_paths.h"

namespace spindrel {

TGetFileOpen* GetFileOpen = nullptr;

namespace {

QLabel* MakeLabel(const QString& text, QWidget* parent, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->move(Design(left), Design(top));
    label->resize(label->sizeHint());
    return label;
}

// Where a value shown after `caption` starts: at `designLeft`, or further right when the
// caption's text is wider in this font than in the one the layout was drawn for.
int ValueLeft(const QLabel* caption, int designLeft) {
    return std::max(Design(designLeft), caption->x() + caption->width() + Design(6));
}

// Runs a handler the way the application runs every event handler: an exception is shown
// in an error box and the window stays as it is.
template <typename Handler> auto Guarded(TGetFileOpen* form, Handler handler) {
    return [form, handler] { RunGuarded([form, handler] { (form->*handler)(); }); };
}

} // namespace

TGetFileOpen::TGetFileOpen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GetFileOpen"));
    setFont(DesignFont(14));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    EBFname = new QLineEdit(this);
    EBFname->setObjectName(QStringLiteral("EBFname"));
    EBFname->setGeometry(Design(108), Design(345), Design(395), EBFname->sizeHint().height());

    BNOpen = new QPushButton(QStringLiteral("&Open"), this);
    BNOpen->setObjectName(QStringLiteral("BNOpen"));
    BNOpen->setGeometry(DesignRect(522, 345, 92, 30));
    BNOpen->setDefault(true);

    BNCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BNCancel->setObjectName(QStringLiteral("BNCancel"));
    BNCancel->setGeometry(DesignRect(522, 384, 92, 31));

    CBFilter = new QComboBox(this);
    CBFilter->setObjectName(QStringLiteral("CBFilter"));
    CBFilter->setGeometry(Design(108), Design(394), Design(179), CBFilter->sizeHint().height());

    Label1 = MakeLabel(QStringLiteral("&File Name:"), this, 20, 345);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(EBFname);
    Label2 = MakeLabel(QStringLiteral("&File Type:"), this, 20, 394);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setBuddy(CBFilter);

    DirList = new QListWidget(this);
    DirList->setObjectName(QStringLiteral("DirList"));
    DirList->setGeometry(DesignRect(10, 39, 602, 267));

    Label4 = MakeLabel(QStringLiteral("&Container file:"), this, 10, 10);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setBuddy(DirList);
    LBContainer = new QLabel(this);
    LBContainer->setObjectName(QStringLiteral("LBContainer"));
    LBContainer->setGeometry(ValueLeft(Label4, 98), Design(10), Design(391), Label4->height());

    Label3 = MakeLabel(QStringLiteral("&Current file size:"), this, 10, 315);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setBuddy(DirList);
    LBFileSize = new QLabel(this);
    LBFileSize->setObjectName(QStringLiteral("LBFileSize"));
    LBFileSize->setGeometry(ValueLeft(Label3, 118), Design(315), Design(200), Label3->height());

    OpenDialog.title = QStringLiteral("Open File");

    BNDirUp = new QToolButton(this);
    BNDirUp->setObjectName(QStringLiteral("BNDirUp"));
    BNDirUp->setGeometry(DesignRect(544, 8, 33, 25));
    BNDirUp->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    BNDirUp->setToolTip(QStringLiteral("Return to parent directory"));

    setTabOrder(DirList, EBFname);
    setTabOrder(EBFname, CBFilter);
    setTabOrder(CBFilter, BNOpen);
    setTabOrder(BNOpen, BNCancel);
    setTabOrder(BNCancel, BNDirUp);

    connect(BNOpen, &QPushButton::clicked, this, Guarded(this, &TGetFileOpen::BNOpenClick));
    connect(BNCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BNDirUp, &QToolButton::clicked, this, Guarded(this, &TGetFileOpen::BNDirUpClick));
    connect(DirList, &QListWidget::itemClicked, this, Guarded(this, &TGetFileOpen::DirListClick));
    connect(DirList, &QListWidget::currentRowChanged, this,
            Guarded(this, &TGetFileOpen::DirListClick));
    connect(DirList, &QListWidget::itemDoubleClicked, this,
            Guarded(this, &TGetFileOpen::BNOpenClick));
    connect(EBFname, &QLineEdit::textChanged, this, Guarded(this, &TGetFileOpen::EBFnameChange));
    connect(CBFilter, &QComboBox::currentIndexChanged, this,
            Guarded(this, &TGetFileOpen::CBFilterChange));

    // The window sees every key before its controls. A key a control leaves alone travels
    // on to the window, so the window itself acts only on keys that reached no control.
    for (QWidget* control : Controls()) {
        control->installEventFilter(this);
    }

    if (GetFileOpen == nullptr) {
        GetFileOpen = this;
    }
    FormCreate();
}

TGetFileOpen::~TGetFileOpen() {
    CloseContainer();
    if (GetFileOpen == this) {
        GetFileOpen = nullptr;
    }
}

void TGetFileOpen::FormCreate() {
    // The margin around the controls is Label4's offset from the window's corner.
    setFixedSize(Design(10) + DirList->x() + DirList->width(),
                 Design(10) + CBFilter->y() + CBFilter->height());
    dirListBox_ = std::make_unique<TQtDirListBox>(*DirList, Design(16));
    dirctl = std::make_unique<TMaskedDirectoryControl>(*dirListBox_);
    OpenDialog.fileName.clear();
}

void TGetFileOpen::SetFilter(const std::string& filter) {
    OpenDialog.filter = QString::fromStdString(filter);
    OpenDialog.filterIndex = 0;
    const QSignalBlocker quiet(CBFilter);
    CBFilter->clear();
    const QStringList parts = OpenDialog.filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        CBFilter->addItem(parts.at(i), parts.at(i + 1));
    }
    if (parts.size() % 2 == 1 && !parts.last().isEmpty()) {
        CBFilter->addItem(parts.last(), QString()); // a description without a mask
    }
}

std::string TGetFileOpen::CurrentMask() {
    if (CBFilter->count() == 0) {
        return "*.*";
    }
    if (CBFilter->currentIndex() < 0) {
        const QSignalBlocker quiet(CBFilter);
        CBFilter->setCurrentIndex(CBFilter->count() - 1);
    }
    return CBFilter->currentData().toString().toStdString();
}

bool TGetFileOpen::Execute() {
    subdir.clear();
    for (;;) {
        const bool chosen = SystemDialogs().OpenFile(parentWidget(), OpenDialog);
        // The archive window starts with the file type last chosen in the system dialog.
        if (OpenDialog.filterIndex >= 0 && OpenDialog.filterIndex < CBFilter->count()) {
            CBFilter->setCurrentIndex(OpenDialog.filterIndex);
        }
        if (!chosen) {
            return false;
        }
        // The path's bytes as the file system has them, whatever they are.
        const std::string path = QFile::encodeName(OpenDialog.fileName).toStdString();
        if (!IsContainer(path)) {
            FileName = path;
            return true;
        }
        if (ExecuteContainer(path)) {
            return true;
        }
    }
}

bool TGetFileOpen::ExecuteContainer(const std::string& path) {
    subdir.clear();
    try {
        BrowseContainer(path);
        dirctl->SortEntries(); // only the first listing is shown sorted
    } catch (...) {
        CloseContainer();
        throw;
    }
    // The list has the keyboard: arrows pick, Enter opens, Backspace goes up.
    DirList->setFocus();
    const bool ok = exec() == QDialog::Accepted;
    if (ok) {
        FileName = path + ">" + (subdir.empty() ? std::string() : subdir + "\\") +
                   ArchiveNameBytes(EBFname->text());
    }
    CloseContainer();
    return ok;
}

void TGetFileOpen::BrowseContainer(const std::string& path) {
    const QString shownPath = QFile::decodeName(QByteArray::fromStdString(path));
    setWindowTitle(QStringLiteral("Files inside ") + shownPath);
    CloseContainer();
    container = OpenContainer(path);
    subdir.clear();
    EBFname->clear();
    LBFileSize->clear();
    dirctl->SetDir(container.get());
    dirctl->SetMask(CurrentMask());
    LBContainer->setText(shownPath);
}

void TGetFileOpen::CloseContainer() {
    if (dirctl) {
        dirctl->SetDir(nullptr);
    }
    FreeUnlessHeld(container);
    subdir.clear();
}

int TGetFileOpen::SelectedRow() const {
    const QListWidgetItem* item = DirList->currentItem();
    return item != nullptr && item->isSelected() ? DirList->row(item) : -1;
}

void TGetFileOpen::DirListClick() {
    const int row = SelectedRow();
    if (row < 0) {
        return;
    }
    if (const auto size = dirListBox_->FileSizeAt(row)) {
        EBFname->setText(DirList->item(row)->text());
        LBFileSize->setText(QString::number(*size));
    } else {
        LBFileSize->setText(QStringLiteral("Directory"));
    }
}

void TGetFileOpen::EBFnameChange() {
    const std::string name = ArchiveNameBytes(EBFname->text());
    for (int row = 0; row < DirList->count(); ++row) {
        if (SameTextAscii(ArchiveNameBytes(DirList->item(row)->text()), name)) {
            // Selecting here does not count as a click on the entry.
            const QSignalBlocker quiet(DirList);
            DirList->setCurrentRow(row);
            return;
        }
    }
}

void TGetFileOpen::BNOpenClick() {
    if (container == nullptr) {
        return;
    }
    const int row = SelectedRow();
    if (row >= 0 && !dirListBox_->FileSizeAt(row)) {
        const std::string text = ArchiveNameBytes(DirList->item(row)->text());
        const std::string name = text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
        ChangeDir(subdir.empty() ? name : subdir + "\\" + name);
        return;
    }
    // A file entry, or none: the name in the box is what is checked and returned.
    const std::string name = ArchiveNameBytes(EBFname->text());
    for (const TListedFile& file : container->ListFiles()) {
        if (SameTextAscii(file.Name, name)) {
            accept();
            return;
        }
    }
    MsgBox("The file " + name + " is not in the container", "Error", 0);
}

void TGetFileOpen::BNDirUpClick() {
    if (subdir.empty() || container == nullptr) {
        return;
    }
    const std::size_t cut = subdir.rfind('\\');
    ChangeDir(cut == std::string::npos ? std::string() : subdir.substr(0, cut));
}

void TGetFileOpen::ChangeDir(const std::string& dir) {
    // A directory the archive no longer has (it changed on disk) leaves the window where
    // it was; the listing is refilled either way.
    if (container->ChDir(dir)) {
        subdir = dir;
    }
    dirctl->SetMask(CurrentMask());
}

void TGetFileOpen::CBFilterChange() {
    dirctl->SetMask(CurrentMask());
}

std::vector<QWidget*> TGetFileOpen::Controls() const {
    return {EBFname, BNOpen, BNCancel, CBFilter, DirList, BNDirUp};
}

bool TGetFileOpen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Backspace) {
        FormKeyDown();
    }
    // The list marks its first entry as current (unselected) when it gets the focus; the
    // first arrow key then selects that entry instead of skipping it.
    if (watched == DirList && (key == Qt::Key_Down || key == Qt::Key_Up) && SelectedRow() < 0 &&
        DirList->currentItem() != nullptr) {
        DirList->currentItem()->setSelected(true);
        RunGuarded([this] { DirListClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TGetFileOpen::keyPressEvent(QKeyEvent* event) {
    const auto controls = Controls();
    const bool fromControl =
        std::find(controls.begin(), controls.end(), focusWidget()) != controls.end();
    if (event->key() == Qt::Key_Backspace && !fromControl) {
        FormKeyDown();
    }
    QDialog::keyPressEvent(event);
}

void TGetFileOpen::FormKeyDown() {
    RunGuarded([this] { BNDirUpClick(); });
}

} // namespace spindrel
