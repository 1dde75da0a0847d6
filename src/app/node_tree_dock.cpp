/*
 * Shows a model's node hierarchy as a two-column tree, with a table of the selected node's pose
 * and a list of the animation tracks that drive it. ShowModel rebuilds the tree from tree_'s rows,
 * keeping items_ parallel to them so that SelectNode can map a node index to its item. Selection
 * changes reach the owner as NodeSelected, except while filling_ is set during a rebuild. The
 * owner calls ShowDetails after a selection to fill the pose and the tracks, and closing the dock
 * only asks the owner through CloseRequested.
 */
#include "app/node_tree_dock.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/design_units.h"

namespace spindrel {

namespace {

// Each item carries its model node index under this role, so SelectedNode returns a node index,
// not a tree row.
constexpr int kNodeRole = Qt::UserRole;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QLabel* Caption(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    // The top margin sets the caption apart from the widget above it.
    label->setContentsMargins(0, Design(6), 0, 0);
    return label;
}

} // namespace

TNodeTreeDock::TNodeTreeDock(QWidget* parent) : QDockWidget(QStringLiteral("Nodes"), parent) {
    setObjectName(QStringLiteral("NodeDock"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);

    auto* body = new QWidget(this);
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(Design(6), Design(2), Design(6), Design(6));
    rows->setSpacing(Design(2));

    NodeView = new QTreeWidget(body);
    NodeView->setObjectName(QStringLiteral("NodeView"));
    NodeView->setColumnCount(2);
    NodeView->setHeaderLabels({QStringLiteral("Node"), QStringLiteral("Mesh")});
    NodeView->setSelectionMode(QAbstractItemView::SingleSelection);
    NodeView->setUniformRowHeights(true);
    NodeView->setIndentation(Design(14));
    NodeView->header()->setStretchLastSection(true);
    NodeView->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    rows->addWidget(NodeView, 1);

    LBPose = new QLabel(body);
    LBPose->setObjectName(QStringLiteral("LBPose"));
    LBPose->setTextFormat(Qt::RichText);
    LBPose->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LBPose->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LBPose->setContentsMargins(0, Design(6), 0, 0);
    rows->addWidget(LBPose);

    rows->addWidget(Caption(body, QStringLiteral("Driven by:")));
    TrackList = new QListWidget(body);
    TrackList->setObjectName(QStringLiteral("TrackList"));
    TrackList->setSelectionMode(QAbstractItemView::NoSelection);
    TrackList->setFocusPolicy(Qt::NoFocus);
    // Room for a few tracks (an animation drives a node with one); the tree takes the rest.
    TrackList->setFixedHeight(TrackList->fontMetrics().height() * 4 +
                              2 * TrackList->frameWidth() + Design(4));
    rows->addWidget(TrackList);

    setWidget(body);

    connect(NodeView, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Clearing and refilling the tree changes the selection many times, and none of those
        // changes may reach listeners.
        if (!filling_) {
            emit NodeSelected(SelectedNode());
        }
    });
    // Nothing is selected yet, so this shows the hint text.
    ShowDetails(nullptr, {});
}

void TNodeTreeDock::ShowModel(const T3DO* model) {
    filling_ = true;
    // The selection is read before clear() drops it, so that after the rebuild listeners hear
    // once, through NodeSelected(-1), that it is gone.
    const bool hadSelection = SelectedNode() >= 0;
    NodeView->clear();
    items_.clear();
    tree_.SetModel(model);
    items_.reserve(tree_.Rows().size());
    for (const TNodeRow& row : tree_.Rows()) {
        // items_ holds only the rows already made, so a row's parentRow must be an earlier row.
        QTreeWidgetItem* item =
            row.parentRow < 0
                ? new QTreeWidgetItem(NodeView)
                : new QTreeWidgetItem(items_[static_cast<std::size_t>(row.parentRow)]);
        item->setText(0, Text(row.name));
        item->setText(1, Text(row.mesh));
        item->setData(0, kNodeRole, row.node);
        items_.push_back(item);
    }
    NodeView->expandAll();
    filling_ = false;
    if (hadSelection) {
        emit NodeSelected(-1);
    }
}

void TNodeTreeDock::ShowDetails(const T3DO* model,
                                const std::vector<TListedAnimation>& animations) {
    TrackList->clear();
    const int node = SelectedNode();
    if (model == nullptr || node < 0) {
        LBPose->setText(QStringLiteral("<i>Select a node, here or in the picture.</i>"));
        return;
    }
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    // The disabled text colour makes the axis names look secondary to the values.
    const QString hint = palette().color(QPalette::Disabled, QPalette::Text).name();
    // Escapes the text and doubles each space as two non-breaking spaces, so "1 2 3" keeps its
    // values apart on one line.
    const auto spaced = [](const std::string& text) {
        return Text(text).toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;&nbsp;"));
    };
    for (const TPoseLine& line : TNodeTree::PoseLines(*model, node)) {
        html += QStringLiteral("<tr><td>%1:&nbsp;&nbsp;</td><td>%2</td>"
                               "<td>&nbsp;&nbsp;<font color=\"%3\">%4</font></td></tr>")
                    .arg(Text(line.what).toHtmlEscaped(), spaced(line.values), hint,
                         Text(line.axes).toHtmlEscaped());
    }
    LBPose->setText(html + QStringLiteral("</table>"));
    const std::vector<TTrackLine> tracks = TNodeTree::TrackLines(*model, node, animations);
    for (const TTrackLine& track : tracks) {
        TrackList->addItem(Text(track.text));
    }
    if (tracks.empty()) {
        // A greyed placeholder row stands in when no listed animation drives the node.
        auto* none = new QListWidgetItem(QStringLiteral("No listed animation"), TrackList);
        none->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
}

void TNodeTreeDock::closeEvent(QCloseEvent* event) {
    // Ignoring the close keeps the dock alive; the owner decides what happens through
    // CloseRequested.
    event->ignore();
    emit CloseRequested();
}

int TNodeTreeDock::SelectedNode() const {
    const QList<QTreeWidgetItem*> selected = NodeView->selectedItems();
    if (selected.isEmpty()) {
        return -1;
    }
    // The view allows a single selection, so the first item is the only one.
    return selected.front()->data(0, kNodeRole).toInt();
}

void TNodeTreeDock::SelectNode(int node) {
    const int row = tree_.RowOfNode(node);
    // An unknown node, or -1, clears both the selection and the current item, which listeners hear
    // of through the selection signal as for a click.
    if (row < 0) {
        NodeView->clearSelection();
        NodeView->setCurrentItem(nullptr);
        return;
    }
    QTreeWidgetItem* item = items_[static_cast<std::size_t>(row)];
    NodeView->setCurrentItem(item);
    item->setSelected(true);
    // Scrolling brings the item into view when the tree is longer than the dock.
    NodeView->scrollToItem(item);
}

} // namespace spindrel
