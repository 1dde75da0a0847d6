// The settings and the "Options" dialog: the first-run rule, the editor's settings taking
// over the archive paths, OK refusing a path that names no file, and the list of extra
// search locations.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/settings.h"
#include "base/exceptions.h"
#include "fake_system_dialogs.h"
#include "files/game_files.h"
#include "modal_script.h"
#include "support/expect_message.h"
#include "support/temp_dir.h"

namespace spindrel {
namespace {

QString StoreFile(const char* application) {
    return QSettings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(application))
        .fileName();
}

void RemoveStore(const char* application) {
    QFile::remove(StoreFile(application));
}

void WriteStore(const char* application, const QString& name1, const QString& value1,
                const QString& name2, const QString& value2) {
    QSettings store(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(application));
    store.setValue(name1, value1);
    if (!name2.isEmpty()) {
        store.setValue(name2, value2);
    }
    store.sync();
}

QString ReadStoreValue(const char* application, const QString& name) {
    return QSettings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(application))
        .value(name)
        .toString();
}

// The contents of a store file, or none when it does not exist.
std::optional<QByteArray> SaveStore(const char* application) {
    QFile file(StoreFile(application));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

void RestoreStore(const char* application, const std::optional<QByteArray>& contents) {
    RemoveStore(application);
    if (contents) {
        QFile file(StoreFile(application));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*contents);
    }
}

// Every test starts with no settings at all; the settings and the stores as the other
// tests of the program left them are put back afterwards.
class OptionsTest : public ::testing::Test, protected test::TFakeDialogsFixture {
protected:
    void SetUp() override {
        RemoveStore(kSettingsApplication);
        RemoveStore(kEditorApplication);
        JKGOB.clear();
        MOTSGOB.clear();
        SearchPaths.clear();
        FirstRun = false;
    }
    void TearDown() override {
        RestoreStore(kSettingsApplication, ownStore_);
        RestoreStore(kEditorApplication, editorStore_);
        JKGOB = jkgob_;
        MOTSGOB = motsgob_;
        SearchPaths = searchPaths_;
        FirstRun = firstRun_;
    }

    // A file that exists, with a path in the temporary directory.
    std::string ExistingFile(const std::string& name) {
        test::WriteBinaryFile(dir.File(name), "GOB ");
        return dir.File(name);
    }

    test::TTempDir dir;
    test::TModalScript script;

private:
    const std::optional<QByteArray> ownStore_ = SaveStore(kSettingsApplication);
    const std::optional<QByteArray> editorStore_ = SaveStore(kEditorApplication);
    const std::string jkgob_ = JKGOB;
    const std::string motsgob_ = MOTSGOB;
    const std::vector<std::string> searchPaths_ = SearchPaths;
    const bool firstRun_ = FirstRun;
};

TEST_F(OptionsTest, FirstRunOpensTheDialogEmptyAndOkCreatesTheSettings) {
    ReadSettings();
    EXPECT_TRUE(FirstRun);
    EXPECT_EQ(JKGOB, "");
    EXPECT_EQ(MOTSGOB, "");

    QString shownJK = "unset";
    script.Then([&](QWidget* modal) {
        auto* options = qobject_cast<TOptions*>(modal);
        ASSERT_NE(options, nullptr);
        shownJK = options->EBJKGOB->text();
        QTest::mouseClick(options->BNOK, Qt::LeftButton);
    });
    TOptions options; // a first run shows the dialog while it is created
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(shownJK, "");
    EXPECT_FALSE(options.isVisible());

    // OK with empty boxes is accepted and creates the settings with two empty values.
    ASSERT_TRUE(QFile::exists(StoreFile(kSettingsApplication)));
    EXPECT_EQ(ReadStoreValue(kSettingsApplication, "JKGOB"), "");
    ReadSettings();
    EXPECT_FALSE(FirstRun);
}

TEST_F(OptionsTest, ClosingTheFirstRunDialogStoresNothingAndItComesAgain) {
    ReadSettings();
    ASSERT_TRUE(FirstRun);
    script.Then([](QWidget* modal) {
        auto* options = qobject_cast<TOptions*>(modal);
        ASSERT_NE(options, nullptr);
        options->EBJKGOB->setText("typed but not kept");
        options->close(); // the title bar
    });
    TOptions options;
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(JKGOB, "");
    EXPECT_FALSE(QFile::exists(StoreFile(kSettingsApplication)));
    ReadSettings();
    EXPECT_TRUE(FirstRun);
}

TEST_F(OptionsTest, SavedPathsAreReadAndNoDialogOpensAtStart) {
    WriteStore(kSettingsApplication, "JKGOB", "C:\\JK\\Resource\\res2.gob", "MOTSGOB",
               "D:\\mots.goo");
    ReadSettings();
    EXPECT_FALSE(FirstRun);
    EXPECT_EQ(JKGOB, "C:\\JK\\Resource\\res2.gob");
    EXPECT_EQ(MOTSGOB, "D:\\mots.goo");

    const TOptions options;
    EXPECT_EQ(script.StepsRun(), 0);
    EXPECT_FALSE(options.isVisible());
}

TEST_F(OptionsTest, TheEditorsDirectoriesOverrideTheProgramsOwnPaths) {
    WriteStore(kSettingsApplication, "JKGOB", "/own/res2.gob", "MOTSGOB", "/own/jkmres.goo");
    WriteStore(kEditorApplication, "JKDIR", "C:\\Games\\JK\\", "MOTSDIR", "C:\\Games\\MotS\\");
    ReadSettings();
    EXPECT_FALSE(FirstRun);
    EXPECT_EQ(JKGOB, "C:\\Games\\JK\\Resource\\res2.gob");
    EXPECT_EQ(MOTSGOB, "C:\\Games\\MotS\\Resource\\jkmres.goo");

    // A value the editor lacks gives the bare suffix.
    RemoveStore(kEditorApplication);
    WriteStore(kEditorApplication, "JKDIR", "C:\\Games\\JK\\", "", "");
    ReadSettings();
    EXPECT_EQ(MOTSGOB, "Resource\\jkmres.goo");
}

TEST_F(OptionsTest, FirstRunWithTheEditorInstalledOffersItsPaths) {
    // The editor's directory on this disk, written the Windows way: `\` separators.
    test::WriteBinaryFile(dir.File("jk/Resource/res2.gob"), "GOB ");
    const std::string jkDir = dir.File("jk") + "\\";
    WriteStore(kEditorApplication, "JKDIR", QString::fromStdString(jkDir), "", "");
    ReadSettings();
    ASSERT_TRUE(FirstRun);
    EXPECT_EQ(JKGOB, jkDir + "Resource\\res2.gob");

    QString shownJK;
    QString shownMOTS;
    script.Then([&](QWidget* modal) {
        auto* options = qobject_cast<TOptions*>(modal);
        ASSERT_NE(options, nullptr);
        shownJK = options->EBJKGOB->text();
        shownMOTS = options->EBMOTSGOB->text();
        options->EBMOTSGOB->clear();
        QTest::mouseClick(options->BNOK, Qt::LeftButton);
    });
    TOptions options;
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(shownJK.toStdString(), jkDir + "Resource\\res2.gob");
    EXPECT_EQ(shownMOTS, "Resource\\jkmres.goo");
    // The `\` path names the file on this disk, so OK accepted it.
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(ReadStoreValue(kSettingsApplication, "JKGOB").toStdString(),
              jkDir + "Resource\\res2.gob");
    EXPECT_EQ(MOTSGOB, "");
}

TEST_F(OptionsTest, OkRefusesAPathThatNamesNoFileMainArchiveFirst) {
    WriteStore(kSettingsApplication, "JKGOB", "", "MOTSGOB", "");
    ReadSettings();
    const std::string good = ExistingFile("res2.gob");
    const std::string missingJK = dir.File("nothere.gob");
    const std::string missingMOTS = dir.File("nothere.goo");

    TOptions options;
    bool stayedOpen = false;
    script.Then([&](QWidget*) {
        options.EBJKGOB->setText(QString::fromStdString(missingJK));
        options.EBMOTSGOB->setText(QString::fromStdString(missingMOTS));
        QTest::mouseClick(options.BNOK, Qt::LeftButton);
    });
    script.Then([&](QWidget*) {
        options.EBJKGOB->setText(QString::fromStdString(good));
        QTest::mouseClick(options.BNOK, Qt::LeftButton);
    });
    script.Then([&](QWidget*) {
        stayedOpen = options.isVisible();
        options.close(); // give up: nothing changes
    });
    EXPECT_FALSE(options.ShowOptions());
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(dialogs.boxes.size(), 2U);
    // Only the main archive's path is reported while it is wrong.
    EXPECT_EQ(dialogs.boxes[0].text.toStdString(), missingJK + " does no exist!");
    EXPECT_EQ(dialogs.boxes[1].text.toStdString(), missingMOTS + " does no exist!");
    EXPECT_EQ(JKGOB, "");
    EXPECT_EQ(ReadStoreValue(kSettingsApplication, "JKGOB"), "");

    // Corrected, OK takes both paths at once and saves them.
    script.Then([&](QWidget*) {
        options.EBJKGOB->setText(QString::fromStdString(good));
        options.EBMOTSGOB->clear();
        QTest::mouseClick(options.BNOK, Qt::LeftButton);
    });
    EXPECT_TRUE(options.ShowOptions());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(JKGOB, good);
    EXPECT_EQ(MOTSGOB, "");
    EXPECT_EQ(ReadStoreValue(kSettingsApplication, "JKGOB").toStdString(), good);
}

TEST_F(OptionsTest, AStoreThatCannotBeWrittenIsReportedAfterThePathsChanged) {
    WriteStore(kSettingsApplication, "JKGOB", "", "MOTSGOB", "");
    ReadSettings();
    TOptions options;
    // A folder where the settings file should be: nothing can be written there.
    RemoveStore(kSettingsApplication);
    ASSERT_TRUE(QDir().mkpath(StoreFile(kSettingsApplication)));
    const std::string good = ExistingFile("res2.gob");
    script.Then([&](QWidget*) {
        options.EBJKGOB->setText(QString::fromStdString(good));
        QTest::mouseClick(options.BNOK, Qt::LeftButton);
    });
    test::ExpectMessage<Exception>([&] { options.ShowOptions(); },
                                   "Failed to set data for 'JKGOB'");
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(JKGOB, good); // in use already, as the user confirmed it
    QDir(StoreFile(kSettingsApplication)).removeRecursively();
}

TEST_F(OptionsTest, TheBrowseButtonsPutTheChosenFileInTheirBox) {
    WriteStore(kSettingsApplication, "JKGOB", "", "MOTSGOB", "");
    ReadSettings();
    TOptions options;
    const std::string chosen = ExistingFile("jkmres.goo");
    dialogs.files.push_back({QString::fromStdString(chosen)});
    options.EBMOTSGOB->setText("old");
    QTest::mouseClick(options.BNMOTS, Qt::LeftButton);
    ASSERT_EQ(dialogs.asked.size(), 1U);
    EXPECT_EQ(dialogs.asked[0].filter, "GOO Files|*.goo");
    EXPECT_EQ(options.EBMOTSGOB->text().toStdString(), chosen);

    // Cancelled: the box keeps its text.
    options.EBJKGOB->setText("kept");
    QTest::mouseClick(options.BNJK, Qt::LeftButton);
    ASSERT_EQ(dialogs.asked.size(), 2U);
    EXPECT_EQ(dialogs.asked[1].filter, "GOB Files|*.gob");
    EXPECT_EQ(options.EBJKGOB->text(), "kept");
}

// The search list's buttons show their captions whole and stay under the list, at any font.
TEST_F(OptionsTest, TheSearchButtonsShowTheirCaptionsWhole) {
    const TOptions options;
    const QRect list = options.LBSearch->geometry();
    for (const QPushButton* button : {options.BNAddFolder, options.BNAddArchive,
                                      options.BNRemove, options.BNUp, options.BNDown}) {
        QString caption = button->text();
        caption.remove(QLatin1Char('&'));
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(caption) + 2 * margin)
            << caption.toStdString();
        EXPECT_GE(button->x(), list.left()) << caption.toStdString();
        EXPECT_LE(button->geometry().right(), list.right()) << caption.toStdString();
        EXPECT_GT(button->y(), list.bottom()) << caption.toStdString();
    }
}

QStringList ListItems(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) {
        items << list.item(i)->text();
    }
    return items;
}

// Folders and archives are added through the system dialog, ordered and removed; OK takes
// the list over and stores it beside the archive paths, and it is read back at the next
// start, whatever the editor's settings say. Closing the dialog keeps the old list.
TEST_F(OptionsTest, TheSearchListIsEditedStoredAndReadBack) {
    WriteStore(kSettingsApplication, "JKGOB", "", "MOTSGOB", "");
    ReadSettings();
    EXPECT_TRUE(SearchPaths.empty());
    const QString folder = QString::fromStdString(dir.File("mod"));
    const QString archive = QString::fromStdString(ExistingFile("mod.gob"));
    const QString other = QString::fromStdString(ExistingFile("other.goo"));
    dialogs.files = {{folder}, {archive}, {other}, {archive}, {}};

    TOptions options;
    EXPECT_FALSE(options.BNRemove->isEnabled());
    script.Then([&](QWidget*) {
        QTest::mouseClick(options.BNAddFolder, Qt::LeftButton);
        QTest::mouseClick(options.BNAddArchive, Qt::LeftButton);
        QTest::mouseClick(options.BNAddArchive, Qt::LeftButton);
        EXPECT_EQ(ListItems(*options.LBSearch), QStringList({folder, archive, other}));
        EXPECT_FALSE(options.BNDown->isEnabled()); // the one added last is selected
        QTest::mouseClick(options.BNUp, Qt::LeftButton);
        QTest::mouseClick(options.BNUp, Qt::LeftButton);
        EXPECT_FALSE(options.BNUp->isEnabled());
        QTest::mouseClick(options.BNUp, Qt::LeftButton); // at the top already
        EXPECT_EQ(ListItems(*options.LBSearch), QStringList({other, folder, archive}));
        // One already listed is selected, not added twice; a cancelled dialog adds nothing.
        QTest::mouseClick(options.BNAddArchive, Qt::LeftButton);
        EXPECT_EQ(options.LBSearch->currentRow(), 2);
        QTest::mouseClick(options.BNAddFolder, Qt::LeftButton);
        EXPECT_EQ(options.LBSearch->count(), 3);
        options.LBSearch->setCurrentRow(1);
        QTest::mouseClick(options.BNDown, Qt::LeftButton);
        EXPECT_EQ(ListItems(*options.LBSearch), QStringList({other, archive, folder}));
        options.LBSearch->setCurrentRow(0);
        QTest::mouseClick(options.BNRemove, Qt::LeftButton);
        QTest::mouseClick(options.BNOK, Qt::LeftButton);
    });
    EXPECT_TRUE(options.ShowOptions());
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(dialogs.asked.size(), 5U);
    EXPECT_TRUE(dialogs.asked[0].folder);
    EXPECT_FALSE(dialogs.asked[1].folder);
    EXPECT_EQ(dialogs.asked[1].filter, "GOB&GOO Files|*.gob;*.goo");
    const std::vector<std::string> expected = {archive.toStdString(), folder.toStdString()};
    EXPECT_EQ(SearchPaths, expected);

    SearchPaths.clear();
    WriteStore(kEditorApplication, "JKDIR", "C:\\Games\\JK\\", "", "");
    ReadSettings();
    EXPECT_EQ(SearchPaths, expected);
    EXPECT_EQ(JKGOB, "C:\\Games\\JK\\Resource\\res2.gob"); // the editor's rule as before

    // Shown again it lists them; closed by its title bar it changes nothing.
    script.Then([&](QWidget*) {
        EXPECT_EQ(ListItems(*options.LBSearch), QStringList({archive, folder}));
        options.LBSearch->setCurrentRow(0);
        QTest::mouseClick(options.BNRemove, Qt::LeftButton);
        options.close();
    });
    EXPECT_FALSE(options.ShowOptions());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(SearchPaths, expected);

    // A store holding one entry, or none, reads back as that.
    WriteStore(kSettingsApplication, kSearchPathsValue, "/one/mod", "", "");
    ReadSettings();
    EXPECT_EQ(SearchPaths, std::vector<std::string>{"/one/mod"});
    WriteStore(kSettingsApplication, kSearchPathsValue, "", "", "");
    ReadSettings();
    EXPECT_TRUE(SearchPaths.empty());
}

} // namespace
} // namespace spindrel
