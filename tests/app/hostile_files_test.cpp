// Hostile files in the real window: a model, an animation, textures, a palette and an
// archive taken from the fuzz targets' corpus (counts far beyond the file, images bigger
// than the file, tables cut short, directories pointing outside the archive). The window
// must go on drawing, with warnings in the message log or an error box, never a crash or a
// hang (a hang shows as the test's time limit).

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <string>
#include <vector>

#include "main_window_fixture.h"

namespace spindrel {
namespace {

using test::ReadBinaryFile;
using test::Samples;
using test::WriteBinaryFile;

using HostileFiles = test::MainWindowTest;

std::string Corpus(const std::string& name) {
    return ReadBinaryFile(Samples("../fuzz/corpus/" + name));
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
            bool found = false;
            for (const std::string& line : log.lines.Lines()) {
                found = found || line.rfind(c.expected, 0) == 0;
            }
            for (const auto& box : dialogs.boxes) {
                found = found || box.text.toStdString().find(c.expected) != std::string::npos;
            }
            for (const auto& box : log.boxes) {
                found = found || box.text.find(c.expected) != std::string::npos;
            }
            std::string seen;
            for (const auto& box : dialogs.boxes) {
                seen += "box: " + box.text.toStdString() + "\n";
            }
            for (const std::string& line : log.lines.Lines()) {
                seen += line + "\n";
            }
            EXPECT_TRUE(found) << "no warning or box with " << c.expected << "; seen:\n" << seen;
        }
        form.reset();
    }
}

} // namespace
} // namespace spindrel
