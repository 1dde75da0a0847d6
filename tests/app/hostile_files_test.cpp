// Hostile files in the real window: a model, an animation, textures, a palette and an
// archive taken from the fuzz targets' corpus (counts far beyond the file, images bigger
// than the file, tables cut short, directories pointing outside the archive). The window
// must go on drawing, with warnings in the message log or an error box, never a crash or a
// hang (a hang shows as the test's time limit).

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "modal_script.h"
#include "support/gob_writer.h"

namespace spindrel::test {
namespace {

using HostileFiles = MainWindowTest;

std::string Corpus(const std::string& name) {
    return ReadBinaryFile(Samples("../fuzz/corpus/" + name));
}

// True when `wanted` starts a line of the message log or is part of an error box's text.
bool WarnedOrBoxed(const TRecordingSink& log, const test::TFakeSystemDialogs& dialogs,
                   const std::string& wanted, std::string& seen) {
    bool found = false;
    for (const auto& box : dialogs.boxes) {
        found = found || box.text.toStdString().find(wanted) != std::string::npos;
        seen += "box: " + box.text.toStdString() + "\n";
    }
    for (const auto& box : log.boxes) {
        found = found || box.text.find(wanted) != std::string::npos;
        seen += "box: " + box.text + "\n";
    }
    for (const std::string& line : log.lines.Lines()) {
        found = found || line.rfind(wanted, 0) == 0;
        seen += line + "\n";
    }
    return found;
}

// Clicks every entry of the archive window's listing and walks into every directory (and
// back out), as a user looking around would, down to `depth` levels.
void VisitEveryEntry(TGetFileOpen& window, int depth) {
    for (int row = 0; row < window.DirList->count(); ++row) {
        QListWidgetItem* item = window.DirList->item(row);
        window.DirList->scrollToItem(item);
        const QRect r = window.DirList->visualItemRect(item);
        QTest::mouseClick(window.DirList->viewport(), Qt::LeftButton, {}, r.center());
        if (depth > 0 && item->text().startsWith('[')) {
            const std::string before = window.Subdir();
            QTest::mouseClick(window.BNOpen, Qt::LeftButton);
            if (window.Subdir() != before) {
                VisitEveryEntry(window, depth - 1);
                QTest::mouseClick(window.BNDirUp, Qt::LeftButton);
            }
        }
    }
}

struct THostileCase {
    const char* what;
    // Files written into the test's folder: name there, corpus entry.
    std::vector<std::pair<std::string, std::string>> files;
    // The command line, relative to the test's folder for names without a path.
    std::vector<std::string> arguments;
    // A file dropped on the window after it started, or empty.
    std::string dropped;
    // The start of a warning or of an error box's text that must appear, or empty for
    // files whose damage is silently taken as far as it goes.
    std::string expected;
};

TEST_F(HostileFiles, TheWindowGoesOnWithAWarningOrAnErrorBox) {
    const std::string robot = Samples("demo/3do/robot.3do");
    const std::vector<THostileCase> cases = {
        {"a model with a vertex count beyond the file",
         {{"hostile.3do", "model3do/huge_vertex_count"}},
         {"hostile.3do"},
         "",
         "Warning: VERTICES 2147483647 is more than the rest of the file can hold"},
        {"an animation with a node count beyond the file",
         {{"hostile.key", "key/huge_node_count"}},
         {robot, "hostile.key"},
         "",
         "Warning: NODES 2147483647 is more than the rest of the file can hold"},
        {"textures bigger than their files",
         {{"cube.3do", "model3do/cube"},
          {"red.mat", "mat/huge_size"},
          {"blue.mat", "mat/huge_records"}},
         {"cube.3do"},
         "",
         "Warning: Can't use texture RED.MAT: 65535x65535 is more than"},
        {"a palette cut short", {{"hostile.cmp", "cmp/short_table"}}, {robot}, "hostile.cmp", ""},
        {"an archive whose entries lie outside it",
         {{"hostile.gob", "gob/gob2_entries_outside"}},
         {"hostile.gob>3do\\robot.3do"},
         "",
         "File not found: 3do\\robot.3do"},
    };
    for (const THostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TTempDir caseDir;
        for (const auto& [name, entry] : c.files) {
            WriteBinaryFile(caseDir.File(name), Corpus(entry));
        }
        QStringList arguments;
        for (const std::string& argument : c.arguments) {
            arguments << QString::fromStdString(argument.front() == '/' ? argument
                                                                        : caseDir.File(argument));
        }
        log.lines.Clear();
        dialogs.boxes.clear();
        Show(arguments);
        if (!c.dropped.empty()) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(QString::fromStdString(caseDir.File(c.dropped)))});
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(form.get(), &drop);
        }
        // Still drawing: a frame is painted after everything above.
        form->Redraw();
        (void)LitPixels();
        EXPECT_TRUE(form->isVisible());
        EXPECT_NE(form->Renderer(), nullptr);
        if (!c.expected.empty()) {
            std::string seen;
            EXPECT_TRUE(WarnedOrBoxed(log, dialogs, c.expected, seen))
                << "no warning or box with " << c.expected << "; seen:\n"
                << seen;
        }
        form.reset();
    }
}

// The archive window on hostile archives, reached as the user would: the model button, the
// archive picked in the system dialog, every entry clicked and every directory walked,
// then a file opened or the window cancelled.
struct THostileArchiveCase {
    const char* what;
    std::string archive;
    // Directories to walk into ("[name]") and the file name to type and open last; empty:
    // cancel.
    std::vector<std::string> open;
    std::string expected;
    // The model shown afterwards when it is not the one opened (a file refused).
    std::string shown;
};

TEST_F(HostileFiles, TheArchiveWindowGoesOnWithAWarningOrAnErrorBox) {
    std::string modelInside =
        test::MakeGOB2({{"3do\\hostile.3do", Corpus("model3do/huge_vertex_count")},
                        {"3do\\cube.3do", Corpus("model3do/cube")}});
    // The cube's data claims to go on for 2 GB past the end of the archive.
    test::PutInt32LE(modelInside, test::Gob2EntryPos(1) + test::kEntrySizeField, 0x7FFFFFFF);
    const std::vector<THostileArchiveCase> cases = {
        {"a directory claiming more entries than the archive holds",
         Corpus("gob/gob2_count_too_large"),
         {},
         "Warning: Damaged archive",
         ""},
        {"a directory lying outside the archive",
         Corpus("gob/gob1_dir_outside"),
         {},
         "Warning: Damaged archive",
         ""},
        {"a hostile model inside, beside a file running past the end",
         modelInside,
         {"[3do]", "hostile.3do"},
         "Warning: VERTICES 2147483647 is more than the rest of the file can hold",
         ""},
        // Entries far outside the file and a name filling its whole field: listed, and opened
        // as what there is: nothing, which is no model, so the one before stays.
        {"entries outside the archive",
         Corpus("gob/gob2_entries_outside"),
         {"[far]", "away"},
         "far\\away: not a 3DO model (no 3DO sections)",
         "hostile.3do"},
        {"not an archive at all", Corpus("gob/not_a_gob"), {}, "is not a GOB file", ""},
    };
    Show({QString::fromStdString(Samples("demo/3do/robot.3do"))});
    for (const THostileArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TTempDir caseDir;
        const std::string archive = caseDir.File("hostile.gob");
        WriteBinaryFile(archive, c.archive);
        log.lines.Clear();
        log.boxes.clear();
        dialogs.boxes.clear();
        dialogs.files.push_back({QString::fromStdString(archive)});
        test::TModalScript script;
        const bool opens = c.archive.rfind("GOB", 0) == 0;
        if (opens) {
            script.Then([&](QWidget*) {
                VisitEveryEntry(*getFileOpen, 8);
                if (c.open.empty()) {
                    getFileOpen->reject();
                    return;
                }
                for (const std::string& step : c.open) {
                    if (step.front() == '[') {
                        const auto items = getFileOpen->DirList->findItems(
                            QString::fromStdString(step), Qt::MatchExactly);
                        ASSERT_EQ(items.size(), 1);
                        getFileOpen->DirList->setCurrentItem(items[0]);
                    } else {
                        getFileOpen->EBFname->setText(QString::fromStdString(step));
                    }
                    QTest::mouseClick(getFileOpen->BNOpen, Qt::LeftButton);
                }
            });
        }
        form->BN3DO->click();
        EXPECT_EQ(script.StepsRun(), opens ? 1 : 0);
        EXPECT_TRUE(script.Done());
        // Still drawing (and the next case finds it still taking commands).
        form->Redraw();
        (void)LitPixels();
        EXPECT_TRUE(form->isVisible());
        EXPECT_NE(form->Renderer(), nullptr);
        if (opens && !c.open.empty()) {
            EXPECT_EQ(form->EB3DO->text().toStdString(),
                      c.shown.empty() ? c.open.back() : c.shown); // the model shown
        }
        EXPECT_FALSE(getFileOpen->isVisible());
        EXPECT_EQ(getFileOpen->Container(), nullptr);
        if (!c.expected.empty()) {
            std::string seen;
            EXPECT_TRUE(WarnedOrBoxed(log, dialogs, c.expected, seen))
                << "no warning or box with " << c.expected << "; seen:\n"
                << seen;
        }
    }
}

} // namespace
} // namespace spindrel::test
