// The node tree beside the animation list: the robot's nodes, the selection shared with the
// picture both ways, and the command that shows it, remembered in the settings.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include <string>

#include "app/node_tree_dock.h"
#include "app/paint_box.h"
#include "app/settings.h"
#include "main_window_fixture.h"

namespace spindrel::test {
namespace {

class NodeTree : public MainWindowTest {
protected:
    void TearDown() override {
        QSettings(QString::fromLatin1(kSettingsOrganisation),
                  QString::fromLatin1(kSettingsApplication))
            .remove(QStringLiteral("Viewer/NodeTree"));
        MainWindowTest::TearDown();
    }

    // The robot with the walk, not playing, and the tree open.
    void ShowRobot() {
        Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
        form->AddKEY(Samples("demo/3do/key/walk.key"));
        form->KeyList->setCurrentRow(0);
        form->NodeTree1->trigger();
        ASSERT_TRUE(WaitFor([this] { return form->NodeDock->isVisible(); }));
    }

    QTreeWidgetItem* Item(const QString& name) {
        const QList<QTreeWidgetItem*> found = form->NodeDock->NodeView->findItems(
            name, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.size() == 1 ? found.front() : nullptr;
    }

    // The picture once it has been drawn again.
    QImage Picture() {
        QCoreApplication::processEvents();
        return form->Pbox->grabFramebuffer();
    }

    int Node(const char* name) const { return form->Model()->IndexOfNode(name); }
};

// The pixels of `after` that differ from `before`.
QList<QPoint> Changed(const QImage& before, const QImage& after) {
    QList<QPoint> changed;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                changed << QPoint(x, y);
            }
        }
    }
    return changed;
}

TEST_F(NodeTree, ListsTheRobotsSixteenNodesWithTheirMeshes) {
    ShowRobot();
    QTreeWidget& view = *form->NodeDock->NodeView;
    int count = 0;
    for (QTreeWidgetItemIterator it(&view); *it != nullptr; ++it) {
        ++count;
        EXPECT_EQ((*it)->text(1), (*it)->text(0)); // each node carries the mesh of its name
    }
    EXPECT_EQ(count, 16);
    ASSERT_EQ(view.topLevelItemCount(), 1);
    QTreeWidgetItem* pelvis = view.topLevelItem(0);
    EXPECT_EQ(pelvis->text(0), "PELVIS");
    ASSERT_EQ(pelvis->childCount(), 3);
    EXPECT_EQ(pelvis->child(0)->text(0), "TORSO");
    EXPECT_EQ(pelvis->child(1)->text(0), "L_THIGH");
    EXPECT_EQ(pelvis->child(2)->text(0), "R_THIGH");
    ASSERT_NE(Item("L_HAND"), nullptr);
    EXPECT_EQ(Item("L_HAND")->parent()->text(0), "L_FOREARM");

    // Another model empties and fills it anew; none empties it.
    form->Load3DO(Samples("demo.gob") + ">3do\\robot.3do");
    EXPECT_EQ(view.topLevelItemCount(), 1);
    EXPECT_THROW(form->Load3DO(dir.File("missing.3do")), std::exception);
    EXPECT_EQ(view.topLevelItemCount(), 0);
}

TEST_F(NodeTree, SelectingANodeTintsItsMeshAndShowsItsPoseAndTracks) {
    ShowRobot();
    const QImage plain = Picture();
    form->NodeDock->NodeView->setCurrentItem(Item("TORSO"));
    EXPECT_EQ(form->SelectedNode(), Node("torso"));
    const QImage tinted = Picture();
    const QList<QPoint> changed = Changed(plain, tinted);
    ASSERT_GT(changed.size(), 100);
    // Each changed pixel turned towards the highlight's yellow: blue lost more than red.
    for (const QPoint& p : changed) {
        const QColor before = plain.pixelColor(p);
        const QColor after = tinted.pixelColor(p);
        EXPECT_GT(before.blue() - after.blue(), before.red() - after.red()) << p.x() << "," << p.y();
    }

    // No selection: the plain picture again.
    form->SelectNode(-1);
    EXPECT_TRUE(form->NodeDock->NodeView->selectedItems().isEmpty());
    EXPECT_TRUE(Picture() == plain);

    // Its pose at the frame shown, following the frame, and the walk's track that drives it.
    form->NodeDock->NodeView->setCurrentItem(Item("TORSO"));
    EXPECT_TRUE(form->NodeDock->LBPose->text().contains("0&nbsp;&nbsp;0&nbsp;&nbsp;0.034"));
    const QString atZero = form->NodeDock->LBPose->text();
    form->SBFrame->setValue(6);
    EXPECT_NE(form->NodeDock->LBPose->text(), atZero);
    ASSERT_EQ(form->NodeDock->TrackList->count(), 1);
    EXPECT_EQ(form->NodeDock->TrackList->item(0)->text(),
              "walk.key: track 1, 25 keys, frames 0 to 24");
    // The hands are driven by nothing listed.
    form->NodeDock->NodeView->setCurrentItem(Item("L_HAND"));
    ASSERT_EQ(form->NodeDock->TrackList->count(), 1);
    EXPECT_EQ(form->NodeDock->TrackList->item(0)->text(), "No listed animation");
}

TEST_F(NodeTree, AClickInThePictureSelectsTheNodeOfTheMeshUnderIt) {
    ShowRobot();
    const QImage plain = Picture();
    // Where the torso shows: the pixels its tint changes; the middle one of them.
    form->SelectNode(Node("torso"));
    QList<QPoint> torso = Changed(plain, Picture());
    ASSERT_GT(torso.size(), 100);
    QPoint middle = torso[torso.size() / 2];
    form->SelectNode(-1);
    const qreal ratio = form->Pbox->devicePixelRatioF();
    const QPoint at(static_cast<int>(middle.x() / ratio), static_cast<int>(middle.y() / ratio));

    QTest::mouseClick(form->Pbox, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(form->SelectedNode(), Node("torso"));
    ASSERT_EQ(form->NodeDock->NodeView->selectedItems().size(), 1);
    EXPECT_EQ(form->NodeDock->NodeView->selectedItems().front()->text(0), "TORSO");
    EXPECT_FALSE(Picture() == plain);

    // A drag is no click: it turns the camera and keeps the selection.
    form->SelectNode(Node("head"));
    QTest::mousePress(form->Pbox, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(form->Pbox, Qt::LeftButton, Qt::NoModifier, at + QPoint(30, 0));
    EXPECT_EQ(form->SelectedNode(), Node("head"));

    // Empty space clears the selection.
    QTest::mouseClick(form->Pbox, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(form->SelectedNode(), -1);
    EXPECT_TRUE(form->NodeDock->NodeView->selectedItems().isEmpty());
}

TEST_F(NodeTree, TheCommandShowsAndHidesItAndTheSettingsRememberIt) {
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    // Hidden at first, so the window looks as it always did.
    EXPECT_FALSE(form->NodeDock->isVisible());
    EXPECT_FALSE(form->NodeTree1->isChecked());
    const int pictureWidth = form->Pbox->width();
    form->NodeTree1->trigger();
    ASSERT_TRUE(WaitFor([this] { return form->NodeDock->isVisible(); }));
    EXPECT_TRUE(form->NodeTree1->isChecked());
    // The window grows by the dock, and the picture keeps its size.
    WaitFor([&] { return form->Pbox->width() == pictureWidth; }, 1000);
    EXPECT_EQ(form->Pbox->width(), pictureWidth);

    form.reset();
    Show({});
    EXPECT_TRUE(WaitFor([this] { return form->NodeDock->isVisible(); }));
    EXPECT_TRUE(form->NodeTree1->isChecked());
    // The dock's own close button hides it the same way.
    form->NodeDock->close();
    EXPECT_FALSE(form->NodeDock->isVisible());
    EXPECT_FALSE(form->NodeTree1->isChecked());

    form.reset();
    Show({});
    EXPECT_FALSE(form->NodeDock->isVisible());
}

} // namespace
} // namespace spindrel::test
