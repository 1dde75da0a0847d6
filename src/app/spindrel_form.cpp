#include "app/spindrel_form.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QIcon>
#include <QImage>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <utility>

#include "anim/key_file.h"
#include "app/design_units.h"
#include "app/file_dialogs.h"
#include "app/key_list_item.h"
#include "app/key_model_finder.h"
#include "app/options.h"
#include "app/paint_box.h"
#include "app/reread.h"
#include "app/spindrel_application.h"
#include "app/system_dialogs.h"
#include "app/texture_window.h"
#include "app/viewer_commands.h"
#include "app/window_memory.h"
#include "base/ascii.h"
#include "base/exceptions.h"
#include "base/log.h"
#include "base/version.h"
#include "files/command_line_path.h"
#include "files/container_names.h"
#include "files/disk_path.h"
#include "files/game_files.h"
#include "files/path_names.h"
#include "model/model3do.h"
#include "model/project_dir.h"
#include "render/ogl_renderer.h"
#include "render/renderer.h"
#include "render/view_control.h"
#include "scene/scene.h"
#include "texture/palette.h"

namespace spindrel {

TSpindrelForm* SpindrelForm = nullptr;

namespace {

constexpr const char* k3DOFilter = "3DO&GOB Files|*.3do;*.gob;*.goo";
constexpr const char* kKEYFilter = "KEY&GOB Files|*.key;*.gob;*.goo";
constexpr const char* kCMPFilter = "CMP&GOB Files|*.cmp;*.gob;*.goo";

// Paths travel as the bytes the file system uses.
std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The hourglass while a model or animation is read.
class TBusyCursor {
public:
    TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// A menu of the menu bar, and a command of a menu (or of the bar itself), named as the
// tests and the keyboard find them.
QMenu* AddMenu(QMenuBar* bar, const char* caption, const char* name) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}
QAction* AddAction(QWidget* owner, const char* caption, const char* name,
                   const QKeySequence& shortcut = {}) {
    auto* action = new QAction(QString::fromLatin1(caption), owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    owner->addAction(action);
    return action;
}

// The disk file that the resource lookup finds for `name` now, asked quietly (a reader has
// already reported what it could not find); empty when it is in an archive or nowhere.
std::string FoundDiskPath(const std::string& name) {
    TRecordingSink quiet;
    const TScopedMessageSink guard(quiet);
    try {
        const std::string found = OpenGameFile(name)->GetFullName();
        return IsInContainer(found) ? std::string() : found;
    } catch (const std::exception&) {
        return {};
    }
}

// The file on disk that `path` names, to be watched for changes: the path itself, or for a
// bare name what the resource lookup finds. Empty for a file inside an archive.
std::string WatchedDiskPath(const std::string& path) {
    if (IsInContainer(path)) {
        return {};
    }
    return HasDirectoryPart(path) ? path : FoundDiskPath(path);
}

// What to watch for `path`: its disk file, or nothing for a file inside an archive.
std::vector<std::string> WatchList(const std::string& path) {
    const std::string watched = WatchedDiskPath(path);
    return watched.empty() ? std::vector<std::string>{} : std::vector<std::string>{watched};
}

// The full path of the file that `path` names, as the title shows it: a disk path made
// absolute, a container path with its archive's path made absolute, a bare name where the
// resource lookup finds it (as it stands when found nowhere).
QString FullPathText(const std::string& path) {
    std::string full = path;
    if (!IsInContainer(path) && !HasDirectoryPart(path)) {
        full = FindGameFile(path);
        if (full.empty()) {
            return PathText(path);
        }
    }
    const TContainerPath parts = SplitContainerPath(full);
    // A bare name the lookup found on disk lies in the current folder.
    const QString folder =
        FolderOf(HasDirectoryPart(parts.archive) ? parts.archive : "./" + parts.archive);
    QString text =
        folder.isEmpty()
            ? PathText(parts.archive)
            : QDir(folder).filePath(PathText(ExtractFileName(ResolveDiskPath(parts.archive))));
    if (IsInContainer(full)) {
        text += QLatin1Char(kContainerSeparator) + PathText(parts.inner);
    }
    return text;
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, const QRect& rect,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(rect);
    label->setAlignment(alignment);
    return label;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text, const QRect& rect) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(rect);
    button->setAutoDefault(false);
    return button;
}

QScrollBar* NewScrollBar(QWidget* parent, const char* name, const QRect& rect, int min, int max,
                         int position) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(rect);
    bar->setRange(min, max);
    bar->setValue(position);
    bar->setPageStep(1);
    return bar;
}

} // namespace

TSpindrelForm::TRendererFactory& TSpindrelForm::RendererFactory() {
    static TRendererFactory factory = [](TRenderHost& host) -> std::unique_ptr<T3DORenderer> {
        return std::make_unique<TOGLRenderer>(host);
    };
    return factory;
}

TSpindrelForm::TSpindrelForm(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), arguments_(arguments) {
    setObjectName(QStringLiteral("SpindrelForm"));
    setWindowTitle(QStringLiteral("Spindrel"));
    setFont(DesignFont(13));
    setAcceptDrops(true);
    CreateComponents();
    CreateMenus();
    CreateShortcuts();
    WireEvents();
    CreateNodeTree();

    // A node tree left open last time gets its room beside the picture, as opening it does.
    resize(Design(644) + (NodeTreeShownAtStart() ? NodeTreeRoom() : 0), Design(468));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // Where the user last left it; Qt keeps a restored window on a screen that is there.
    if (const QByteArray geometry = ReadWindowGeometry(); !geometry.isEmpty()) {
        restoreGeometry(geometry);
    }
    SpindrelForm = this;
}

TSpindrelForm::~TSpindrelForm() {
    Timer->stop();
    WatchTimer->stop();
    // The renderer's textures live in the drawing area's context.
    if (renderer && Pbox->HasContext()) {
        Pbox->makeCurrent();
        renderer.reset();
        Pbox->doneCurrent();
    }
    renderer.reset();
    if (SpindrelForm == this) {
        SpindrelForm = nullptr;
    }
}

void TSpindrelForm::CreateComponents() {
    auto* central = new QWidget(this);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    Panel2 = new QFrame(central);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    Panel2->setFixedHeight(Design(49));
    Label1 = NewLabel(Panel2, "Label1", QStringLiteral("&3DO:"), DesignRect(6, 12, 46, 17),
                      Qt::AlignRight | Qt::AlignVCenter);
    EB3DO = new QLineEdit(Panel2);
    EB3DO->setObjectName(QStringLiteral("EB3DO"));
    EB3DO->setGeometry(DesignRect(56, 8, 129, 24));
    EB3DO->setReadOnly(true);
    EB3DO->setStyleSheet(QStringLiteral("QLineEdit { background: #c0c0c0; }"));
    Label1->setBuddy(EB3DO);
    BN3DO = NewButton(Panel2, "BN3DO", QStringLiteral("..."), DesignRect(192, 16, 25, 17));
    BNPlay = NewButton(Panel2, "BNPlay", QStringLiteral("&Play"), DesignRect(224, 16, 41, 17));
    BNStop = NewButton(Panel2, "BNStop", QStringLiteral("&Stop"), DesignRect(264, 16, 41, 17));
    LBFrame = NewLabel(Panel2, "LBFrame", QStringLiteral("0"), DesignRect(312, 8, 73, 17));
    SBFrame = NewScrollBar(Panel2, "SBFrame", DesignRect(312, 25, 313, 16), 0, 0, 0);
    CreatePlaybackControls();

    auto* columns = new QHBoxLayout();
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    Panel1 = new QFrame(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedWidth(Design(225));
    Label2 = NewLabel(Panel1, "Label2", QStringLiteral("&KEYs:"), DesignRect(16, 9, 80, 17));
    BNAddKey = NewButton(Panel1, "BNAddKey", QStringLiteral("Add"), DesignRect(112, 8, 33, 17));
    BNKeyDel = NewButton(Panel1, "BNKeyDel", QStringLiteral("Delete"), DesignRect(152, 8, 49, 17));
    KeyList = new QListWidget(Panel1);
    KeyList->setObjectName(QStringLiteral("KeyList"));
    KeyList->setGeometry(DesignRect(16, 32, 193, 185));
    KeyList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    KeyList->setUniformItemSizes(true);
    // The fit marks' icons keep to the text's height.
    KeyList->setIconSize(QSize(Design(12), Design(12)));
    Label2->setBuddy(KeyList);
    Label3 = NewLabel(Panel1, "Label3", QStringLiteral("Camera:"), DesignRect(16, 232, 185, 17));
    LBAngle =
        NewLabel(Panel1, "LBAngle", QStringLiteral("PCH: 0 YAW: 0"), DesignRect(16, 248, 185, 17));
    SBPCH = NewScrollBar(Panel1, "SBPCH", DesignRect(16, 272, 185, 16), 0, 360, 0);
    SBYAW = NewScrollBar(Panel1, "SBYAW", DesignRect(16, 296, 185, 16), 0, 360, 0);
    Label4 = NewLabel(Panel1, "Label4", QStringLiteral("Zoom:"), DesignRect(16, 320, 185, 17));
    // The zoom goes below the framed start (10) so the wheel can come closer.
    SBZoom = NewScrollBar(Panel1, "SBZoom", DesignRect(16, 336, 185, 16), kZoomClosest,
                          kZoomFarthest, kZoomFramed);

    Pbox = new TPaintBox(central);
    Pbox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Pbox->setMinimumSize(1, 1);

    columns->addWidget(Panel1);
    columns->addWidget(Pbox, 1);
    rows->addWidget(Panel2);
    rows->addLayout(columns, 1);
    setCentralWidget(central);

    LBStatus = new QLabel(this);
    LBStatus->setObjectName(QStringLiteral("LBStatus"));
    statusBar()->addWidget(LBStatus, 1);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    WatchTimer = new QTimer(this);
    WatchTimer->setObjectName(QStringLiteral("WatchTimer"));
    WatchTimer->setInterval(1000);
    UpdateStatus();
}

void TSpindrelForm::CreateMenus() {
    MainMenu = menuBar();
    MainMenu->setObjectName(QStringLiteral("MainMenu"));

    File1 = AddMenu(MainMenu, "&File", "File1");
    Loada3DO1 = AddAction(File1, "Load a 3DO...", "Loada3DO1", Qt::CTRL | Qt::Key_O);
    SetCMP1 = AddAction(File1, "&Set CMP...", "SetCMP1", Qt::CTRL | Qt::Key_C);
    AddaKEY1 = AddAction(File1, "Add a .KEY...", "AddaKEY1", Qt::CTRL | Qt::Key_A);
    File1->addSeparator();
    ImportglTF1 = AddAction(File1, "&Import glTF...", "ImportglTF1");
    ExportglTF1 = AddAction(File1, "Export &glTF...", "ExportglTF1", Qt::CTRL | Qt::Key_E);
    SavePicture1 = AddAction(File1, "Save &picture...", "SavePicture1");
    SaveAnimation1 = AddAction(File1, "Save &animation...", "SaveAnimation1");
    File1->addSeparator();
    Exit1 = AddAction(File1, "&Exit", "Exit1");

    Anim1 = AddMenu(MainMenu, "&Animation", "Anim1");
    Play1 = AddAction(Anim1, "Play", "Play1", Qt::CTRL | Qt::Key_P);
    Stop1 = AddAction(Anim1, "&Stop", "Stop1", Qt::CTRL | Qt::Key_S);

    CreateViewMenu();

    Options1 = AddAction(MainMenu, "&Options", "Options1");

    Tools1 = AddMenu(MainMenu, "&Tools", "Tools1");
    Check1 = AddAction(Tools1, "&Check", "Check1");

    Help1 = AddMenu(MainMenu, "&Help", "Help1");
    Controls1 = AddAction(Help1, "&Controls", "Controls1", Qt::Key_F1);
    About1 = AddAction(Help1, "&About", "About1");
}

void TSpindrelForm::CreateShortcuts() {
    // The player's keys work wherever the focus is in the window. A focused scroll bar keeps
    // its own arrows and a focused button its Space, as keyboard users expect; a text box
    // keeps all of them.
    auto* left = new QShortcut(QKeySequence(Qt::Key_Left), this);
    connect(left, &QShortcut::activated, this, [this] {
        Handle([this] {
            if (auto* bar = qobject_cast<QAbstractSlider*>(QApplication::focusWidget())) {
                bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
                return;
            }
            StepFrame(-1);
        });
    });
    auto* right = new QShortcut(QKeySequence(Qt::Key_Right), this);
    connect(right, &QShortcut::activated, this, [this] {
        Handle([this] {
            if (auto* bar = qobject_cast<QAbstractSlider*>(QApplication::focusWidget())) {
                bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                return;
            }
            StepFrame(1);
        });
    });
    // Enter (either key) frames the model again as it was first shown.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* reset = new QShortcut(QKeySequence(key), this);
        connect(reset, &QShortcut::activated, this, [this] { Handle([this] { ResetView(); }); });
    }
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    connect(space, &QShortcut::activated, this, [this] {
        Handle([this] {
            if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
                button->click();
                return;
            }
            TogglePlay();
        });
    });
}

void TSpindrelForm::WireEvents() {
    const auto on = [this](auto* sender, auto signal, void (TSpindrelForm::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { Handle([this, handler] { (this->*handler)(); }); });
    };
    on(BN3DO, &QPushButton::clicked, &TSpindrelForm::BN3DOClick);
    on(BNAddKey, &QPushButton::clicked, &TSpindrelForm::BNAddKeyClick);
    on(BNKeyDel, &QPushButton::clicked, &TSpindrelForm::BNKeyDelClick);
    on(BNPlay, &QPushButton::clicked, &TSpindrelForm::BNPlayClick);
    on(BNStop, &QPushButton::clicked, &TSpindrelForm::BNStopClick);
    on(Loada3DO1, &QAction::triggered, &TSpindrelForm::BN3DOClick);
    on(AddaKEY1, &QAction::triggered, &TSpindrelForm::BNAddKeyClick);
    on(SetCMP1, &QAction::triggered, &TSpindrelForm::SetCMP1Click);
    on(Exit1, &QAction::triggered, &TSpindrelForm::Exit1Click);
    on(ImportglTF1, &QAction::triggered, &TSpindrelForm::ImportglTF1Click);
    on(ExportglTF1, &QAction::triggered, &TSpindrelForm::ExportglTF1Click);
    on(SavePicture1, &QAction::triggered, &TSpindrelForm::SavePicture1Click);
    on(SaveAnimation1, &QAction::triggered, &TSpindrelForm::SaveAnimation1Click);
    on(Check1, &QAction::triggered, &TSpindrelForm::Check1Click);
    on(Play1, &QAction::triggered, &TSpindrelForm::BNPlayClick);
    on(Stop1, &QAction::triggered, &TSpindrelForm::BNStopClick);
    on(Options1, &QAction::triggered, &TSpindrelForm::Options1Click);
    on(About1, &QAction::triggered, &TSpindrelForm::About1Click);
    on(Controls1, &QAction::triggered, &TSpindrelForm::Controls1Click);
    on(SBFrame, &QScrollBar::valueChanged, &TSpindrelForm::SBFrameChange);
    on(SBPCH, &QScrollBar::valueChanged, &TSpindrelForm::SBPCHChange);
    on(SBYAW, &QScrollBar::valueChanged, &TSpindrelForm::SBPCHChange);
    on(SBZoom, &QScrollBar::valueChanged, &TSpindrelForm::SBZoomChange);
    connect(KeyList, &QListWidget::currentRowChanged, this, [this] {
        if (!changingList_) {
            Handle([this] { KeyListClick(); });
        }
    });
    connect(Timer, &QTimer::timeout, this, [this] { Tick(); });
    connect(WatchTimer, &QTimer::timeout, this, [this] { Handle([this] { CheckForChanges(); }); });

    Pbox->onPaint = [this] { PboxPaint(); };
    Pbox->onResize = [this](int, int) { Handle([this] { FormResize(); }); };
    Pbox->onInitialized = [this] {
        if (showPending_) {
            showPending_ = false;
            Handle([this] { FormShow(); });
        }
    };
    Pbox->onMousePress = [this](QMouseEvent* event) {
        dragStart_ = event->position().toPoint();
        camera_.BeginTurn();
        view_.BeginDrag();
    };
    Pbox->onMouseMove = [this](QMouseEvent* event) {
        // The left button turns; the middle or right one pans.
        if ((event->buttons() & Qt::LeftButton) != 0) {
            Handle([this, event] { DragCamera(event->position().toPoint()); });
        } else if ((event->buttons() & (Qt::MiddleButton | Qt::RightButton)) != 0) {
            Handle([this, event] { DragPan(event->position().toPoint()); });
        }
    };
    Pbox->onWheel = [this](QWheelEvent* event) {
        Handle([this, event] { WheelZoom(event->angleDelta().y()); });
        event->accept();
    };
}

// --- Error handling ------------------------------------------------------------------------

bool TSpindrelForm::Handle(const std::function<void()>& handler) {
    if (handlerDepth_ > 0) {
        // A handler that another one set off (a scroll bar moved by code): its error goes to
        // the handler that started it, which reports it once at its end.
        ++handlerDepth_;
        try {
            handler();
        } catch (...) {
            if (!nestedError_) {
                nestedError_ = std::current_exception();
            }
        }
        --handlerDepth_;
        return true;
    }
    ++handlerDepth_;
    return RunGuarded([&] {
        try {
            handler();
        } catch (...) {
            nestedError_ = nullptr;
            --handlerDepth_;
            throw;
        }
        --handlerDepth_;
        RethrowNested();
    });
}

void TSpindrelForm::RethrowNested() {
    if (nestedError_) {
        std::exception_ptr error = nullptr;
        std::swap(error, nestedError_);
        std::rethrow_exception(error);
    }
}

void TSpindrelForm::Tick() {
    // A tick that fails shows its error once; the timer keeps running, and later ticks that
    // fail show nothing until one succeeds (a box at every tick would bury the window).
    const bool quiet = tickErrorShown_;
    bool failed = false;
    std::string message;
    ++handlerDepth_;
    try {
        TimerTimer();
    } catch (const std::exception& e) {
        failed = true;
        message = e.what();
    } catch (...) {
        failed = true;
        message = "Unknown error";
    }
    --handlerDepth_;
    if (!failed && nestedError_) {
        failed = true;
        try {
            RethrowNested();
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "Unknown error";
        }
    }
    nestedError_ = nullptr;
    if (!failed) {
        tickErrorShown_ = false;
        return;
    }
    if (!quiet) {
        tickErrorShown_ = true;
        ShowException(message);
    }
}

// --- Start-up and the drawing area ---------------------------------------------------------

void TSpindrelForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    WatchTimer->start();
    if (Pbox->HasContext()) {
        Handle([this] { FormShow(); });
        return;
    }
    // The drawing area makes its context when it first shows; start then. Should it never
    // manage to, start anyway, and the renderer's creation reports the failure.
    showPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (showPending_ && !Pbox->HasContext()) {
            showPending_ = false;
            Handle([this] { FormShow(); });
        }
    });
}

void TSpindrelForm::CreateRenderer() {
    if (!Pbox->HasContext()) {
        throw Exception("Couldn't initialize OpenGL");
    }
    Pbox->makeCurrent();
    renderer = RendererFactory()(*Pbox);
    renderer->Look_ = look_.look;
    // The renderer must know the drawing area's size before it first paints.
    FormResize();
}

void TSpindrelForm::FormShow() {
    started_ = true;
    CreateRenderer();
    const QStringList arguments = arguments_;
    if (!arguments.isEmpty() && !arguments.at(0).isEmpty()) {
        // A file manager opens any of the viewer's files with it, each alone: an animation,
        // a texture, a palette or an archive goes where a drop of it goes; anything else is
        // the model.
        // A bare name on the command line that is a file in the current folder is that
        // file, as the tool takes it, not whatever the resource lookup finds first.
        const std::string first = CommandLineResource(PathBytes(arguments.at(0)));
        const std::string ext = UpperCaseAscii(ExtractFileExt(first));
        if (ext == ".KEY" || ext == ".MAT" || ext == ".CMP" || ext == ".GOB" || ext == ".GOO") {
            OpenDroppedFile(first);
        } else {
            Load3DO(first);
        }
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        AddKEY(CommandLineResource(PathBytes(arguments.at(i))));
    }
    // Animations named on the command line are there to be watched: the first one is
    // selected and plays.
    if (KeyList->count() > 0 && KeyList->currentItem() == nullptr) {
        KeyList->setCurrentRow(0);
        KeyList->item(0)->setSelected(true);
        BNPlayClick();
    }
}

void TSpindrelForm::FormResize() {
    if (!renderer) {
        return;
    }
    // The drawing area is a surface of its own, so the renderer's rectangle is all of it.
    const qreal ratio = Pbox->devicePixelRatioF();
    renderer->SetViewPort(0, 0, static_cast<std::int32_t>(std::lround(Pbox->width() * ratio)),
                          static_cast<std::int32_t>(std::lround(Pbox->height() * ratio)));
}

void TSpindrelForm::PboxPaint() {
    try {
        if (!renderer) {
            QOpenGLFunctions* const gl = Pbox->context()->functions();
            gl->glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
            gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        DrawModel(*renderer, model.get());
        PaintViewOverlays();
        paintErrorShown_ = false;
    } catch (const std::exception& e) {
        // No box from inside a paint: show it once the paint is over, and only once while
        // every paint fails (the box's closing asks for the next paint).
        if (!paintErrorShown_) {
            paintErrorShown_ = true;
            const std::string message = e.what();
            QTimer::singleShot(0, this, [message] { ShowException(message); });
        }
    }
}

void TSpindrelForm::Redraw() {
    Pbox->update();
}

// --- Model and animations ------------------------------------------------------------------

void TSpindrelForm::Load3DO(const std::string& path) {
    const TBusyCursor busy;
    std::unique_ptr<T3DO> fresh;
    bool cleanly = true;
    try {
        TWarningCount read;
        fresh = T3DO::CreateFromFile(path, 0);
        cleanly = read.warnings == 0;
    } catch (...) {
        // A file that cannot be opened leaves the window without a model, its name box
        // already showing the new name.
        CloseModel();
        EB3DO->setText(PathText(ExtractContainerFileName(path)));
        throw;
    }
    // A file of another kind is refused, and the model shown stays.
    if (const std::string refusal = NotA3DOModel(path, *fresh); !refusal.empty()) {
        throw Exception(refusal);
    }
    CloseModel();
    EB3DO->setText(PathText(ExtractContainerFileName(path)));
    model = std::move(fresh);
    modelReadCleanly_ = cleanly;
    modelPath_ = path;
    setWindowTitle(QStringLiteral("Spindrel - ") + FullPathText(path));
    SetModelLocation(path);
    if (renderer) {
        renderer->LoadTextures(model->Mats);
    }
    WatchModelFiles();
    UpdateCamera();
    Redraw();
    UpdateStatus();
    UpdateFitMarks();
    ShowNodes();
}

void TSpindrelForm::CloseModel() {
    model.reset();
    modelPath_.clear();
    modelWatch_.Clear();
    textureWatches_.Clear();
    setWindowTitle(QStringLiteral("Spindrel"));
    Redraw();
    UpdateStatus();
    UpdateFitMarks();
    ShowNodes();
}

void TSpindrelForm::AddKEY(const std::string& path) {
    std::unique_ptr<TKeyFile> key;
    bool cleanly = true;
    {
        const TBusyCursor busy;
        TWarningCount read;
        key = TKeyFile::CreateFromFile(path);
        cleanly = read.warnings == 0;
    }
    if (const std::string refusal = NotAKeyAnimation(path, *key); !refusal.empty()) {
        throw Exception(refusal);
    }
    auto* item = new TKeyListItem(PathText(ExtractFileName(path)), std::move(key), path);
    item->ReadCleanly = cleanly;
    item->Watch.Watch(WatchList(path));
    changingList_ = true;
    KeyList->addItem(item);
    changingList_ = false;
    UpdateFitMarks();
    UpdateNodeDetails();
}

TKeyFile* TSpindrelForm::CurrentKey() const {
    const auto* item = dynamic_cast<const TKeyListItem*>(KeyList->currentItem());
    return item != nullptr ? item->Key.get() : nullptr;
}

void TSpindrelForm::ShowFrame() {
    TKeyFile* const key = CurrentKey();
    if (!model || key == nullptr) {
        return;
    }
    key->ApplyKey(*model, playback_.Frame());
    UpdateNodeDetails();
    Redraw();
}

void TSpindrelForm::UpdateCamera() {
    if (!model) {
        return;
    }
    model->OffsetMeshes();
    const TBox box = model->GetBBox();
    if (renderer) {
        view_.Frame(*renderer, box, camera_.Pitch(), camera_.Yaw(), camera_.ZoomFactor());
    }
    Redraw();
}

void TSpindrelForm::ResetView() {
    view_.Reset();
    const TCameraState framed; // as first shown
    // Each bar's change frames again; the last one (or this) shows the framed view.
    SBPCH->setValue(framed.Pitch());
    SBYAW->setValue(framed.Yaw());
    SBZoom->setValue(framed.Zoom());
    UpdateCamera();
}

// --- Commands ------------------------------------------------------------------------------

bool TSpindrelForm::ChooseFile(TFolderKind kind, const char* filter) {
    GetFileOpen->SetFilter(filter);
    // Each command starts where a file of its kind was last opened, in this run or before.
    if (const QString folder = ReadLastFolder(kind); !folder.isEmpty()) {
        GetFileOpen->OpenDialog.fileName = folder;
    }
    if (!GetFileOpen->Execute()) {
        return false;
    }
    SaveLastFolder(kind, GetFileOpen->FileName);
    return true;
}

void TSpindrelForm::BN3DOClick() {
    if (ChooseFile(TFolderKind::Model, k3DOFilter)) {
        Load3DO(GetFileOpen->FileName);
    }
}

void TSpindrelForm::BNAddKeyClick() {
    if (ChooseFile(TFolderKind::Animation, kKEYFilter)) {
        AddKEY(GetFileOpen->FileName);
    }
}

void TSpindrelForm::SetCMP1Click() {
    if (ChooseFile(TFolderKind::Palette, kCMPFilter)) {
        SetPalette(GetFileOpen->FileName);
    }
}

void TSpindrelForm::SetPalette(const std::string& path) {
    // A palette that cannot be read leaves the default one, silently.
    SetPaletteFromCMPFile(path);
    palettePath_ = path;
    paletteWatch_.Watch(WatchList(path));
    if (model && renderer) {
        renderer->LoadTextures(model->Mats);
    }
    Redraw();
}

void TSpindrelForm::KeyListClick() {
    SBFrame->setMinimum(playback_.First());
    if (const TKeyFile* key = CurrentKey()) {
        playback_.SetAnimation(key->nframes, key->fps);
        // Moves the position (and so poses the model) only when it no longer fits.
        SBFrame->setMaximum(playback_.Last());
    } else {
        playback_.ClearAnimation();
    }
    UpdateStatus();
}

void TSpindrelForm::SBFrameChange() {
    playback_.SetFrame(SBFrame->value());
    LBFrame->setText(QString::number(SBFrame->value()));
    ShowFrameNumber();
    UpdateStatus();
    ShowFrame();
}

void TSpindrelForm::SBPCHChange() {
    camera_.SetAngles(SBPCH->value(), SBYAW->value());
    LBAngle->setText(QString::fromStdString(camera_.AngleText()));
    UpdateCamera();
}

void TSpindrelForm::SBZoomChange() {
    camera_.SetZoom(SBZoom->value());
    UpdateCamera();
}

void TSpindrelForm::BNPlayClick() {
    if (CurrentKey() == nullptr) {
        return;
    }
    const int start = playback_.Start();
    Timer->setInterval(playback_.Interval());
    tickErrorShown_ = false;
    Timer->start();
    SBFrame->setValue(start);
}

void TSpindrelForm::BNStopClick() {
    playback_.Stop();
    Timer->stop();
}

void TSpindrelForm::TimerTimer() {
    ShowFrame();
    const TPlayback::TTick tick = playback_.NextTick();
    SBFrame->setValue(tick.next);
    if (tick.stop) {
        BNStopClick();
    }
}

void TSpindrelForm::BNKeyDelClick() {
    changingList_ = true;
    for (int i = KeyList->count() - 1; i >= 0; --i) {
        if (KeyList->item(i)->isSelected()) {
            delete KeyList->takeItem(i);
        }
    }
    changingList_ = false;
    UpdateNodeDetails();
    KeyListClick();
}

void TSpindrelForm::Options1Click() {
    Options->ShowOptions();
}

void TSpindrelForm::About1Click() {
    SystemDialogs().MessageBox(this,
                               QStringLiteral("Spindrel version ") + QString::fromLatin1(kVersion) +
                                   QStringLiteral(" - .3DO/.KEY animation player\nfor now, "
                                                  "editor to be."),
                               QStringLiteral("Spindrel"), kMbOk);
}

namespace {

// Help > Controls.
QString ControlsText() {
    // One table for the mouse and the keys, so that their descriptions line up.
    QString html = QStringLiteral("<table cellspacing=\"2\">");
    const auto heading = [&html](const char* text) {
        html += QStringLiteral("<tr><td colspan=\"2\">%1</td></tr>").arg(QString::fromLatin1(text));
    };
    const auto rows = [&html](std::initializer_list<std::pair<const char*, const char*>> pairs) {
        for (const auto& [what, does] : pairs) {
            html += QStringLiteral("<tr><td><b>%1</b>&nbsp;&nbsp;</td><td>%2</td></tr>")
                        .arg(QString::fromLatin1(what), QString::fromLatin1(does));
        }
    };
    heading("Mouse, in the picture:");
    rows({{"Left drag", "turn the camera (pitch and yaw)"},
          {"Middle or right drag", "pan"},
          {"Wheel", "zoom in and out"},
          {"Left click", "select the node of the mesh under the pointer"}});
    heading("&nbsp;");
    heading("Keys:");
    rows({{"Enter", "frame the model again: no turn, pan or zoom"},
          {"Left, Right", "one frame back, forward"},
          {"Home, End", "first, last frame"},
          {"Space", "play or stop"},
          {"Ctrl+O", "load a 3DO"},
          {"Ctrl+A", "add a KEY"},
          {"Ctrl+C", "set the palette (CMP)"},
          {"Ctrl+E", "export glTF"},
          {"Ctrl+P, Ctrl+S", "play, stop"},
          {"G", "ground grid"},
          {"X", "world axes"},
          {"N", "node pivots with their names"},
          {"E", "edges over the faces"},
          {"Shift+E", "edges only"},
          {"L", "lighting from the camera"},
          {"B", "background colour"},
          {"Ctrl+T", "show or hide the node tree"},
          {"F1", "this list"}});
    return html + QStringLiteral("</table><p>Files dropped on the window open as their commands "
                                 "would; a model, animation, texture or palette saved again on "
                                 "disk is read again by itself.</p>");
}

} // namespace

void TSpindrelForm::Controls1Click() {
    SystemDialogs().MessageBox(this, ControlsText(), QStringLiteral("Controls"),
                               kMbOk | kMbIconInformation);
}

void TSpindrelForm::Exit1Click() {
    close();
    QCoreApplication::quit();
}

namespace {

// The save dialog's starting file: `extension` in place of the model's own, beside it when
// it lies on disk.
QString SuggestedName(const std::string& modelPath, const char* extension) {
    const std::string name = ExtractContainerFileName(modelPath);
    const std::size_t dot = name.find_last_of('.');
    QString suggested = PathText(name.substr(0, dot)) + QString::fromLatin1(extension);
    if (!IsInContainer(modelPath) && HasDirectoryPart(modelPath)) {
        suggested = QDir(FolderOf(modelPath)).filePath(suggested);
    }
    return suggested;
}

// Runs the save dialog with `filter`; the chosen path, or empty when cancelled.
std::string ChooseSaveFile(QWidget* parent, const QString& title, const char* filter,
                           const QString& suggested) {
    TOpenFileRequest request;
    request.title = title;
    request.filter = QString::fromLatin1(filter);
    request.fileName = suggested;
    if (!SystemDialogs().SaveFile(parent, request)) {
        return {};
    }
    return PathBytes(request.fileName);
}

} // namespace

void TSpindrelForm::ImportglTF1Click() {
    TOpenFileRequest file;
    file.title = QStringLiteral("Import glTF");
    file.filter = QStringLiteral("glTF Files|*.glb;*.gltf");
    if (!SystemDialogs().OpenFile(this, file)) {
        return;
    }
    // The game's layout (3do\, 3do\key\, mat\) goes into the folder; it starts beside the
    // glTF file.
    TOpenFileRequest folder;
    folder.title = QStringLiteral("Import glTF into folder");
    folder.folder = true;
    folder.fileName = QFileInfo(file.fileName).absolutePath();
    if (!SystemDialogs().OpenFile(this, folder)) {
        return;
    }
    const std::string gltfPath = PathBytes(file.fileName);
    const std::string folderPath = PathBytes(folder.fileName);
    const auto replace = [this, &folderPath](const std::vector<std::string>& existing) {
        std::string text = folderPath + " already holds " + std::to_string(existing.size()) +
                           " of the files this import writes (" + existing.front() +
                           (existing.size() > 1 ? ", ..." : "") + "). Replace them?";
        return SystemDialogs().MessageBox(this, PathText(text), QStringLiteral("Import glTF"),
                                          kMbYesNo | kMbIconQuestion) == kIdYes;
    };
    const TImportedPaths opened = ImportIntoFolder(gltfPath, folderPath, replace);
    if (opened.model.empty()) {
        return;
    }
    for (const std::string& warning : opened.warnings) {
        LogMessage(mkWarning, gltfPath + ": " + warning);
    }
    Load3DO(opened.model);
    for (const std::string& key : opened.keys) {
        // Imported again into the same folder: the listed animation re-reads its file.
        bool listed = false;
        for (int row = 0; row < KeyList->count() && !listed; ++row) {
            const auto* item = dynamic_cast<const TKeyListItem*>(KeyList->item(row));
            listed = item != nullptr && item->Path == key;
        }
        if (!listed) {
            AddKEY(key);
        }
    }
    LogMessage(mkInfo, "Imported " + gltfPath + " into " + folderPath + " with " +
                           std::to_string(opened.keys.size()) + " animation(s)");
}

void TSpindrelForm::ExportglTF1Click() {
    if (!model) {
        throw Exception("Load a model to export first");
    }
    const std::string path =
        ChooseSaveFile(this, QStringLiteral("Export glTF"),
                       "Binary glTF|*.glb|glTF with embedded data|*.gltf",
                       SuggestedName(modelPath_, ".glb"));
    if (path.empty()) {
        return;
    }
    std::vector<TListedKey> keys;
    for (int row = 0; row < KeyList->count(); ++row) {
        const auto* item = dynamic_cast<const TKeyListItem*>(KeyList->item(row));
        keys.push_back({PathBytes(item->text()), item->Key.get()});
    }
    const TBusyCursor busy;
    ExportModel(*model, keys, path);
    LogMessage(mkInfo, "Exported " + modelPath_ + " with " + std::to_string(keys.size()) +
                           " animation(s) to " + path);
}

void TSpindrelForm::SavePicture1Click() {
    if (!renderer) {
        throw Exception("Cannot save a picture: there is no OpenGL view");
    }
    // The picture is of the frame on screen now: a playing animation waits while the
    // dialogs are up.
    const bool playing = Timer->isActive();
    Timer->stop();
    const auto playOn = qScopeGuard([this, playing] {
        if (playing) {
            Timer->start();
        }
    });
    int pictureWidth = 0;
    int pictureHeight = 0;
    if (!AskPictureSize(QStringLiteral("Save picture"), pictureWidth, pictureHeight)) {
        return;
    }
    const std::string path = ChooseSaveFile(this, QStringLiteral("Save picture"),
                                            "PNG pictures|*.png",
                                            SuggestedName(modelPath_.empty() ? "view" : modelPath_,
                                                          ".png"));
    if (path.empty()) {
        return;
    }
    SavePicture(path, pictureWidth, pictureHeight);
}

void TSpindrelForm::SavePicture(const std::string& path, int width, int height) {
    if (!renderer) {
        throw Exception("Cannot save a picture: there is no OpenGL view");
    }
    QImage picture = Pbox->DrawOffscreen(width, height, [&] {
        renderer->SetViewPort(0, 0, width, height);
        // Framed for the picture's shape, as the view is for its own.
        if (model) {
            view_.Frame(*renderer, model->GetBBox(), camera_.Pitch(), camera_.Yaw(),
                        camera_.ZoomFactor());
        }
        DrawModel(*renderer, model.get());
    });
    {
        QPainter painter(&picture);
        PaintOverlays(painter, model.get(), width, height);
    }
    // Back to the view's own rectangle and framing.
    FormResize();
    UpdateCamera();
    QFile file(PathText(path));
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        throw Exception("Cannot write " + path + ": " + reason.toStdString());
    }
    file.close();
    LogMessage(mkInfo, "Saved a picture of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels to " + path);
}

void TSpindrelForm::Check1Click() {
    std::vector<std::string> paths;
    if (model) {
        paths.push_back(modelPath_);
    }
    for (int row = 0; row < KeyList->count(); ++row) {
        paths.push_back(dynamic_cast<const TKeyListItem*>(KeyList->item(row))->Path);
    }
    if (paths.empty()) {
        throw Exception("Load a model or an animation to check first");
    }
    std::vector<std::string> lines;
    {
        const TBusyCursor busy;
        lines = CheckReport(CheckLoadedFiles(paths));
    }
    // The log shows its newest line on top: the last added is the first read.
    TMessageSink& messages = CurrentMessageSink();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        messages.AddLine(*line);
    }
    messages.ShowLog();
}

void TSpindrelForm::UpdateFitMarks() {
    for (int row = 0; row < KeyList->count(); ++row) {
        auto* item = dynamic_cast<TKeyListItem*>(KeyList->item(row));
        const std::vector<std::string> missing =
            model ? TracksWithoutNode(*model, *item->Key) : std::vector<std::string>{};
        if (missing.empty()) {
            item->setIcon(QIcon());
            item->setToolTip(QString());
            continue;
        }
        QString names;
        for (const std::string& name : missing) {
            names += (names.isEmpty() ? QString() : QStringLiteral(", ")) + PathText(name);
        }
        item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
        item->setToolTip(QStringLiteral("Drives nodes the model lacks: ") + names);
    }
}

void TSpindrelForm::closeEvent(QCloseEvent* event) {
    // The main window's end is the program's end, whatever other windows are open.
    Timer->stop();
    SaveWindowGeometry(saveGeometry());
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

// --- Mouse, keys, drops --------------------------------------------------------------------

void TSpindrelForm::StepFrame(int delta) {
    SBFrame->setValue(playback_.Stepped(delta));
}

void TSpindrelForm::TogglePlay() {
    if (Timer->isActive()) {
        BNStopClick();
    } else {
        BNPlayClick();
    }
}

void TSpindrelForm::DragCamera(const QPoint& position) {
    // Half a degree per pixel: across the drawing area is a good half turn.
    const QPoint moved = position - dragStart_;
    TCameraState turned = camera_;
    turned.TurnBy(moved.x(), moved.y());
    SBYAW->setValue(turned.Yaw());
    SBPCH->setValue(turned.Pitch());
}

void TSpindrelForm::DragPan(const QPoint& position) {
    const QPoint moved = position - dragStart_;
    view_.Drag(moved.x(), moved.y(), Pbox->height());
    UpdateCamera();
}

void TSpindrelForm::WheelZoom(int angleDelta) {
    // One notch is 120.
    TCameraState zoomed = camera_;
    SBZoom->setValue(zoomed.WheelZoom(angleDelta / 120.0, SBZoom->minimum(), SBZoom->maximum()));
}

void TSpindrelForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        for (const QUrl& url : event->mimeData()->urls()) {
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
        }
    }
}

void TSpindrelForm::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    event->acceptProposedAction();
    // Models first, so that the animations dropped with them find them in place.
    std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        return a.endsWith(QStringLiteral(".3do"), Qt::CaseInsensitive) &&
               !b.endsWith(QStringLiteral(".3do"), Qt::CaseInsensitive);
    });
    for (const QString& path : paths) {
        if (!Handle([this, path] { OpenDroppedFile(PathBytes(path)); })) {
            break;
        }
    }
}

void TSpindrelForm::OpenDroppedFile(const std::string& path) {
    const std::string ext = UpperCaseAscii(ExtractFileExt(path));
    if (ext == ".3DO") {
        Load3DO(path);
    } else if (ext == ".KEY") {
        AddKEY(path);
        // An animation alone needs its model: the one beside it that it fits, else the
        // user's choice.
        if (!model) {
            const std::string found = FindModelForKey(path);
            if (!found.empty()) {
                Load3DO(found);
            } else {
                BN3DOClick();
            }
        }
    } else if (ext == ".CMP") {
        SetPalette(path);
        // Alone, a palette shows its colours; a texture on show takes them.
        auto* textures = findChild<TTextureWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (textures != nullptr && textures->isVisible()) {
            textures->Recolour();
        } else if (!model) {
            ShowTextures()->ShowPalette();
        }
    } else if (ext == ".MAT") {
        ShowTextures()->ShowTexture(path);
    } else if (ext == ".GOB" || ext == ".GOO") {
        // The archive window alone, as the model command shows it after the system dialog.
        GetFileOpen->SetFilter(k3DOFilter);
        if (GetFileOpen->ExecuteContainer(path)) {
            Load3DO(GetFileOpen->FileName);
        }
    }
}

TTextureWindow* TSpindrelForm::ShowTextures() {
    auto* textures = findChild<TTextureWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (textures == nullptr) {
        textures = new TTextureWindow(this); // the main window owns it, as Qt parents do
    }
    textures->show();
    textures->raise();
    return textures;
}

// --- Status line ---------------------------------------------------------------------------

QString TSpindrelForm::StatusText() const {
    QString text;
    if (model) {
        long long vertices = 0;
        long long faces = 0;
        const T3DOMeshes& meshes = model->Meshes();
        for (int i = 0; i < meshes.Count(); ++i) {
            vertices += meshes.GetItem(i)->GetVXs().Count();
            faces += meshes.GetItem(i)->faces().Count();
        }
        text = QStringLiteral("%1 meshes, %2 vertices, %3 faces")
                   .arg(meshes.Count())
                   .arg(vertices)
                   .arg(faces);
    } else {
        text = QStringLiteral("No model");
    }
    return text + QStringLiteral("   ") + FrameStatusText();
}

void TSpindrelForm::UpdateStatus() {
    LBStatus->setText(StatusText());
}

// --- Reloading what changed on disk --------------------------------------------------------

void TSpindrelForm::WatchModelFiles() {
    modelWatch_.Watch(WatchList(modelPath_));
    // The textures are wherever the resource lookup finds them now; ask it quietly, as the
    // renderer has already reported what it could not find.
    std::vector<std::string> textures;
    if (model) {
        for (const std::string& name : model->Mats) {
            if (std::string found = FoundDiskPath(name); !found.empty()) {
                textures.push_back(std::move(found));
            }
        }
    }
    textureWatches_.Watch(textures);
}

void TSpindrelForm::CheckForChanges() {
    // A file is read again once it has changed and then stayed the same for a whole check,
    // so a program that is still writing it is not caught half way.
    if (!modelPath_.empty() && modelWatch_.Settled()) {
        ReloadModel();
    }
    if (textureWatches_.Settled()) {
        ReloadTextures();
    }
    if (paletteWatch_.Settled()) {
        ReloadPalette();
    }
    for (int row = 0; row < KeyList->count(); ++row) {
        auto* item = dynamic_cast<TKeyListItem*>(KeyList->item(row));
        if (item != nullptr && item->Watch.Settled()) {
            ReloadKey(row);
        }
    }
}

namespace {

// What a reader said while reading a file again, then why the shown copy stays.
void LogKeptLastGood(const std::string& path, const std::vector<std::string>& warnings,
                     const std::string& failure) {
    for (const std::string& warning : warnings) {
        LogMessage(mkWarning, warning);
    }
    LogMessage(mkWarning,
               "Couldn't read " + path + " again, keeping the last good one: " + failure);
}

} // namespace

void TSpindrelForm::ReloadModel() {
    if (!model) {
        return;
    }
    TReread<T3DO> reread;
    {
        const TBusyCursor busy;
        reread = RereadModel(modelPath_, *model, modelReadCleanly_);
    }
    if (!reread.fresh) {
        LogKeptLastGood(modelPath_, reread.warnings, reread.failure);
        return;
    }
    for (const std::string& warning : reread.warnings) {
        LogMessage(mkWarning, warning);
    }
    model = std::move(reread.fresh);
    modelReadCleanly_ = reread.warnings.empty();
    if (renderer) {
        renderer->LoadTextures(model->Mats);
    }
    WatchModelFiles();
    // The same camera angles and zoom, framed on the new shape, at the same frame.
    UpdateCamera();
    ShowFrame();
    UpdateStatus();
    UpdateFitMarks();
    ShowNodes();
    LogMessage(mkInfo, "Read " + modelPath_ + " again");
}

void TSpindrelForm::ReloadKey(int row) {
    auto* item = dynamic_cast<TKeyListItem*>(KeyList->item(row));
    TReread<TKeyFile> reread = RereadKey(item->Path, *item->Key, item->ReadCleanly);
    if (!reread.fresh) {
        LogKeptLastGood(item->Path, reread.warnings, reread.failure);
        return;
    }
    for (const std::string& warning : reread.warnings) {
        LogMessage(mkWarning, warning);
    }
    item->Key = std::move(reread.fresh);
    item->ReadCleanly = reread.warnings.empty();
    UpdateFitMarks();
    UpdateNodeDetails();
    LogMessage(mkInfo, "Read " + item->Path + " again");
    if (KeyList->currentItem() == item) {
        KeyListClick();
        ShowFrame();
    }
}

void TSpindrelForm::ReloadTextures() {
    if (!model || !renderer) {
        return;
    }
    auto* ogl = dynamic_cast<TOGLRenderer*>(renderer.get());
    if (ogl == nullptr) {
        renderer->LoadTextures(model->Mats);
        Redraw();
        return;
    }
    for (const std::string& name : ogl->RefreshTextures()) {
        LogMessage(mkWarning,
                   "Couldn't read texture " + name + " again, keeping the last good one");
    }
    Redraw();
}

void TSpindrelForm::ReloadPalette() {
    std::string failure;
    if (!RereadPalette(palettePath_, CurrentPalette, failure)) {
        LogMessage(mkWarning, "Couldn't read " + palettePath_ +
                                  " again, keeping the last good one: " + failure);
        return;
    }
    if (model && renderer) {
        renderer->LoadTextures(model->Mats);
    }
    Redraw();
    LogMessage(mkInfo, "Read " + palettePath_ + " again");
}

} // namespace spindrel
