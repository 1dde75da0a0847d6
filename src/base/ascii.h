#pragma once
// Letter case of the ASCII letters only. Names in the game's files (archive entries, node
// names, file names copied from Windows) are compared without regard to the case of a to z;
// every other byte, 8-bit characters included, must match exactly, so the result never
// depends on the user's locale.

#include <string>

namespace spindrel {

// `c` turned into upper case if it is one of a to z; any other byte unchanged.
char UpperAscii(char c);

// `text` with the letters a to z turned into upper case; every other byte unchanged.
std::string UpperCaseAscii(const std::string& text);

// True when `a` and `b` are equal with the letters a to z compared without regard to
// case; every other byte must match exactly.
bool SameTextAscii(const std::string& a, const std::string& b);

// True when `text` ends in `end`, compared as SameTextAscii compares (file extensions:
// "ROBOT.3DO" ends in ".3do"). Every text ends in the empty one.
bool EndsWithIgnoringCase(const std::string& text, const std::string& end);

} // namespace spindrel
