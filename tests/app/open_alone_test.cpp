// The viewer opened on one file of any of its kinds, as a file manager opens it on a
// double-click: an animation finds its model, a texture or a palette shows in the texture
// window, an archive opens its window.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <filesystem>
#include <string>

#include "app/key_model_finder.h"
#include "app/texture_window.h"
#include "main_window_fixture.h"
#include "texture/palette.h"
#include "support/mat_writer.h"

namespace spindrel::test {
namespace {

using OpenAlone = MainWindowTest;

QStringList One(const std::string& path) {
    return {QString::fromStdString(path)};
}

TEST_F(OpenAlone, AnAnimationFindsTheModelBesideItThatItFitsAndPlays) {
    TSpindrelForm& window = Show(One(Samples("demo/3do/key/walk.key")));
    ASSERT_NE(window.Model(), nullptr);
    EXPECT_EQ(window.EB3DO->text(), "robot.3do");
    ASSERT_EQ(window.KeyList->count(), 1);
    EXPECT_EQ(window.KeyList->item(0)->text(), "walk.key");
    EXPECT_TRUE(window.Timer->isActive());
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(OpenAlone, TheFinderPrefersTheModelEveryTrackFitsAndSaysNothing) {
    // Beside the animation: a model with none of its nodes, and the robot, which has them
    // all; in a folder named key, the models one up count too.
    std::filesystem::create_directories(dir.File("3do/key"));
    WriteBinaryFile(dir.File("3do/key/walk.key"), ReadBinaryFile(Samples("demo/3do/key/walk.key")));
    WriteBinaryFile(dir.File("3do/aaa.3do"), ReadBinaryFile(Samples("demo/3do/robot.3do")));
    WriteBinaryFile(dir.File("3do/key/other.3do"),
                    "SECTION: HIERARCHYDEF\nHIERARCHY NODES 1\n0: 0x0 0 -1 -1 -1 -1 -1 0 0 0 0 0 0 0 0 0 stranger\n");
    EXPECT_EQ(FindModelForKey(dir.File("3do/key/walk.key")), dir.File("3do/aaa.3do"));
    // Nothing fits: no model, and no word in the log.
    std::filesystem::create_directories(dir.File("lonely"));
    WriteBinaryFile(dir.File("lonely/pelvis.key"), KeyText(5, 10));
    EXPECT_EQ(FindModelForKey(dir.File("lonely/pelvis.key")), "");
    EXPECT_EQ(FindModelForKey(dir.File("nothere.key")), "");
    EXPECT_EQ(log.lines.Count(), 0u);
}

TEST_F(OpenAlone, AnAnimationWithoutAModelThatFitsAsksForOne) {
    std::filesystem::create_directories(dir.File("lonely"));
    WriteBinaryFile(dir.File("lonely/pelvis.key"), KeyText(5, 10));
    TSpindrelForm& window = Show(One(dir.File("lonely/pelvis.key")));
    ASSERT_EQ(dialogs.asked.size(), 1u); // cancelled
    EXPECT_EQ(dialogs.asked.at(0).filter, "3DO&GOB Files|*.3do;*.gob;*.goo");
    EXPECT_EQ(window.Model(), nullptr);
    EXPECT_EQ(window.KeyList->count(), 1);
}

TEST_F(OpenAlone, ATextureShowsThroughThePaletteAndTakesANewOne) {
    TSpindrelForm& window = Show(One(Samples("demo/3do/mat/rbface.mat")));
    auto* textures = window.findChild<TTextureWindow*>();
    ASSERT_NE(textures, nullptr);
    EXPECT_TRUE(textures->isVisible());
    EXPECT_EQ(textures->Picture().size(), QSize(64, 64));
    EXPECT_EQ(window.Model(), nullptr);
    const QImage before = textures->Picture();
    window.OpenDroppedFile(Samples("demo/misc/cmp/demo.cmp"));
    EXPECT_NE(textures->Picture(), before);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(OpenAlone, APaletteAloneShowsItsColours) {
    TSpindrelForm& window = Show(One(Samples("demo/misc/cmp/demo.cmp")));
    auto* textures = window.findChild<TTextureWindow*>();
    ASSERT_NE(textures, nullptr);
    ASSERT_EQ(textures->Picture().size(), QSize(16, 16));
    for (int i : {0, 17, 255}) {
        const QRgb colour = textures->Picture().pixel(i % 16, i / 16);
        EXPECT_EQ(qRed(colour), CurrentPalette[static_cast<std::size_t>(i) * 3]) << i;
        EXPECT_EQ(qBlue(colour), CurrentPalette[static_cast<std::size_t>(i) * 3 + 2]) << i;
    }
}

TEST_F(OpenAlone, AHostileTextureIsAnErrorNotAnAllocation) {
    // A header that states 65535 x 65535 pixels in a file of a few bytes.
    WriteBinaryFile(dir.File("huge.mat"), test::MakeTextureMAT(65535, 65535, {1, 2, 3, 4}));
    Show(One(dir.File("huge.mat")));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes.at(0).text.contains("is more than the file holds"))
        << dialogs.boxes.at(0).text.toStdString();
}

} // namespace
} // namespace spindrel::test
