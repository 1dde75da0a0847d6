#pragma once
// TNodeTreeDock: the node tree beside the animation list. The model's hierarchy nodes in
// their parent and child structure with their meshes; for the selected node its pose at the
// frame shown and the tracks of the listed animations that drive it. What it shows comes
// from TNodeTree (scene/node_tree.h); the dock only shows it and reports the user's choice.

#include <QDockWidget>

#include <vector>

#include "scene/node_tree.h"

class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace spindrel {

class T3DO;

class TNodeTreeDock : public QDockWidget {
    Q_OBJECT
public:
    explicit TNodeTreeDock(QWidget* parent = nullptr);

    // Shows the structure of `model` (nullptr: nothing) with nothing selected; the pose and
    // tracks follow with ShowDetails. Keeps no pointer to the model.
    void ShowModel(const T3DO* model);
    // Shows the selected node's pose as `model` stands now and the tracks of `animations`
    // that drive it; clears both without a model or a selection.
    void ShowDetails(const T3DO* model, const std::vector<TListedAnimation>& animations);

    // The node selected, -1 for none.
    int SelectedNode() const;
    // Selects node `node` (-1, or a node not shown: none) and shows it; emits NodeSelected
    // when the selection changes.
    void SelectNode(int node);

    const TNodeTree& Tree() const { return tree_; }

    QTreeWidget* NodeView = nullptr;
    QLabel* LBPose = nullptr;
    QListWidget* TrackList = nullptr;

signals:
    void NodeSelected(int node);
    // The dock's close button was pressed; the dock stays until its owner hides it.
    void CloseRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TNodeTree tree_;
    std::vector<QTreeWidgetItem*> items_; // one per row of tree_
    bool filling_ = false;
};

} // namespace spindrel
