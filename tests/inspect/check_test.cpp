// The checks of `spindrel-tool check`, run in this process: one code per broken file, the
// same codes with their stored paths from an archive, archives and paths as a whole, and a
// clean bill for good files.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check_fixtures.h"
#include "files/container_paths.h"
#include "files/game_files.h"
#include "support/temp_dir.h"
#include "inspect/check_file.h"
#include "inspect/check_plan.h"

namespace spindrel {
namespace {

using test::BrokenFiles;
using test::TBrokenFile;
using test::TTempDir;

// The fixtures written once for every test here, with clean lookup settings.
class CheckTest : public ::testing::Test {
protected:
    // Each test starts with no project dir, archive dir, search paths or game GOBs and an empty
    // container cache, so lookups see only the fixtures, which are written afresh into this test's
    // own temp dir.
    void SetUp() override {
        ProjectDir.clear();
        ModelArchiveDir.clear();
        SearchPaths.clear();
        JKGOB.clear();
        MOTSGOB.clear();
        ContainerCache.Clear();
        test::WriteCheckFixtures(dir_.Path().string());
    }
    void TearDown() override {
        // Clearing again after the test keeps containers cached from these fixtures out of later
        // tests.
        ContainerCache.Clear();
        ProjectDir.clear();
    }

    // relative is appended straight onto Dir() with no separator added, the same way expected
    // paths are built in the case-clash test, so they compare equal to reported ones.
    std::string At(const std::string& relative) const { return dir_.Dir() + relative; }

    TTempDir dir_;
};

// Path -> the codes found there, for everything a plan and its checks report.
std::map<std::string, std::set<std::string>> CodesByPath(const std::vector<std::string>& paths,
                                                         std::string* lines = nullptr) {
    // Findings the plan already carries are merged with those CheckItem gives for items marked
    // check; each is filed under its own path, so archive entries appear as archive>stored name.
    std::map<std::string, std::set<std::string>> codes;
    for (const TCheckItem& item : PlanCheck(paths)) {
        std::vector<TFinding> found = item.known;
        if (item.check) {
            const std::vector<TFinding> checked = CheckItem(item);
            found.insert(found.end(), checked.begin(), checked.end());
        }
        for (const TFinding& finding : found) {
            codes[finding.path].insert(finding.code);
            // lines gathers the printed form of every finding so a failing expectation can show
            // them all.
            if (lines != nullptr) {
                *lines += FindingLine(finding) + "\n";
            }
        }
    }
    return codes;
}

std::string Stored(std::string path) {
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return path;
}

TEST_F(CheckTest, EachBrokenFileGivesItsOneCode) {
    // covered is a set: read-stopped and name-too-long come from two files each and count once.
    std::set<std::string> covered;
    for (const TBrokenFile& file : BrokenFiles()) {
        const std::string path = At("broken/" + file.path);
        std::string lines;
        // The item is built by hand, its kind taken from KindOfName, instead of through PlanCheck,
        // so each file is checked alone.
        const TCheckItem item{path, KindOfName(path), true, {}, {}};
        std::set<std::string> codes;
        for (const TFinding& finding : CheckItem(item)) {
            codes.insert(finding.code);
            lines += FindingLine(finding) + "\n";
            // Every finding must name the file itself, not another path.
            EXPECT_EQ(finding.path, path);
        }
        // Exactly one distinct code is allowed: a finding of a second code fails, repeats of the
        // same code do not.
        EXPECT_EQ(codes, std::set<std::string>{file.code}) << lines;
        covered.insert(file.code);
    }
    // Every code that a single file can give has its broken file.
    const std::set<std::string> fileCodes = {"read-stopped",
                                             "corner-vertex-range",
                                             "corner-texture-range",
                                             "face-material-range",
                                             "face-corners",
                                             "node-mesh-range",
                                             "node-parent-range",
                                             "node-parent-loop",
                                             "node-name-duplicate",
                                             "mesh-unused",
                                             "material-missing",
                                             "model-empty",
                                             "not-a-model",
                                             "not-an-animation",
                                             "frames-invalid",
                                             "fps-invalid",
                                             "fps-fraction",
                                             "key-empty",
                                             "track-unnamed",
                                             "track-name-duplicate",
                                             "entry-frame-range",
                                             "entry-order",
                                             "mat-unreadable",
                                             "mat-empty",
                                             "mat-size",
                                             "cmp-size",
                                             "name-too-long"};
    EXPECT_EQ(covered, fileCodes);
}

TEST_F(CheckTest, GoodFilesAreClean) {
    std::string lines;
    // A folder given to the plan stands for the files found under it.
    const auto codes = CodesByPath({At("good")}, &lines);
    EXPECT_TRUE(codes.empty()) << lines;
    std::size_t checked = 0;
    for (const TCheckItem& item : PlanCheck({At("good")})) {
        checked += item.check ? 1 : 0;
    }
    EXPECT_EQ(checked, 6U); // two textures, the model, two animations, the palette
}

TEST_F(CheckTest, AnArchiveGivesEveryCodeAtItsStoredPath) {
    const std::string archive = At("broken.gob");
    std::string lines;
    // codes is shrunk as each expected path is matched, so whatever remains at the end was not
    // expected.
    auto codes = CodesByPath({archive}, &lines);
    for (const TBrokenFile& file : BrokenFiles()) {
        // Entry paths are the archive path, then >, then the stored name with \.
        const std::string path = archive + ">" + Stored(file.path);
        // A GOB 2.0 archive keeps long names: the older layout's 8.3 rule has nothing to say.
        const std::set<std::string> expected = file.code == "name-too-long"
                                                   ? std::set<std::string>{}
                                                   : std::set<std::string>{file.code};
        EXPECT_EQ(codes[path], expected) << path << "\n" << lines;
        codes.erase(path);
    }
    // Of the twins only the second spelling carries the clash; both hold the good model, so no
    // other code appears.
    EXPECT_EQ(codes[archive + ">3DO\\TWIN.3DO"], std::set<std::string>{"name-case-clash"});
    // Only the entry whose size was raised by 1000 is reported as lying outside.
    EXPECT_EQ(codes[archive + ">3do\\outside.3do"], std::set<std::string>{"entry-outside"});
    codes.erase(archive + ">3DO\\TWIN.3DO");
    codes.erase(archive + ">3do\\outside.3do");
    // Nothing else: the first of the twins, and the materials, are clean.
    EXPECT_TRUE(codes.empty()) << lines;
}

TEST_F(CheckTest, ArchivesThatCannotBeReadAsAWhole) {
    // Each archive fails as a whole with one code at its own path, and no entry inside it is
    // reported.
    const auto codes = CodesByPath({At("notgob.gob"), At("damaged.gob")});
    EXPECT_EQ(codes.at(At("notgob.gob")), std::set<std::string>{"archive-unreadable"});
    EXPECT_EQ(codes.at(At("damaged.gob")), std::set<std::string>{"archive-damaged"});
    EXPECT_EQ(codes.size(), 2U);
}

TEST_F(CheckTest, PathsThatAreMissingOrOfNoKnownKind) {
    const auto codes =
        CodesByPath({At("nothere.3do"), At("readme.txt"), At("broken.gob") + ">3do\\nothere.3do",
                     At("broken.gob") + ">3do/twin.3do"});
    // A disk path that does not exist is missing, a .txt is of no known kind, and an absent name
    // inside a readable archive is unreadable.
    EXPECT_EQ(codes.at(At("nothere.3do")), std::set<std::string>{"missing"});
    EXPECT_EQ(codes.at(At("readme.txt")), std::set<std::string>{"kind-unknown"});
    EXPECT_EQ(codes.at(At("broken.gob") + ">3do\\nothere.3do"),
              std::set<std::string>{"unreadable"});
    EXPECT_EQ(codes.size(), 3U); // "/" inside the archive stands for "\": good.3do is clean
}

TEST_F(CheckTest, NamesOfAFolderThatDifferOnlyInCase) {
#ifdef _WIN32
    GTEST_SKIP() << "not for Windows: names that differ only in case cannot live side by side "
                    "on its file systems";
#endif
    // A separate temp dir holds only the two key files, so no other finding mixes in.
    TTempDir folder;
    test::WriteBinaryFile(folder.File("3do/key/a.key"), "SECTION: HEADER\nFRAMES 1\n");
    test::WriteBinaryFile(folder.File("3do/key/A.KEY"), "SECTION: HEADER\nFRAMES 1\n");
    auto codes = CodesByPath({folder.Dir()});
    // Either spelling sorts first; the other one is the clash. Both are empty animations.
    const std::string lower = folder.Dir() + "3do/key/a.key";
    const std::string upper = folder.Dir() + "3do/key/A.KEY";
    // The clash is expected on a.key, which follows A.KEY in byte order since 'A' precedes 'a';
    // A.KEY keeps only its own key-empty.
    EXPECT_EQ(codes[upper], (std::set<std::string>{"key-empty"}));
    EXPECT_EQ(codes[lower], (std::set<std::string>{"key-empty", "name-case-clash"}));
}

} // namespace
} // namespace spindrel
