/*
 * Tests how TFindings folds many findings of one code into a count, how findings round-trip
 * through EncodeFindings and DecodeFindings, and the JSON form of a single finding.
 */
#include <gtest/gtest.h>

#include "inspect/findings.h"

namespace spindrel {
namespace {

TEST(Findings, ManyOfOneCodeAreSummedUp) {
    TFindings findings("a.3do");
    for (int i = 0; i < 15; ++i) {
        findings.Add(TSeverity::Warning, "mesh-unused", "mesh " + std::to_string(i));
    }
    findings.Add(TSeverity::Error, "face-corners", "face 0");
    findings.AddUnseen(TSeverity::Warning, "mesh-unused", 100);
    const std::vector<TFinding> items = findings.Items();
    // Fifteen mesh-unused become ten kept, mesh 0 to mesh 9, and one summary; face-corners keeps
    // its place at index 10; the summary comes last and adds the five dropped to the 100 unseen:
    // 105.
    ASSERT_EQ(items.size(), 12U);
    EXPECT_EQ(items[9].message, "mesh 9");
    EXPECT_EQ(items[10].code, "face-corners");
    EXPECT_EQ(FindingLine(items[11]), "a.3do: warning mesh-unused: ... and 105 more like this");
}

TEST(Findings, TravelAsBytesUnchanged) {
    const std::vector<TFinding> findings = {
        {"a.gob>3do\\x.3do", TSeverity::Note, "name-too-long", "n\xE9me \x01"},
        {"", TSeverity::Error, "", ""},
    };
    const std::vector<TFinding> back = DecodeFindings(EncodeFindings(findings));
    ASSERT_EQ(back.size(), 2U);
    EXPECT_EQ(back[0].path, findings[0].path);
    EXPECT_EQ(back[0].severity, TSeverity::Note);
    EXPECT_EQ(back[0].message, findings[0].message);
    std::string torn = EncodeFindings(findings);
    torn.pop_back();
    // Losing the last byte, or input of four stray bytes, must throw rather than return partial
    // findings.
    EXPECT_THROW(DecodeFindings(torn), std::runtime_error);
    EXPECT_THROW(DecodeFindings("\xFF\xFF\xFF\xFF"), std::runtime_error);
}

TEST(Findings, JsonShape) {
    const auto json = FindingJson({"p", TSeverity::Warning, "c", "m"});
    EXPECT_EQ(json.dump(), R"({"path":"p","severity":"warning","code":"c","message":"m"})");
}

} // namespace
} // namespace spindrel
