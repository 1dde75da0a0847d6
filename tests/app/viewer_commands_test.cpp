/*
 * Runs the viewer's menu commands through the main window fixture. Each command's dialogs are
 * answered from queues in `dialogs`: files, typed texts and buttons. Log output is caught in
 * `log`. Each test shows a model with its animations, queues the answers its dialogs will take in
 * order, triggers the command's action, and then checks what was asked, which boxes appeared, what
 * reached the disk and what the window now shows. Later steps in a test depend on the state
 * earlier steps left behind, such as the model pointer, the list contents and the box counts.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>

#include "app/key_list_item.h"
#include "app/paint_box.h"
#include "app/viewer_commands.h"
#include "main_window_fixture.h"

namespace spindrel::test {
namespace {

using ViewerCommands = MainWindowTest;

// A size is two positive integers joined by x, X or *, with spaces allowed around them, each at
// most 8192. A failed read leaves both outputs untouched. For example, "8193x10" fails on its
// width, "0x10" on the zero, and "99999999999999999999x1" on overflow.
TEST(PictureSize, ReadsWidthByHeightWithinBounds) {
    struct Case {
        const char* text;
        bool ok;
        int width;
        int height;
    };
    const Case cases[] = {
        {"640x480", true, 640, 480},   {" 320 X 200 ", true, 320, 200}, {"1*1", true, 1, 1},
        {"8192x8192", true, 8192, 8192}, {"8193x10", false, 0, 0},    {"0x10", false, 0, 0},
        {"640", false, 0, 0},           {"640x", false, 0, 0},         {"x480", false, 0, 0},
        {"-640x480", false, 0, 0},      {"640x480x2", false, 0, 0},    {"", false, 0, 0},
        {"99999999999999999999x1", false, 0, 0},
    };
    for (const Case& c : cases) {
        // The -1 values show whether the parser wrote to the outputs when the read failed.
        int width = -1;
        int height = -1;
        EXPECT_EQ(ParsePictureSize(c.text, width, height), c.ok) << c.text;
        EXPECT_EQ(width, c.ok ? c.width : -1) << c.text;
        EXPECT_EQ(height, c.ok ? c.height : -1) << c.text;
    }
}

TEST_F(ViewerCommands, ExportWritesTheModelWithEveryListedAnimation) {
    Show({QString::fromStdString(Samples("demo/3do/robot.3do")), "walk.key", "jump.key"});
    form->BNStopClick();
    const std::string out = dir.File("robot.gltf");
    // The queued path is what the save dialog returns. The name it was offered ends in robot.glb,
    // even though the answer given is robot.gltf.
    dialogs.files.push_back({QString::fromStdString(out)});
    form->ExportglTF1->trigger();
    // The text after << is built only when the assertion fails, so boxes[0] is read only when a
    // box exists.
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].text.toStdString();
    ASSERT_EQ(dialogs.asked.size(), 1U);
    EXPECT_TRUE(dialogs.asked[0].fileName.endsWith("robot.glb"))
        << dialogs.asked[0].fileName.toStdString();
    const std::string document = ReadBinaryFile(out);
    // Both listed animations appear as quoted names, and the mesh nodes appear with the _mesh
    // suffix on the node name.
    EXPECT_NE(document.find("\"walk.key\""), std::string::npos);
    EXPECT_NE(document.find("\"jump.key\""), std::string::npos);
    EXPECT_NE(document.find("\"R_FOREARM_mesh\""), std::string::npos);

    // A place that cannot be written: the exporter's own words, nothing else.
    const std::string nowhere = dir.File("missing/folder/robot.glb");
    // The parent folders do not exist, so the write must fail with one box that begins with
    // "Cannot write " and the path, and no file may be left behind.
    dialogs.files.push_back({QString::fromStdString(nowhere)});
    form->ExportglTF1->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(QString::fromStdString("Cannot write " + nowhere)))
        << dialogs.boxes[0].text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(ViewerCommands, ImportConvertsIntoTheChosenFolderAndOpensTheResult) {
    // The demo robot as glTF, opened again from its conversion, with the list emptied first.
    Show({QString::fromStdString(Samples("demo/3do/robot.3do")), "walk.key", "jump.key"});
    form->BNStopClick();
    const std::string gltf = dir.File("bot.glb");
    dialogs.files.push_back({QString::fromStdString(gltf)});
    form->ExportglTF1->trigger();
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].text.toStdString();
    // takeItem hands the item over to the caller, so it must be deleted here. The emptied list
    // proves that the two items checked later come from the import alone.
    while (form->KeyList->count() > 0) {
        delete form->KeyList->takeItem(0);
    }

    const std::string out = dir.File("game");
    // Cleared so that asked[0] and asked[1] are the import's two dialogs: a file pick for the
    // glTF, then a folder pick.
    dialogs.asked.clear();
    dialogs.files.push_back({QString::fromStdString(gltf)});
    dialogs.files.push_back({QString::fromStdString(out)});
    form->ImportglTF1->trigger();
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].text.toStdString();
    ASSERT_EQ(dialogs.asked.size(), 2U);
    EXPECT_FALSE(dialogs.asked[0].folder);
    EXPECT_TRUE(dialogs.asked[1].folder);
    // The folder dialog starts in the temp dir. dir.File("") ends in a separator, which chopped(1)
    // removes.
    EXPECT_EQ(dialogs.asked[1].fileName, QString::fromStdString(dir.File("")).chopped(1));
    ASSERT_NE(form->Model(), nullptr);
    // Output names follow the glTF file's name. For example, bot.glb becomes out/3do/bot.3do, and
    // its keys become out/3do/key/bot_walk.key and bot_jump.key.
    EXPECT_EQ(form->EB3DO->text(), QStringLiteral("bot.3do"));
    EXPECT_TRUE(form->windowTitle().endsWith(QString::fromStdString(out + "/3do/bot.3do")))
        << form->windowTitle().toStdString();
    ASSERT_EQ(form->KeyList->count(), 2);
    const auto* walk = dynamic_cast<const TKeyListItem*>(form->KeyList->item(0));
    const auto* jump = dynamic_cast<const TKeyListItem*>(form->KeyList->item(1));
    EXPECT_EQ(walk->Path, out + "/3do/key/bot_walk.key");
    EXPECT_EQ(jump->Path, out + "/3do/key/bot_jump.key");
    // Every animation fits the model it came with, and the textures were found.
    EXPECT_TRUE(walk->icon().isNull());
    EXPECT_TRUE(jump->icon().isNull());
    EXPECT_GT(LitPixels(), 1000);

    // Into the same folder again: asked before replacing; "No" writes and opens nothing.
    const auto written = std::filesystem::last_write_time(out + "/3do/bot.3do");
    const T3DO* const shown = form->Model();
    dialogs.files.push_back({QString::fromStdString(gltf)});
    dialogs.files.push_back({QString::fromStdString(out)});
    // The queued button answers the replace question.
    dialogs.buttons.push_back(kIdNo);
    form->ImportglTF1->trigger();
    // The replace question is itself the one box.
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_NE(dialogs.boxes[0].text.indexOf("Replace them?"), -1);
    EXPECT_EQ(form->Model(), shown);
    EXPECT_EQ(form->KeyList->count(), 2);
    EXPECT_EQ(std::filesystem::last_write_time(out + "/3do/bot.3do"), written);
    // "Yes" replaces them and opens the model again, its animations listed once.
    dialogs.files.push_back({QString::fromStdString(gltf)});
    dialogs.files.push_back({QString::fromStdString(out)});
    dialogs.buttons.push_back(kIdYes);
    form->ImportglTF1->trigger();
    // Two boxes: the first question and this second one. If more appear, the last one is shown.
    ASSERT_EQ(dialogs.boxes.size(), 2U) << dialogs.boxes.back().text.toStdString();
    // A new model object is open, yet the list still holds two items, so the animations were not
    // appended a second time.
    EXPECT_NE(form->Model(), shown);
    EXPECT_EQ(form->KeyList->count(), 2);
    const T3DO* const again = form->Model();

    // A file that is not glTF: the import's own words, no folder made, nothing opened.
    const std::string bogus = dir.File("bogus.glb");
    WriteBinaryFile(bogus, "not a glTF file at all");
    const std::string other = dir.File("other");
    // Cleared so that the import's failure message is boxes[0].
    dialogs.boxes.clear();
    dialogs.files.push_back({QString::fromStdString(bogus)});
    dialogs.files.push_back({QString::fromStdString(other)});
    form->ImportglTF1->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    // The message may start with the bare file name or with the full path.
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(QStringLiteral("bogus.glb")) ||
                dialogs.boxes[0].text.startsWith(QString::fromStdString(bogus)))
        << dialogs.boxes[0].text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(form->Model(), again);
    EXPECT_EQ(form->KeyList->count(), 2);
}

TEST_F(ViewerCommands, SavePictureAtTheViewsSizeOrATypedOne) {
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    // The view's size in device pixels is the widget size times the pixel ratio, rounded. For
    // example, 400x300 at 1.5 gives 600x450.
    const qreal ratio = form->Pbox->devicePixelRatioF();
    const QSize view(static_cast<int>(std::lround(form->Pbox->width() * ratio)),
                     static_cast<int>(std::lround(form->Pbox->height() * ratio)));

    // The size offered is the view's; keeping it saves a picture of the view.
    const std::string same = dir.File("same.png");
    // An empty answer keeps the offered size.
    dialogs.texts.push_back(QString());
    dialogs.files.push_back({QString::fromStdString(same)});
    form->SavePicture1->trigger();
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].text.toStdString();
    ASSERT_EQ(dialogs.prompts.size(), 1U);
    // The offered default is the view size written as "%1x%2".
    EXPECT_EQ(dialogs.prompts[0].second, QStringLiteral("%1x%2").arg(view.width()).arg(view.height()));
    const QImage picture(QString::fromStdString(same));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), view);

    // A typed size, after one that does not read as a size.
    const std::string small = dir.File("small.png");
    // "big" does not read as a size, so an error box goes to the log sink rather than to
    // `dialogs`, and the prompt asks again, taking "320x200".
    dialogs.texts.push_back(QStringLiteral("big"));
    dialogs.texts.push_back(QStringLiteral("320x200"));
    dialogs.files.push_back({QString::fromStdString(small)});
    form->SavePicture1->trigger();
    ASSERT_EQ(log.boxes.size(), 1U);
    EXPECT_NE(log.boxes[0].text.find("\"big\" is no picture size"), std::string::npos);
    const QImage smaller(QString::fromStdString(small));
    ASSERT_FALSE(smaller.isNull());
    EXPECT_EQ(smaller.size(), QSize(320, 200));
    // The robot is in the middle of both pictures, and the view is still drawn as it was.
    int lit = 0;
    // Counts the pixels whose RGB is not zero. The 0xFFFFFF mask ignores alpha.
    for (int y = 0; y < smaller.height(); ++y) {
        for (int x = 0; x < smaller.width(); ++x) {
            lit += (smaller.pixel(x, y) & 0xFFFFFFU) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 1000);
    // The on-screen view is checked too, after the picture was drawn at another size.
    EXPECT_GT(LitPixels(), 1000);

    // Cancelling the size asks for no file.
    dialogs.asked.clear();
    // No text is queued, so the prompt returns as cancelled and the file dialog is never opened.
    form->SavePicture1->trigger();
    EXPECT_TRUE(dialogs.asked.empty());
}

// The picture is of the frame on screen when the command was chosen: a playing animation
// waits while the dialogs are up, and plays on after them.
TEST_F(ViewerCommands, SavePictureHoldsThePlayingFrameWhileItAsks) {
    Show({QString::fromStdString(Samples("demo/3do/robot.3do")), "walk.key"});
    ASSERT_TRUE(form->Timer->isActive());
    int asked = -1;
    int answered = -1;
    // Runs while the size prompt is up. qWait processes events for five timer intervals, and the
    // frame is read before and after; equal frames mean playback is held during the dialog.
    dialogs.onInput = [&] {
        asked = form->SBFrame->value();
        QTest::qWait(5 * form->Timer->interval());
        answered = form->SBFrame->value();
    };
    dialogs.texts.push_back(QString());
    dialogs.files.push_back({QString::fromStdString(dir.File("held.png"))});
    form->SavePicture1->trigger();
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].text.toStdString();
    EXPECT_EQ(answered, asked);
    // Playback resumes once the dialogs close.
    EXPECT_TRUE(form->Timer->isActive());
    EXPECT_FALSE(QImage(QString::fromStdString(dir.File("held.png"))).isNull());

    // A view that was not playing is not started by it.
    form->BNStopClick();
    // Only a size is answered here; the check is that the timer stays off afterwards.
    dialogs.texts.push_back(QString());
    form->SavePicture1->trigger();
    EXPECT_FALSE(form->Timer->isActive());
}

TEST_F(ViewerCommands, CheckListsTheFindingsErrorsFirst) {
    const std::string broken = dir.File("broken.key");
    // A key file that the check reports as frames-invalid.
    WriteBinaryFile(broken, KeyText(-1, 15));
    Show({QString::fromStdString(Samples("demo/3do/robot.3do")), "walk.key",
          QString::fromStdString(broken)});
    form->BNStopClick();
    // The line count and the show count are taken beforehand so the test can measure what the
    // check adds.
    const std::size_t before = log.lines.Count();
    const int shows = log.shows;
    form->Check1->trigger();
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].text.toStdString();
    EXPECT_GT(log.shows, shows);
    ASSERT_GT(log.lines.Count(), before + 1);
    // Newest on top: the summary, then the findings in order.
    const std::size_t added = log.lines.Count() - before;
    // rfind(prefix, 0) == 0 tests whether the line starts with that prefix.
    EXPECT_EQ(log.lines.Line(0).rfind("Check: ", 0), 0U) << log.lines.Line(0);
    EXPECT_NE(log.lines.Line(0).find("1 error"), std::string::npos) << log.lines.Line(0);
    EXPECT_NE(log.lines.Line(1).find("broken.key: error frames-invalid"), std::string::npos)
        << log.lines.Line(1);
    // No line after the single error line reports an error, so errors are listed first.
    for (std::size_t i = 2; i < added; ++i) {
        EXPECT_EQ(log.lines.Line(i).find(": error "), std::string::npos) << log.lines.Line(i);
    }
}

TEST_F(ViewerCommands, AnimationsThatDriveMissingNodesAreMarked) {
    std::string text = KeyText(10, 15);
    const std::string pelvis = "pelvis";
    // Renames the first "pelvis" in the key text to "tail", a node the robot does not have.
    text.replace(text.find(pelvis), pelvis.size(), "tail");
    const std::string tail = dir.File("tail.key");
    WriteBinaryFile(tail, text);
    // Added before the model: marked once the model comes.
    Show({});
    // With no model loaded there is nothing to compare against, so no item is marked yet.
    form->AddKEY(tail);
    form->AddKEY(Samples("demo/3do/key/walk.key"));
    const auto* tailItem = form->KeyList->item(0);
    const auto* walkItem = form->KeyList->item(1);
    EXPECT_TRUE(tailItem->icon().isNull());

    // Loading the model re-examines the animations already listed. Only the one that drives the
    // missing node gets an icon and a tooltip naming it.
    form->Load3DO(Samples("demo/3do/robot.3do"));
    EXPECT_FALSE(tailItem->icon().isNull());
    EXPECT_EQ(tailItem->toolTip().toLower(), "drives nodes the model lacks: tail");
    EXPECT_TRUE(walkItem->icon().isNull());
    EXPECT_TRUE(walkItem->toolTip().isEmpty());
}

} // namespace
} // namespace spindrel::test
