/*
 * Tests the two word readers over blank-separated text, where blanks in the cases are spaces and
 * tabs. GetWord returns the nth word upper-cased. ReadWord reads from a 1-based position, stores
 * the word it finds and returns the position after it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "text/text_words.h"

namespace spindrel {
namespace {

TEST(GetWordTest, NthWordUpperCased) {
    struct Case {
        std::string line;
        int n;
        std::string word;
    };
    const Case cases[] = {
        {"  SECTION:\tGEOMETRYDEF", 2, "GEOMETRYDEF"},
        {"section: x", 1, "SECTION:"},
        {"one two", 3, ""},
        {"one two", 2, "TWO"},
        {"", 1, ""},
        {"\t \t", 1, ""},
        {"abc def", 0, "ABC"},             // n <= 0: text before the first blank
        {" abc def", -1, ""},              // ... which is empty when the line starts with one
        {"mat\xE9riel", 1, "MAT\xE9RIEL"}, // only ASCII letters change
        {"one two", std::numeric_limits<int>::max(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetWord(c.line, c.n), c.word) << "line \"" << c.line << "\" n " << c.n;
    }
}

// From 2 in "A  B", ReadWord skips both blanks, reads "B" and returns 5, one past the end. From
// past the end it returns the start unchanged, but an empty line returns 1. word starts as "stale"
// to show it is cleared when nothing is found.
TEST(ReadWordTest, NextWordAndPositionAfterIt) {
    struct Case {
        std::string line;
        int position;
        std::string word;
        int next;
    };
    const Case cases[] = {
        {"A  B", 1, "A", 2},   {"A  B", 2, "B", 5}, {"A  B", 5, "", 5},  {"", 3, "", 1},
        {"a\tbC", 2, "bC", 5}, {"A  B", 9, "", 9},  {"A  B", 0, "A", 2}, // a position below 1
                                                                         // counts as 1
    };
    for (const Case& c : cases) {
        std::string word = "stale";
        EXPECT_EQ(ReadWord(c.line, c.position, word), c.next)
            << "line \"" << c.line << "\" from " << c.position;
        EXPECT_EQ(word, c.word) << "line \"" << c.line << "\" from " << c.position;
    }
}

} // namespace
} // namespace spindrel
