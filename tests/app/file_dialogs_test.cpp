// The open-inside-container dialog: the system dialog first; an archive chosen there is
// browsed one directory at a time, and the result is the container path built from the
// directories walked into and the name as typed.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <string>

#include "app/file_dialogs.h"
#include "base/exceptions.h"
#include "base/log.h"
#include "fake_system_dialogs.h"
#include "files/container_paths.h"
#include "modal_script.h"
#include "support/expect_message.h"
#include "support/gob_writer.h"
#include "support/temp_dir.h"

namespace spindrel {
namespace {

// Description and pattern list alternate, separated by "|"; with this single pair, filter index 0
// is the only type there is.
const std::string kModelFilter = "3DO&GOB Files|*.3do;*.gob;*.goo";

class GetFileOpenTest : public ::testing::Test, protected test::TFakeDialogsFixture {
protected:
    GetFileOpenTest() {
        // Listed in archive order, zz.3do comes before cube.3do at the root and 3do\mat precedes
        // 3do\key; ki.3do holds five bytes and readme.txt and ki.mat match no model pattern, which
        // the listings below rely on.
        test::WriteBinaryFile(dir.File("res2.gob"), test::MakeGOB2({{"zz.3do", "Z"},
                                                                    {"cube.3do", "CUBE"},
                                                                    {"3do\\ki.3do", "12345"},
                                                                    {"3do\\ki.mat", "M"},
                                                                    {"3do\\mat\\m.mat", "MM"},
                                                                    {"3do\\mat\\deep.3do", "D"},
                                                                    {"3do\\key\\walk.key", "K"},
                                                                    {"readme.txt", "R"}}));
        archive = dir.File("res2.gob");
        test::WriteBinaryFile(dir.File("plain.3do"), "3DO");
        // The fixture's constructor body runs after every member is built, so form already exists
        // here.
        form.SetFilter(kModelFilter);
    }

    // Answers the system dialog once with `path` (and `filter`, -1: as asked).
    void Choose(const std::string& path, int filter = -1) {
        // The answer joins the fake's queue; a second system dialog with nothing queued is
        // cancelled.
        dialogs.files.push_back({QString::fromStdString(path), filter});
    }

    QStringList Entries() const {
        QStringList texts;
        for (int i = 0; i < form.DirList->count(); ++i) {
            texts << form.DirList->item(i)->text();
        }
        return texts;
    }

    // Clicks the entry with text `text`, as the user would.
    void ClickEntry(const QString& text) {
        // An ASSERT in a void helper ends only the helper, so a missing entry fails the test but
        // lets the script step go on.
        const auto items = form.DirList->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        const QRect r = form.DirList->visualItemRect(items[0]);
        QTest::mouseClick(form.DirList->viewport(), Qt::LeftButton, {}, r.center());
    }
    void DoubleClickEntry(const QString& text) {
        const auto items = form.DirList->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        const QRect r = form.DirList->visualItemRect(items[0]);
        // This first press selects the entry, so the double click acts on the entry that is
        // current.
        QTest::mouseClick(form.DirList->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(form.DirList->viewport(), Qt::LeftButton, {}, r.center());
    }
    void TypeName(const QString& name) {
        form.EBFname->clear();
        QTest::keyClicks(form.EBFname, name);
    }
    void Open() { QTest::mouseClick(form.BNOpen, Qt::LeftButton); }
    // Empty unless the current item is also selected, so an entry left current but unselected
    // after typing counts as no selection.
    QString Selected() const {
        const QListWidgetItem* item = form.DirList->currentItem();
        return item != nullptr && item->isSelected() ? item->text() : QString();
    }

    test::TTempDir dir;
    std::string archive;
    // While this sink is installed, the container window's refusals arrive here as boxes rather
    // than through the fake dialogs.
    TRecordingSink log;
    TScopedMessageSink logInstalled{log};
    TGetFileOpen form;
    // Steps queued with Then run in order, one each time a modal window opens, and are given that
    // window; StepsRun and Done count what ran.
    test::TModalScript script;
};

TEST_F(GetFileOpenTest, APlainFileIsTheResultWithoutTheArchiveWindow) {
    Choose(dir.File("plain.3do"));
    EXPECT_TRUE(form.Execute());
    EXPECT_EQ(form.FileName, dir.File("plain.3do"));
    // A plain file never opens the archive window, so no script step runs.
    EXPECT_EQ(script.StepsRun(), 0);
    ASSERT_EQ(dialogs.asked.size(), 1U);
    EXPECT_EQ(dialogs.asked[0].filter.toStdString(), kModelFilter);
    EXPECT_EQ(dialogs.asked[0].title, "Open File");
}

TEST_F(GetFileOpenTest, AFileInASubdirectoryGivesArchiveDirectoryAndName) {
    Choose(archive);
    script.Then([&](QWidget* modal) {
        EXPECT_EQ(modal, &form);
        EXPECT_EQ(form.windowTitle().toStdString(), "Files inside " + archive);
        EXPECT_EQ(form.LBContainer->text().toStdString(), archive);
        // The first listing is sorted: directories, then files by name.
        EXPECT_EQ(Entries(), (QStringList{"[3do]", "cube.3do", "zz.3do"}));
        ClickEntry("[3do]");
        EXPECT_EQ(form.LBFileSize->text(), "Directory");
        Open();
        // Any later listing is in the archive's order.
        EXPECT_EQ(Entries(), (QStringList{"[mat]", "[key]", "ki.3do"}));
        ClickEntry("ki.3do");
        EXPECT_EQ(form.EBFname->text(), "ki.3do");
        // The size shown is the entry's byte count: "12345" is 5 bytes.
        EXPECT_EQ(form.LBFileSize->text(), "5");
        Open();
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_TRUE(script.Done());
    // The result is the archive path, ">", the directories walked into joined by "\", then the
    // name.
    EXPECT_EQ(form.FileName, archive + ">3do\\ki.3do");
    EXPECT_EQ(form.Container(), nullptr); // the archive is closed again
    EXPECT_TRUE(log.boxes.empty());
}

TEST_F(GetFileOpenTest, AFileAtTheRootHasNothingBetweenSeparatorAndName) {
    Choose(archive);
    script.Then([&](QWidget*) { DoubleClickEntry("cube.3do"); });
    EXPECT_TRUE(form.Execute());
    EXPECT_TRUE(script.Done());
    // At the root no directory and no "\" come between ">" and the name.
    EXPECT_EQ(form.FileName, archive + ">cube.3do");
}

TEST_F(GetFileOpenTest, ANameTypedInAnotherCaseIsFoundAndKeptAsTyped) {
    Choose(archive);
    script.Then([&](QWidget*) {
        DoubleClickEntry("[3do]");
        TypeName("KI.3DO");
        // The typed name selects its entry regardless of case, but the result below keeps the
        // letters as typed.
        EXPECT_EQ(Selected(), "ki.3do");
        Open();
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(form.FileName, archive + ">3do\\KI.3DO");
}

TEST_F(GetFileOpenTest, TheKeyboardAloneWalksTheArchive) {
    Choose(archive);
    script.Then([&](QWidget*) {
        EXPECT_EQ(form.focusWidget(), form.DirList);
        // The list starts with focus and no current entry, so one Down lands on the first entry.
        QTest::keyClick(form.DirList, Qt::Key_Down); // the first entry: [3do]
        EXPECT_EQ(form.LBFileSize->text(), "Directory");
        // Return on a directory entry walks into it; on a file entry it opens the file.
        QTest::keyClick(form.DirList, Qt::Key_Return);
        EXPECT_EQ(form.Subdir(), "3do");
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(form.DirList, Qt::Key_Down); // [mat], [key], ki.3do
        }
        EXPECT_EQ(form.EBFname->text(), "ki.3do");
        QTest::keyClick(form.DirList, Qt::Key_Return);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(form.FileName, archive + ">3do\\ki.3do");
}

TEST_F(GetFileOpenTest, AMissingNameIsRefusedAndCancelReturnsToTheSystemDialog) {
    form.FileName = "earlier result";
    Choose(archive);
    bool stayedOpen = false;
    script.Then([&](QWidget*) {
        ClickEntry("cube.3do");  // a file entry is selected ...
        TypeName("nothere.3do"); // ... and the name box names no file
        Open();
        // Taken inside the step, after the refused Open: the window must still be showing.
        stayedOpen = form.isVisible();
        QTest::mouseClick(form.BNCancel, Qt::LeftButton);
    });
    // Cancelling the archive window brings the system dialog back; cancelling that ends.
    EXPECT_FALSE(form.Execute());
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(log.boxes.size(), 1U);
    EXPECT_EQ(log.boxes[0].text, "The file nothere.3do is not in the container");
    EXPECT_EQ(log.boxes[0].caption, "Error");
    EXPECT_EQ(log.boxes[0].flags, 0);
    // One request for the first choice and one after the archive window was cancelled; the second
    // found nothing queued and was cancelled.
    EXPECT_EQ(dialogs.asked.size(), 2U);
    // A cancelled choice leaves the earlier result untouched.
    EXPECT_EQ(form.FileName, "earlier result");
    EXPECT_EQ(form.Container(), nullptr);
}

TEST_F(GetFileOpenTest, BackspaceDoesNothingAtTheRootAndGoesUpOneLevelBelow) {
    Choose(archive);
    script.Then([&](QWidget*) {
        QTest::keyClick(form.DirList, Qt::Key_Backspace);
        EXPECT_EQ(form.Subdir(), "");
        // The first, sorted listing is still shown; a refill would have put zz.3do before
        // cube.3do.
        EXPECT_EQ(Entries(), (QStringList{"[3do]", "cube.3do", "zz.3do"})); // not even refilled

        DoubleClickEntry("[3do]");
        DoubleClickEntry("[mat]");
        EXPECT_EQ(form.Subdir(), "3do\\mat");
        EXPECT_EQ(Entries(), (QStringList{"deep.3do"}));

        // Backspace in the name box goes up and still deletes a character.
        form.EBFname->setText("deep.3dox");
        form.EBFname->setFocus();
        // From "deep.3dox" the key both deletes the last character, giving "deep.3do", and moves
        // up from 3do\mat to 3do.
        QTest::keyClick(form.EBFname, Qt::Key_Backspace);
        EXPECT_EQ(form.Subdir(), "3do");
        EXPECT_EQ(Entries(), (QStringList{"[mat]", "[key]", "ki.3do"}));
        EXPECT_EQ(form.EBFname->text(), "deep.3do");

        QTest::mouseClick(form.BNDirUp, Qt::LeftButton);
        EXPECT_EQ(form.Subdir(), "");
        // Coming back to the root refills in archive order, unlike the sorted first listing above.
        EXPECT_EQ(Entries(), (QStringList{"[3do]", "zz.3do", "cube.3do"}));
        form.reject();
    });
    EXPECT_FALSE(form.Execute());
    EXPECT_TRUE(script.Done());
}

TEST_F(GetFileOpenTest, TheFileTypeChosenInTheSystemDialogFiltersTheArchive) {
    form.SetFilter("3DO Files|*.3do|KEY Files|*.key;*.txt");
    // Index 1 is the second pair, KEY Files, which the archive window then starts with.
    Choose(archive, 1);
    script.Then([&](QWidget*) {
        EXPECT_EQ(form.CBFilter->currentText(), "KEY Files");
        // Directories are listed whatever the filter; at the root only readme.txt matches
        // *.key;*.txt, since walk.key lies under 3do\key.
        EXPECT_EQ(Entries(), (QStringList{"[3do]", "readme.txt"}));
        form.CBFilter->setCurrentIndex(0);
        EXPECT_EQ(Entries(), (QStringList{"[3do]", "zz.3do", "cube.3do"}));
        form.reject();
    });
    EXPECT_FALSE(form.Execute());
    EXPECT_TRUE(script.Done());
    // The request first sent to the system dialog already had index 0, set by SetFilter.
    EXPECT_EQ(dialogs.asked.at(0).filterIndex, 0); // SetFilter preselects the first
}

TEST_F(GetFileOpenTest, OpenWithNoEntrySelectedChecksTheTypedName) {
    form.SetFilter("KEY Files|*.key");
    Choose(archive);
    script.Then([&](QWidget*) {
        // The filter hides cube.3do, so typing its name selects nothing.
        TypeName("nope.3do");
        // The typed name is checked against the archive itself, not the filtered list: nope.3do is
        // refused with a box, while CUBE.3do below is accepted though hidden.
        Open();
        TypeName("CUBE.3do");
        EXPECT_EQ(Selected(), "");
        Open();
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(log.boxes.size(), 1U);
    EXPECT_EQ(log.boxes[0].text, "The file nope.3do is not in the container");
    EXPECT_EQ(form.FileName, archive + ">CUBE.3do");
}

TEST_F(GetFileOpenTest, TheArchiveWindowAloneSkipsTheSystemDialog) {
    form.FileName = "earlier result";
    script.Then([&](QWidget*) { form.reject(); });
    // Called twice, each with its own step; the cancelled call returns false without calling the
    // system dialog.
    EXPECT_FALSE(form.ExecuteContainer(archive)); // cancelled: no system dialog follows
    script.Then([&](QWidget*) { DoubleClickEntry("zz.3do"); });
    EXPECT_TRUE(form.ExecuteContainer(archive));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(form.FileName, archive + ">zz.3do");
    EXPECT_EQ(form.Container(), nullptr);
}

TEST_F(GetFileOpenTest, AnArchiveThatCannotBeReadEndsTheChoiceWithItsError) {
    test::WriteBinaryFile(dir.File("broken.gob"), "this is no archive");
    Choose(dir.File("broken.gob"));
    // The read error escapes Execute as the program's exception before the archive window could
    // open, so no step runs and nothing is left open.
    test::ExpectMessage<Exception>([&] { form.Execute(); },
                                   dir.File("broken.gob") + " is not a GOB file");
    EXPECT_EQ(script.StepsRun(), 0);
    EXPECT_EQ(form.Container(), nullptr);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace spindrel
