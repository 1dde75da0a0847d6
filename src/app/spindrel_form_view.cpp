// The main window's View menu: the look of the picture and the node pivots over it.

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>

#include "app/node_pivot_painter.h"
#include "app/paint_box.h"
#include "app/spindrel_form.h"
#include "app/system_dialogs.h"
#include "app/viewer_look.h"
#include "model/model3do.h"
#include "render/renderer.h"

namespace spindrel {

namespace {

// Makes a checkable action owned by the menu, adds it there with its shortcut, and hands it back
// so the caller can keep the pointer.
QAction* AddSwitch(QMenu* menu, const char* caption, const char* name,
                   const QKeySequence& shortcut) {
    auto* action = new QAction(QString::fromLatin1(caption), menu);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setCheckable(true);
    menu->addAction(action);
    return action;
}

} // namespace

// CreateNodeTree adds its command to View1, so the menu has to be made here before that runs.
void TSpindrelForm::CreateViewMenu() {
    View1 = MainMenu->addMenu(QStringLiteral("&View"));
    View1->setObjectName(QStringLiteral("View1"));
    Grid1 = AddSwitch(View1, "&Grid", "Grid1", Qt::Key_G);
    Axes1 = AddSwitch(View1, "A&xes", "Axes1", Qt::Key_X);
    NodePivots1 = AddSwitch(View1, "&Node pivots", "NodePivots1", Qt::Key_N);
    View1->addSeparator();
    Edges1 = AddSwitch(View1, "&Edges", "Edges1", Qt::Key_E);
    EdgesOnly1 = AddSwitch(View1, "Edges &only", "EdgesOnly1", Qt::SHIFT | Qt::Key_E);
    Lighting1 = AddSwitch(View1, "&Lighting", "Lighting1", Qt::Key_L);
    View1->addSeparator();
    Background1 = new QAction(QStringLiteral("&Background colour..."), View1);
    Background1->setObjectName(QStringLiteral("Background1"));
    Background1->setShortcut(Qt::Key_B);
    View1->addAction(Background1);

    // Each action flips one switch. The checked state Qt passes with the trigger is ignored:
    // SwitchLook changes look_ and ApplyLook sets every check back from it, so look_ stays the one
    // source of truth.
    const std::pair<QAction*, TLookSwitch> switches[] = {
        {Grid1, TLookSwitch::Grid},           {Axes1, TLookSwitch::Axes},
        {NodePivots1, TLookSwitch::NodePivots}, {Edges1, TLookSwitch::Edges},
        {EdgesOnly1, TLookSwitch::EdgesOnly}, {Lighting1, TLookSwitch::Light},
    };
    for (const auto& [action, what] : switches) {
        connect(action, &QAction::triggered, this,
                [this, what] { Handle([this, what] { SwitchLook(what); }); });
    }
    connect(Background1, &QAction::triggered, this, [this] { Handle([this] { Background1Click(); }); });
    // The saved look is read before ApplyLook, so the checks and the renderer start from the
    // settings rather than from the actions' unchecked defaults.
    look_ = ReadViewerLook();
    ApplyLook();
}

// Safe to call before a view exists: the checks always follow look_, and the renderer takes the
// look only when there is one. A redraw follows every call.
void TSpindrelForm::ApplyLook() {
    Grid1->setChecked(IsOn(look_, TLookSwitch::Grid));
    Axes1->setChecked(IsOn(look_, TLookSwitch::Axes));
    NodePivots1->setChecked(IsOn(look_, TLookSwitch::NodePivots));
    Edges1->setChecked(IsOn(look_, TLookSwitch::Edges));
    EdgesOnly1->setChecked(IsOn(look_, TLookSwitch::EdgesOnly));
    Lighting1->setChecked(IsOn(look_, TLookSwitch::Light));
    if (renderer) {
        renderer->Look_ = look_.look;
    }
    Redraw();
}

// Each switch is stored in the settings as soon as it is flipped, then shown.
void TSpindrelForm::SwitchLook(TLookSwitch what) {
    look_ = Switched(look_, what);
    SaveViewerLook(look_);
    ApplyLook();
}

// The colour dialog opens on the current background. If it is cancelled, neither the look nor the
// settings change.
void TSpindrelForm::Background1Click() {
    const TColour& now = look_.look.background;
    QColor colour(now.r, now.g, now.b);
    if (!SystemDialogs().ChooseColour(this, QStringLiteral("Background colour"), colour)) {
        return;
    }
    // QColor's channels run from 0 to 255, so each one fits a byte.
    look_.look.background = {static_cast<std::uint8_t>(colour.red()),
                             static_cast<std::uint8_t>(colour.green()),
                             static_cast<std::uint8_t>(colour.blue())};
    SaveViewerLook(look_);
    ApplyLook();
}

// Shared by the on-screen view and the off-screen animation save. The pivots are drawn only when
// that switch is on and both a model and a renderer exist; width and height are the size of the
// picture being painted.
void TSpindrelForm::PaintOverlays(QPainter& painter, const T3DO* shown, double width,
                                  double height) const {
    if (look_.nodePivots && shown != nullptr && renderer) {
        PaintNodePivots(painter, *shown, *renderer, width, height);
    }
}

void TSpindrelForm::PaintViewOverlays() {
    if (!look_.nodePivots || !model || !renderer) {
        return;
    }
    // QPainter draws with OpenGL here, expecting OpenGL's defaults where the renderer sets
    // its own: culled clockwise triangles would lose its shapes, and rows of one-byte
    // alignment would shear its glyphs. The renderer sets both again before it draws.
    QOpenGLFunctions* const gl = Pbox->context()->functions();
    // The depth test is off as well, so the pivots are painted over the model instead of being
    // hidden behind it.
    gl->glDisable(GL_CULL_FACE);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    QPainter painter(Pbox);
    PaintOverlays(painter, model.get(), Pbox->width(), Pbox->height());
}

} // namespace spindrel
