// The real save dialog: a name typed without an extension takes the chosen type's, since
// the commands behind it pick the format by the extension.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include "app/system_dialogs.h"
#include "modal_script.h"
#include "support/temp_dir.h"

#include <string>

namespace spindrel {
namespace {

TEST(SaveDialog, ABareNameTakesTheExtensionOfTheChosenType) {
    // Clearing the installed dialogs lets SystemDialogs() below show the real file dialog. The
    // guard puts the old ones back even when an assertion leaves the test early.
    TSystemDialogs* const installed = SetSystemDialogs(nullptr);
    const auto restore = qScopeGuard([installed] { SetSystemDialogs(installed); });
    struct Case {
        const char* filter;
        int type;
        const char* typed;
        const char* chosen;
    };
    // Filters are name|pattern pairs. The fourth case's pattern is a bare *, so the name stays as
    // typed. The last case shows that a typed extension is kept even when it is not the filter's.
    const Case cases[] = {
        {"PNG pictures|*.png", 0, "shot", "shot.png"},
        {"Binary glTF|*.glb|glTF with embedded data|*.gltf", 0, "robot", "robot.glb"},
        {"Binary glTF|*.glb|glTF with embedded data|*.gltf", 1, "robot", "robot.gltf"},
        {"Animated GIF|*.gif|PNG pictures in a folder|*", 1, "frames", "frames"},
        {"PNG pictures|*.png", 0, "shot.jpeg", "shot.jpeg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + std::string(" as type ") + std::to_string(c.type));
        // Each case gets a fresh empty folder. The dialog opens there because the request's file
        // name is that folder.
        const test::TTempDir dir;
        TOpenFileRequest request;
        request.filter = QString::fromLatin1(c.filter);
        request.fileName = QString::fromStdString(dir.Dir());
        test::TModalScript script;
        script.Then([&c](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // Chosen as the user does, through the type box.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            types->setCurrentIndex(c.type);
            // setCurrentIndex emits neither activated signal, since only user interaction does.
            // Both are emitted by hand so the dialog reacts as it would to a click.
            Q_EMIT types->activated(c.type);
            Q_EMIT types->textActivated(types->currentText());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromLatin1(c.typed));
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
        });
        ASSERT_TRUE(SystemDialogs().SaveFile(nullptr, request));
        EXPECT_TRUE(script.Done());
        // The answer is the full path in the folder, with the chosen type's extension added. The
        // chosen type is returned as filterIndex.
        EXPECT_EQ(request.fileName.toStdString(), dir.File(c.chosen));
        EXPECT_EQ(request.filterIndex, c.type);
    }
}

} // namespace
} // namespace spindrel
