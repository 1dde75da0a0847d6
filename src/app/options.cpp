#include "app/options.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "app/design_units.h"
#include "app/settings.h"
#include "app/spindrel_application.h"
#include "files/disk_path.h"
#include "files/game_files.h"

namespace spindrel {

TOptions* Options = nullptr;

namespace {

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
    setFixedSize(Design(502), Design(115));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setGeometry(rect());

    BNOK = new QPushButton(QStringLiteral("&OK"), Panel1);
    BNOK->setObjectName(QStringLiteral("BNOK"));
    BNOK->setGeometry(DesignRect(392, 80, 75, 25));
    BNOK->setDefault(true);

    Label1 = RightLabel(QStringLiteral("Res2.gob:"), Panel1, 8, 16, 89);
    Label1->setObjectName(QStringLiteral("Label1"));
    EBJKGOB = new QLineEdit(Panel1);
    EBJKGOB->setObjectName(QStringLiteral("EBJKGOB"));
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

    OpenJKGOB.filter = QStringLiteral("GOB Files|*.gob");
    OpenMOTSGOB.filter = QStringLiteral("GOO Files|*.goo");

    connect(BNOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { BNOKClick(); }); });
    connect(BNJK, &QPushButton::clicked, this, [this] { RunGuarded([this] { BNJKClick(); }); });
    connect(BNMOTS, &QPushButton::clicked, this, [this] { RunGuarded([this] { BNMOTSClick(); }); });

    if (Options == nullptr) {
        Options = this;
    }
    FormCreate();
}

void TOptions::FormCreate() {
    if (FirstRun) {
        RunGuarded([this] { ShowOptions(); });
    }
}

bool TOptions::ShowOptions() {
    EBJKGOB->setText(QString::fromStdString(JKGOB));
    EBMOTSGOB->setText(QString::fromStdString(MOTSGOB));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    if (exec() != QDialog::Accepted) {
        return false;
    }
    JKGOB = EBJKGOB->text().toStdString();
    MOTSGOB = EBMOTSGOB->text().toStdString();
    SaveSettings();
    return true;
}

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
    if (path.isEmpty() || DiskFileExists(path.toStdString())) {
        return true;
    }
    SystemDialogs().MessageBox(this, path + QStringLiteral(" does no exist!"),
                               QStringLiteral("Spindrel"), kMbOk);
    return false;
}

void TOptions::BNOKClick() {
    if (CheckExists(EBJKGOB) && CheckExists(EBMOTSGOB)) {
        accept();
    }
}

} // namespace spindrel
