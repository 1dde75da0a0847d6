/*
 * Checks how the main window reacts when files it has opened change on disk, and when files are
 * dropped on it. The change tests copy the files they will alter into the fixture's temporary
 * folder, show the window on them, rewrite a file with Touch, and then call CheckForChanges twice.
 * The first call only notices the newer time. The second reads the file again once it has held
 * still. Results are judged through the window's model and key pointers, its scroll bars, the
 * renderer's texture list, the global CurrentPalette, the recorded log and the fake dialog boxes.
 */
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <string>

#include "anim/key_file.h"
#include "app/key_list_item.h"
#include "app/paint_box.h"
#include "main_window_fixture.h"
#include "model/model3do.h"
#include "render/ogl_renderer.h"
#include "texture/palette.h"

namespace spindrel::test {
namespace {

using MainWindowFiles = MainWindowTest;

// Makes the next write visibly newer than the last, whatever the file system's clock.
void Touch(const std::string& path, const std::string& bytes) {
    // The old time is read before writing so the new time can be set two seconds past it; on a
    // file system with coarse timestamps, a quick rewrite could otherwise keep the same time and
    // the change would go unseen.
    const auto before = std::filesystem::last_write_time(path);
    WriteBinaryFile(path, bytes);
    std::filesystem::last_write_time(path, before + std::chrono::seconds(2));
}

TEST_F(MainWindowFiles, ChangedFilesAreReadAgainKeepingFrameCameraAndList) {
    const std::string modelPath = dir.File("game/3do/robot.3do");
    const std::string keyPath = dir.File("game/3do/key/turn.key");
    const std::string model = ReadBinaryFile(Samples("demo/3do/robot.3do"));
    WriteBinaryFile(modelPath, model);
    WriteBinaryFile(keyPath, KeyText(30, 15, 10.0));
    // The textures are copied too, so the texture step below has a file in the game folder to
    // rewrite.
    for (const auto& mat : std::filesystem::directory_iterator(Samples("demo/3do/mat"))) {
        WriteBinaryFile(dir.File("game/3do/mat/" + mat.path().filename().string()),
                        ReadBinaryFile(mat.path()));
    }
    Show({QString::fromStdString(modelPath), "turn.key"});
    // Playback is stopped so the frame set next stays at 7 instead of moving on between the
    // checks.
    form->BNStopClick();
    form->SBFrame->setValue(7);
    form->SBYAW->setValue(45);
    // A reread shows up as a different pointer, while an equal pointer means nothing was read
    // again.
    const T3DO* first = form->Model();

    // An editor saves the model: read again once it has stopped changing.
    Touch(modelPath, model + "\n# saved again\n");
    // The first check only sees the newer time; the model is kept until a second check finds the
    // file unchanged since then.
    form->CheckForChanges();
    EXPECT_EQ(form->Model(), first); // still being written, perhaps
    form->CheckForChanges();
    ASSERT_NE(form->Model(), first);
    EXPECT_EQ(form->SBFrame->value(), 7);
    EXPECT_EQ(form->SBYAW->value(), 45);
    EXPECT_EQ(form->KeyList->count(), 1);
    // A fresh model read from the new file and posed by the current key at frame 7 gives the
    // vertices the window must show, proving the frame and key were applied again after the
    // reload.
    auto expected = T3DO::CreateFromFile(modelPath, 0);
    form->CurrentKey()->ApplyKey(*expected, 7);
    EXPECT_EQ(test::PlacedVertices(*form->Model()), test::PlacedVertices(*expected));

    // The animation changes: its new range and pose at once.
    Touch(keyPath, KeyText(12, 15, -10.0));
    form->CheckForChanges();
    form->CheckForChanges();
    EXPECT_EQ(form->CurrentKey()->nframes, 12);
    // Twelve frames give a last index of 11; frame 7 still lies inside that range, so it is kept.
    EXPECT_EQ(form->SBFrame->maximum(), 11);
    EXPECT_EQ(form->SBFrame->value(), 7);
    // expected is posed again, now by the reloaded key at the same frame.
    form->CurrentKey()->ApplyKey(*expected, 7);
    EXPECT_EQ(test::PlacedVertices(*form->Model()), test::PlacedVertices(*expected));

    // A texture is painted over: the textures are made again.
    const auto& textures = dynamic_cast<const TOGLRenderer&>(*form->Renderer()).TXList();
    ASSERT_FALSE(textures.empty());
    const TOGLTexture* oldTexture = textures[0].texture.get();
    const std::string matPath = dir.File(
        "game/3do/mat/" + QString::fromStdString(textures[0].name).toLower().toStdString());
    // The same bytes are written back, so only the newer time marks the texture as changed; the
    // pointer test shows the texture object was replaced.
    Touch(matPath, ReadBinaryFile(matPath));
    form->CheckForChanges();
    form->CheckForChanges();
    EXPECT_NE(textures[0].texture.get(), oldTexture);

    // A model that can no longer be read leaves the last good one, with a warning.
    const T3DO* good = form->Model();
    // With the file gone the reread fails; the window must keep its model and report in the log
    // rather than in a dialog.
    std::filesystem::remove(modelPath);
    form->CheckForChanges();
    form->CheckForChanges();
    EXPECT_EQ(form->Model(), good);
    ASSERT_GT(log.lines.Count(), 0U);
    // rfind from position 0 returning 0 means the first log line starts with this warning.
    EXPECT_EQ(log.lines.Line(0).rfind("Warning: Couldn't read " + modelPath + " again", 0), 0U)
        << log.lines.Line(0);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainWindowFiles, AFileThatCanNoLongerBeReadLeavesTheLastGoodPicture) {
    // Content of another kind, a picture as the case names say, padded with 200 zero bytes.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, '\0');
    // Keeps the first half, rounded down: 9 bytes become 4.
    const auto half = [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); };
    struct TCase {
        const char* what;
        const char* file; // in the game folder
        std::function<std::string(const std::string&)> change;
    };
    // Each case breaks one file the window has read, by emptying it, replacing it or cutting it
    // short.
    const TCase cases[] = {
        {"model emptied", "3do/robot.3do", [](const std::string&) { return std::string(); }},
        {"model replaced by a picture", "3do/robot.3do", [&](const std::string&) { return png; }},
        {"model cut short", "3do/robot.3do", half},
        {"animation emptied", "3do/key/turn.key", [](const std::string&) { return std::string(); }},
        {"animation replaced by a picture", "3do/key/turn.key",
         [&](const std::string&) { return png; }},
        {"texture emptied", "3do/mat/rbface.mat", [](const std::string&) { return std::string(); }},
        {"texture cut short", "3do/mat/rbface.mat", half},
        {"palette emptied", "misc/cmp/demo.cmp", [](const std::string&) { return std::string(); }},
        {"palette cut short", "misc/cmp/demo.cmp",
         [](const std::string& b) { return b.substr(0, 500); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A game folder of its own for each case, with the demo's model, textures and
        // palette and an animation that turns the model.
        const std::string game = dir.File(std::string("game-") + c.what) + "/";
        WriteBinaryFile(game + "3do/robot.3do", ReadBinaryFile(Samples("demo/3do/robot.3do")));
        WriteBinaryFile(game + "3do/key/turn.key", KeyText(30, 15, 10.0));
        WriteBinaryFile(game + "misc/cmp/demo.cmp",
                        ReadBinaryFile(Samples("demo/misc/cmp/demo.cmp")));
        for (const auto& mat : std::filesystem::directory_iterator(Samples("demo/3do/mat"))) {
            WriteBinaryFile(game + "3do/mat/" + mat.path().filename().string(),
                            ReadBinaryFile(mat.path()));
        }
        Show({QString::fromStdString(game + "3do/robot.3do"), "turn.key"});
        form->BNStopClick();
        // The palette is opened from this folder so that a palette read from it is in use before
        // it is broken.
        form->OpenDroppedFile(game + "misc/cmp/demo.cmp");
        form->SBFrame->setValue(7);
        // Snapshots of everything a failed reread must leave alone: palette, picture, model, key
        // and, below, the frame.
        const TPalette palette = CurrentPalette;
        const QImage before = form->Pbox->grabFramebuffer();
        const T3DO* model = form->Model();
        const TKeyFile* key = form->CurrentKey();
        log.lines.Clear();

        const std::string path = game + c.file;
        // The case's change is applied to the file's current bytes, which are then given a newer
        // time.
        Touch(path, c.change(ReadBinaryFile(path)));
        form->CheckForChanges();
        form->CheckForChanges();

        EXPECT_EQ(form->Model(), model);
        EXPECT_EQ(form->CurrentKey(), key);
        EXPECT_EQ(CurrentPalette, palette);
        EXPECT_EQ(form->SBFrame->value(), 7);
        // Compared pixel for pixel: nothing was redrawn from a half-read file.
        EXPECT_TRUE(form->Pbox->grabFramebuffer() == before);
        ASSERT_GT(log.lines.Count(), 0U);
        EXPECT_NE(log.lines.Line(0).find("again, keeping the last good one"), std::string::npos)
            << log.lines.Line(0);
        EXPECT_TRUE(dialogs.boxes.empty());
        // The window is destroyed and the global palette reset at the end of each case, since the
        // next case shows a new window and the palette outlives it.
        form.reset();
        CurrentPalette = DefaultPalette;
    }
}

TEST_F(MainWindowFiles, APaletteSavedAgainColoursTheTextures) {
    const std::string cmp = dir.File("demo.cmp");
    const std::string bytes = ReadBinaryFile(Samples("demo/misc/cmp/demo.cmp"));
    WriteBinaryFile(cmp, bytes);
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    form->OpenDroppedFile(cmp);
    const QImage before = form->Pbox->grabFramebuffer();
    // Every colour of the palette inverted.
    std::string inverted = bytes;
    // Each byte from index 64 up to 831 becomes 255 minus itself, e.g. 0x10 becomes 0xEF.
    for (std::size_t i = 64; i < 64 + 768; ++i) {
        inverted[i] = static_cast<char>(255 - static_cast<unsigned char>(inverted[i]));
    }
    Touch(cmp, inverted);
    form->CheckForChanges();
    form->CheckForChanges();
    // The expected palette is built from the default by the same load and remap steps, run on the
    // rewritten file.
    TPalette expected = DefaultPalette;
    ASSERT_TRUE(LoadCMPPalette(cmp, expected));
    RemapPaletteFromCMP(cmp, expected);
    EXPECT_EQ(CurrentPalette, expected);
    EXPECT_FALSE(form->Pbox->grabFramebuffer() == before);
    // CurrentPalette is global, so it is reset for the tests that follow.
    CurrentPalette = DefaultPalette;
}

TEST_F(MainWindowFiles, DroppedFilesOpenAsTheirCommandsWould) {
    Show();
    QMimeData data;
    // The animation comes before the model and a text file comes last; the checks show the model
    // opens, the animation joins the list, and the text file raises no box.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Samples("demo/3do/key/walk.key"))),
                  QUrl::fromLocalFile(QString::fromStdString(Samples("demo/3do/robot.3do"))),
                  QUrl::fromLocalFile(QString::fromStdString(dir.File("notes.txt")))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &enter);
    // Accepting the enter event is what lets a real drag go on to a drop.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &drop);
    ASSERT_NE(form->Model(), nullptr);
    EXPECT_EQ(form->EB3DO->text(), "robot.3do");
    ASSERT_EQ(form->KeyList->count(), 1);
    EXPECT_EQ(form->KeyList->item(0)->text(), "walk.key");
    EXPECT_TRUE(dialogs.boxes.empty());
}

} // namespace
} // namespace spindrel::test
