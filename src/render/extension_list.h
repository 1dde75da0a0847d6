#pragma once
// Extension strings as OpenGL and EGL report them: names separated by single spaces.

#include <string_view>

namespace spindrel {

// Whether `list` (null counts as empty) names `name` as a whole word.
bool ExtensionListed(const char* list, std::string_view name);

} // namespace spindrel
