// The main window's node tree: the dock beside the animation list, the selection it shares
// with the picture (the selected node's mesh is tinted; a click in the picture picks the
// mesh under the pointer), and its place in the settings.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QSettings>
#include <QListWidget>
#include <QVariant>

#include <algorithm>
#include <cmath>

#include "app/design_units.h"
#include "app/key_list_item.h"
#include "app/node_tree_dock.h"
#include "app/paint_box.h"
#include "app/settings.h"
#include "app/spindrel_form.h"
#include "model/model3do.h"
#include "render/mesh_pick.h"
#include "render/renderer.h"
#include "scene/node_tree.h"

namespace spindrel {

namespace {

const QString kNodeTreeKey = QStringLiteral("Viewer/NodeTree");

QSettings Store() {
    return QSettings(QString::fromLatin1(kSettingsOrganisation),
                     QString::fromLatin1(kSettingsApplication));
}

bool ReadNodeTreeShown() {
    const QVariant value = Store().value(kNodeTreeKey);
    return value.isValid() && value.toString() == QStringLiteral("true");
}

} // namespace

void TSpindrelForm::CreateNodeTree() {
    NodeDock = new TNodeTreeDock(this);
    // Beside the animation list, hidden until asked for: the window starts as it always did.
    addDockWidget(Qt::LeftDockWidgetArea, NodeDock);
    NodeDock->setMinimumWidth(Design(190));
    NodeDock->hide();

    NodeTree1 = new QAction(QStringLiteral("Node &tree"), this);
    NodeTree1->setObjectName(QStringLiteral("NodeTree1"));
    NodeTree1->setCheckable(true);
    NodeTree1->setShortcut(Qt::CTRL | Qt::Key_T);
    addAction(NodeTree1);
    View1->addSeparator();
    View1->addAction(NodeTree1);
    // The command and the dock's own close button both go through ShowNodeTree, so the
    // window makes room and the settings remember.
    connect(NodeTree1, &QAction::triggered, this,
            [this](bool shown) { Handle([this, shown] { ShowNodeTree(shown); }); });
    connect(NodeDock, &TNodeTreeDock::CloseRequested, this,
            [this] { Handle([this] { ShowNodeTree(false); }); });

    connect(NodeDock, &TNodeTreeDock::NodeSelected, this,
            [this](int node) { Handle([this, node] { SelectNode(node); }); });

    Pbox->onMouseRelease = [this](QMouseEvent* event) {
        // A click, not the end of a drag, with the left button picks.
        if (event->button() != Qt::LeftButton) {
            return;
        }
        const QPoint moved = event->position().toPoint() - dragStart_;
        if (moved.manhattanLength() > QApplication::startDragDistance()) {
            return;
        }
        const QPointF position = event->position();
        Handle([this, position] { PboxClick(position); });
    };

    if (ReadNodeTreeShown()) {
        NodeDock->show();
        NodeTree1->setChecked(true);
    }
}

int TSpindrelForm::NodeTreeRoom() const {
    return style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this) +
           std::max(NodeDock->sizeHint().width(), NodeDock->minimumWidth());
}

bool TSpindrelForm::NodeTreeShownAtStart() const {
    return !NodeDock->isHidden();
}

void TSpindrelForm::ShowNodeTree(bool shown) {
    NodeTree1->setChecked(shown);
    if (shown == NodeDock->isHidden()) {
        // The picture keeps its size where the screen has room for the dock beside it.
        // The dock and the handle between it and the picture.
        const int separator =
            style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
        const int room = NodeDock->isFloating() ? 0
                         : shown                ? NodeTreeRoom()
                                                : separator + NodeDock->width();
        NodeDock->setVisible(shown);
        if (isVisible() && !isMaximized() && !isFullScreen() && room > 0) {
            const QScreen* screen = this->screen();
            const int widest = screen != nullptr ? screen->availableGeometry().width() : width();
            const int wanted = shown ? width() + room : width() - room;
            if (wanted <= widest && wanted > 0) {
                resize(wanted, height());
            }
        }
    }
    QSettings store = Store();
    store.setValue(kNodeTreeKey, shown ? QStringLiteral("true") : QStringLiteral("false"));
}

std::vector<TListedAnimation> TSpindrelForm::ListedAnimations() const {
    std::vector<TListedAnimation> animations;
    for (int row = 0; row < KeyList->count(); ++row) {
        const auto* item = dynamic_cast<const TKeyListItem*>(KeyList->item(row));
        if (item != nullptr && item->Key) {
            animations.push_back({item->text().toStdString(), item->Key.get()});
        }
    }
    return animations;
}

void TSpindrelForm::ShowNodes() {
    // A model read again keeps the selection on the node of the same name.
    std::string selectedName;
    const int selected = NodeDock->SelectedNode();
    const TNodeTree& tree = NodeDock->Tree();
    if (const int row = tree.RowOfNode(selected); row >= 0) {
        selectedName = tree.Rows()[static_cast<std::size_t>(row)].name;
    }
    {
        const QSignalBlocker quiet(NodeDock);
        NodeDock->ShowModel(model.get());
        if (model && !selectedName.empty()) {
            const int again = model->IndexOfNode(selectedName);
            if (again >= 0) {
                NodeDock->SelectNode(again);
            }
        }
    }
    ApplyHighlight();
    UpdateNodeDetails();
    Redraw();
}

void TSpindrelForm::SelectNode(int node) {
    if (NodeDock->SelectedNode() != node) {
        const QSignalBlocker quiet(NodeDock);
        NodeDock->SelectNode(node);
    }
    ApplyHighlight();
    UpdateNodeDetails();
    Redraw();
}

int TSpindrelForm::SelectedNode() const {
    return NodeDock->SelectedNode();
}

void TSpindrelForm::ApplyHighlight() {
    if (!renderer) {
        return;
    }
    const int mesh = model ? TNodeTree::MeshOfNode(*model, NodeDock->SelectedNode()) : -1;
    renderer->HighlightedMesh_ = mesh >= 0 ? model->Meshes().GetItem(mesh) : nullptr;
}

void TSpindrelForm::UpdateNodeDetails() {
    NodeDock->ShowDetails(model.get(), ListedAnimations());
}

void TSpindrelForm::PboxClick(const QPointF& position) {
    if (!model || !renderer) {
        return;
    }
    const TRay ray = PickRay(*renderer, position.x(), position.y(), Pbox->width(),
                             Pbox->height());
    const TMeshHit hit = PickMesh(*model, ray);
    SelectNode(hit.mesh >= 0 ? TNodeTree::NodeOfMesh(*model, hit.mesh) : -1);
}

} // namespace spindrel
