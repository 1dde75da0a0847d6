#pragma once
// Splitting text lines of the 3DO and KEY formats into words.
//
// Blanks are TAB and space only; a word is a maximal run of other characters. Positions are
// 1-based: 1 is the first character, size + 1 just past the end. Safe on any bytes.

#include <string>
#include <string_view>

namespace spindrel {

// The n-th word (n from 1), ASCII letters upper-cased; empty when there are fewer words.
// For n <= 0: the text before the first blank (empty when the line starts with a blank).
std::string GetWord(std::string_view line, int n);

// Skips blanks from `position`, puts the following word (case unchanged) into `word` and
// returns the position just after it (the blank ending it, or size + 1), so calling again
// with that position yields the next word. An empty line gives an empty word and 1. A
// position below 1 counts as 1; one past the end gives an empty word and is returned as is.
int ReadWord(std::string_view line, int position, std::string& word);
// The same with the word as a view into `line` (valid as long as the line's text).
int ReadWord(std::string_view line, int position, std::string_view& word);

} // namespace spindrel
