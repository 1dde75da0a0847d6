#pragma once
// The main window under test: shown on the virtual screen with the real OpenGL host, the
// archive dialog it opens files with, fake system dialogs and a recording message log.

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/file_dialogs.h"
#include "app/settings.h"
#include "app/spindrel_form.h"
#include "base/log.h"
#include "fake_system_dialogs.h"
#include "app/viewer_look.h"
#include "files/game_files.h"
#include "model/model3do.h"
#include "support/temp_dir.h"

namespace spindrel::test {

// The demo content of the repository.
inline std::string Samples(const std::string& name) {
    return SPINDREL_SAMPLES_DIR + name;
}

// A KEY file with one track that turns the node "pelvis" by `dyaw` degrees a frame.
// `frames` < 0 leaves the FRAMES line out.
std::string KeyText(int frames, int fps, double dyaw = 10.0);

// The placed x, y, z of every vertex of the model, mesh after mesh.
std::vector<double> PlacedVertices(const T3DO& model);

// Waits (processing events) until `done` holds or `ms` pass; returns whether it holds.
bool WaitFor(const std::function<bool()>& done, int ms = 5000);

class MainWindowTest : public ::testing::Test, protected TFakeDialogsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window with `arguments` (the command line after the program's
    // name), shows it and waits until it has started (FormShow ran).
    TSpindrelForm& Show(const QStringList& arguments = {});
    // The number of pixels of the drawing area's current picture that are not black.
    int LitPixels();

    TRecordingSink log;
    TScopedMessageSink logGuard{log};
    TTempDir dir;
    std::unique_ptr<TGetFileOpen> getFileOpen;
    std::unique_ptr<TSpindrelForm> form;

private:
    TSpindrelForm::TRendererFactory savedFactory_;
};

// A main window test that starts and ends with the plain look in the settings, which outlive
// a window.
class PlainLookTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SaveViewerLook({});
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        SaveViewerLook({});
    }
};

} // namespace spindrel::test
