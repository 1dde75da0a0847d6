// Reading a file again only once its writer is done: a table of check sequences.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/settled_change.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace spindrel {
namespace {

using test::TTempDir;

// What happens between two checks, and what the check after it must say. Every write gives
// the file another length, so the change shows whatever the clock's resolution.
struct TStep {
    const char* action; // "", "write a", "write b", "remove a"
    bool settled;
};

struct TSettleCase {
    const char* what;
    std::vector<TStep> steps;
};

class SettledChangeTable : public ::testing::TestWithParam<TSettleCase> {};

TEST_P(SettledChangeTable, ReportsOnceTheWritingIsOver) {
    const TTempDir dir;
    test::WriteBinaryFile(dir.File("a"), "1");
    test::WriteBinaryFile(dir.File("b"), "1");
    TSettledChange watch;
    watch.Watch({dir.File("a"), dir.File("b")});
    std::string content = "1";
    int index = 0;
    for (const TStep& step : GetParam().steps) {
        const std::string action = step.action;
        if (action.rfind("write ", 0) == 0) {
            content += "+";
            test::WriteBinaryFile(dir.File(action.substr(6)), content);
        } else if (action.rfind("remove ", 0) == 0) {
            std::filesystem::remove(dir.File(action.substr(7)));
        }
        EXPECT_EQ(watch.Settled(), step.settled)
            << "check " << index << " after '" << action << "'";
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettledChangeTable,
    ::testing::Values(
        TSettleCase{"untouched", {{"", false}, {"", false}}},
        TSettleCase{"written once", {{"write a", false}, {"", true}, {"", false}}},
        TSettleCase{"still being written",
                    {{"write a", false}, {"write a", false}, {"write a", false}, {"", true}}},
        TSettleCase{"one file then the other",
                    {{"write a", false}, {"write b", false}, {"", true}, {"", false}}},
        TSettleCase{"removed", {{"remove a", false}, {"", true}, {"", false}}},
        TSettleCase{"two separate rewrites",
                    {{"write b", false}, {"", true}, {"write a", false}, {"", true}}}),
    test::CaseName<TSettleCase>);

TEST(SettledChange, WatchingAgainForgetsANotedChange) {
    const TTempDir dir;
    test::WriteBinaryFile(dir.File("a"), "1");
    TSettledChange watch;
    watch.Watch({dir.File("a")});
    test::WriteBinaryFile(dir.File("a"), "12");
    EXPECT_FALSE(watch.Settled());
    watch.Watch({dir.File("a")});
    EXPECT_FALSE(watch.Settled());

    watch.Clear();
    EXPECT_TRUE(watch.Empty());
    test::WriteBinaryFile(dir.File("a"), "123");
    EXPECT_FALSE(watch.Settled());
    EXPECT_FALSE(watch.Settled());
}

} // namespace
} // namespace spindrel
