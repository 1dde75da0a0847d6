/*
 * Implements the fixture's shared helpers and its setup, teardown and show steps. SetUp clears the
 * global settings state the window reads. TearDown destroys the window before restoring the
 * renderer factory a test may have replaced. Show builds the window and waits until it is exposed
 * and started.
 */
#include "main_window_fixture.h"

#include <QColor>
#include <QImage>
#include <QTimer>

#include "app/paint_box.h"
#include "texture/palette.h"

namespace spindrel::test {

std::string KeyText(int frames, int fps, double dyaw) {
    std::string text = "SECTION: HEADER\nFLAGS 0\nTYPE 0\n";
    // KeyText(-1, 15) leaves the FRAMES line out.
    if (frames >= 0) {
        text += "FRAMES " + std::to_string(frames) + "\n";
    }
    text += "FPS " + std::to_string(fps) + "\nJOINTS 1\n\n";
    text += "SECTION: KEYFRAME NODES\nNODES 1\nNODE 0\nMESH NAME pelvis\nENTRIES 1\n";
    // std::to_string writes 10.0 as 10.000000.
    text += "0: 0 0x0003 0 0 0 0 0 0\n   0 0 0 0 " + std::to_string(dyaw) + " 0\n";
    return text;
}

std::vector<double> PlacedVertices(const T3DO& model) {
    // Two meshes of 3 and 1 vertices give 12 values.
    std::vector<double> result;
    for (int m = 0; m < model.Meshes().Count(); ++m) {
        const TVertices& vertices = model.Meshes().GetItem(m)->GetVXs();
        for (int v = 0; v < vertices.Count(); ++v) {
            result.push_back(vertices.GetItem(v)->px);
            result.push_back(vertices.GetItem(v)->py);
            result.push_back(vertices.GetItem(v)->pz);
        }
    }
    return result;
}

bool WaitFor(const std::function<bool()>& done, int ms) {
    return QTest::qWaitFor(done, ms);
}

void MainWindowTest::SetUp() {
    FirstRun = false;
    ProjectDir.clear();
    JKGOB.clear();
    MOTSGOB.clear();
    CurrentPalette = DefaultPalette;
    savedFactory_ = TSpindrelForm::RendererFactory();
    getFileOpen = std::make_unique<TGetFileOpen>();
}

void MainWindowTest::TearDown() {
    // The window goes first, before the dialog helper and the factory it was built with are reset.
    form.reset();
    getFileOpen.reset();
    TSpindrelForm::RendererFactory() = savedFactory_;
    ProjectDir.clear();
}

TSpindrelForm& MainWindowTest::Show(const QStringList& arguments) {
    form = std::make_unique<TSpindrelForm>(arguments);
    form->show();
    // EXPECT, not ASSERT, so the window is still returned when a wait fails.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(WaitFor([this] { return form->Started(); }));
    return *form;
}

int MainWindowTest::LitPixels() {
    const QImage picture = form->Pbox->grabFramebuffer();
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Alpha is masked off, so opaque black, 0xFF000000, counts as unlit.
            if ((picture.pixel(x, y) & 0xFFFFFFU) != 0) {
                ++lit;
            }
        }
    }
    return lit;
}

} // namespace spindrel::test
