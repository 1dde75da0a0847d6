/*
 * Tests FitAnimation, which reads a .key file and pairs its tracks with a model's nodes, giving
 * counts, unmatched names and problems that decide Full(); SortByFit, which orders results best
 * first; EncodeFit and DecodeFit; and AllKeysFor, which gathers key files for a model on disk and
 * in archives. Models are built in memory from node names alone and keys from generated text, so
 * each test controls which names meet.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check_fixtures.h"
#include "files/container_paths.h"
#include "files/game_files.h"
#include "inspect/fit.h"
#include "support/temp_dir.h"

namespace spindrel {
namespace {

using test::TTempDir;
using Names = std::vector<std::string>;

// A disk path in one spelling: Windows takes \ and / alike, and its paths mix them.
std::string Normal(const std::string& path) {
    // lexically_normal drops . segments and on Windows unifies separators, so paths from
    // AllKeysFor compare equal to ones built with File().
    return std::filesystem::path(path).lexically_normal().string();
}

// Nodes get a name only, with no mesh and no parent.
std::unique_ptr<T3DO> ModelOfNodes(const Names& names) {
    auto model = std::make_unique<T3DO>();
    for (const std::string& name : names) {
        T3DOHNode node;
        node.hnodename = name;
        node.mesh = -1;
        node.parent = -1;
        model->AddNode(node);
    }
    return model;
}

// header is pasted in as given, so a test picks its FRAMES and FPS lines; every track has ENTRIES
// 0.
std::string KeyOfTracks(const Names& tracks, const std::string& header) {
    std::string text = "SECTION: HEADER\n" + header + "SECTION: KEYFRAME\nNODES " +
                       std::to_string(tracks.size()) + "\n";
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        text += "NODE " + std::to_string(i) + "\nMESH NAME " + tracks[i] + "\nENTRIES 0\n";
    }
    return text;
}

TEST(Fit, TracksTakeTheModelsNodesByNameInTurn) {
    TTempDir dir;
    const auto model = ModelOfNodes({"ARM", "LEG", "ARM", "HEAD", ""});
    test::WriteBinaryFile(dir.File("a.key"),
                          KeyOfTracks({"arm", "Arm", "ARM", "TAIL"}, "FRAMES 10\nFPS 15\n"));
    const TFitResult fit = FitAnimation(*model, dir.File("a.key"));
    EXPECT_TRUE(fit.read);
    EXPECT_EQ(fit.tracks, 4);
    EXPECT_EQ(fit.matched, 2); // the two ARM nodes; the third ARM track finds none left
    // Case is ignored and each node is taken once in order: arm takes the first ARM, Arm the
    // second, ARM finds none left, TAIL none at all. The unnamed fifth node is listed by its
    // index, #4.
    EXPECT_EQ(fit.tracksWithoutNode, (Names{"ARM", "TAIL"}));
    EXPECT_EQ(fit.nodesNotDriven, (Names{"LEG", "HEAD", "#4"}));
    EXPECT_FALSE(fit.Full());
    EXPECT_TRUE(fit.problems.empty());
}

TEST(Fit, FramesAndRateDecideWhetherItPlays) {
    TTempDir dir;
    const auto model = ModelOfNodes({"ARM"});
    struct Case {
        const char* header;
        bool full;
        Names problems;
    };
    const Case cases[] = {
        {"FRAMES 10\nFPS 15\n", true, {}},
        {"FRAMES 10\nFPS 12.500\n", true, {"FPS 12.500 plays at 12 frames per second"}},
        {"FRAMES 0\nFPS 15\n", false, {"FRAMES is 0: no frame to show"}},
        {"FRAMES 10\nFPS 0\n", false, {"FPS is 0: it cannot be played at that rate"}},
    };
    // A fractional FPS still fits fully but notes the whole rate it plays at; FRAMES 0 or FPS 0
    // makes the fit not full.
    for (const Case& c : cases) {
        test::WriteBinaryFile(dir.File("a.key"), KeyOfTracks({"ARM"}, c.header));
        const TFitResult fit = FitAnimation(*model, dir.File("a.key"));
        EXPECT_EQ(fit.Full(), c.full) << c.header;
        EXPECT_EQ(fit.problems, c.problems) << c.header;
    }
    const TFitResult missing = FitAnimation(*model, dir.File("nothere.key"));
    EXPECT_FALSE(missing.read);
    ASSERT_EQ(missing.problems.size(), 1U);
    EXPECT_TRUE(missing.problems[0].starts_with("cannot be read: ")) << missing.problems[0];
}

TEST(Fit, AFileCutShortIsNoFullFit) {
    TTempDir dir;
    const auto model = ModelOfNodes({"ARM"});
    test::WriteBinaryFile(dir.File("a.key"),
                          "SECTION: HEADER\nFRAMES 5\nSECTION: KEYFRAME\nNODES 1\nNODE 0\n"
                          "MESH NAME arm\nENTRIES 99999999\n");
    const TFitResult fit = FitAnimation(*model, dir.File("a.key"));
    // The track named before reading stopped still matches, but the stop alone keeps the fit from
    // being full.
    EXPECT_EQ(fit.matched, 1);
    EXPECT_FALSE(fit.Full());
    ASSERT_EQ(fit.problems.size(), 1U);
    EXPECT_TRUE(fit.problems[0].starts_with("reading stopped: ENTRIES 99999999"));
}

TEST(Fit, BestFitFirst) {
    const auto result = [](const char* path, bool read, int tracks, int matched, int frames,
                           std::size_t undriven) {
        TFitResult r;
        r.path = path;
        r.read = read;
        r.tracks = tracks;
        r.matched = matched;
        r.frames = frames;
        r.fps = 15;
        r.nodesNotDriven.resize(undriven);
        return r;
    };
    std::vector<TFitResult> results = {
        result("unread", false, 0, 0, 0, 0),     result("half", true, 4, 2, 10, 0),
        result("unplayable", true, 2, 2, 0, 0),  result("full-few", true, 2, 2, 10, 5),
        result("full-many", true, 8, 8, 10, 0),  result("half-more", true, 8, 4, 10, 0),
        result("full-few-b", true, 2, 2, 10, 1), result("none", true, 0, 0, 10, 0),
    };
    // Expected: full fits by more matched tracks, then fewer undriven nodes (full-few-b with 1
    // before full-few with 5); then unplayable, fully matched at FRAMES 0; then partial fits by
    // matched count; then none; unread last.
    SortByFit(results);
    Names order;
    for (const TFitResult& r : results) {
        order.push_back(r.path);
    }
    EXPECT_EQ(order, (Names{"full-many", "full-few-b", "full-few", "unplayable", "half-more",
                            "half", "none", "unread"}));
}

TEST(Fit, TravelsAsBytesUnchanged) {
    TFitResult r;
    r.path = "a.gob>3do\\key\\x.key";
    r.read = true;
    r.tracks = 3;
    r.matched = 1;
    r.tracksWithoutNode = {"A", "B"};
    r.nodesNotDriven = {"C"};
    r.frames = 7;
    r.fps = 30;
    r.problems = {"p"};
    const TFitResult back = DecodeFit(EncodeFit(r));
    EXPECT_EQ(back.path, r.path);
    EXPECT_EQ(back.tracksWithoutNode, r.tracksWithoutNode);
    EXPECT_EQ(back.nodesNotDriven, r.nodesNotDriven);
    EXPECT_EQ(back.problems, r.problems);
    EXPECT_EQ(back.fps, 30);
    EXPECT_TRUE(back.Full() == r.Full());
}

TEST(Fit, AllKeysBesideTheModelInItsKeyFolderAndInTheArchives) {
    TTempDir dir;
    test::WriteCheckFixtures(dir.Path().string());
    ContainerCache.Clear();
    // JKGOB is pointed at broken.gob so its entries are searched, and restored at the end; the
    // cache is cleared because the archive was just written.
    const std::string jk = JKGOB;
    JKGOB = dir.File("broken.gob");
    test::WriteBinaryFile(dir.File("good/3do/beside.KEY"), "SECTION: HEADER\n");
    const Names keys = AllKeysFor(dir.File("good/3do/good.3do"));
    ASSERT_GE(keys.size(), 4U);
    // Order: the file beside the model, whose .KEY is upper case, then the key folder, then
    // archive entries; keys[3] is frames.key, the first .key written into the archive, not the
    // first by name.
    EXPECT_EQ(Normal(keys[0]), Normal(dir.File("good/3do/beside.KEY")));
    EXPECT_EQ(Normal(keys[1]), Normal(dir.File("good/3do/key/good.key")));
    EXPECT_EQ(Normal(keys[2]), Normal(dir.File("good/3do/key/other.key")));
    EXPECT_EQ(keys[3], dir.File("broken.gob") + ">3do\\key\\frames.key");
    EXPECT_EQ(keys.size(), 3U + 10U); // the archive's ten files named .key

    // A model inside an archive: its folder and key subfolder there.
    JKGOB.clear();
    const Names stored = AllKeysFor(dir.File("broken.gob") + ">3do\\twin.3do");
    EXPECT_EQ(stored.size(), 10U);
    JKGOB = jk;
    ContainerCache.Clear();
}

} // namespace
} // namespace spindrel
