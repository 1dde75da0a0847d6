// Comparing names without regard to the case of a to z, and nothing else.

#include <gtest/gtest.h>

#include <string>

#include "base/ascii.h"

namespace spindrel {
namespace {

TEST(Ascii, EndsWithIgnoringCase) {
    struct TCase {
        std::string text;
        std::string end;
        bool ends;
    };
    const TCase cases[] = {
        {"walk.GIF", ".gif", true},
        {"ROBOT.3DO", ".3do", true},
        {"gif", ".gif", false},          // shorter than the end
        {"walk.gif.png", ".gif", false}, // only the end counts
        {"x.\xC9", ".\xE9", false},      // 8-bit letters match exactly
        {"x.\xC9", ".\xC9", true},
        {"", "", true},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(EndsWithIgnoringCase(c.text, c.end), c.ends) << c.text << " / " << c.end;
    }
}

} // namespace
} // namespace spindrel
