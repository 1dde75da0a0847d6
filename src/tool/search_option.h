#pragma once
// The --search option of the commands that read models, animations or textures: extra
// places (a mod's folders and archives) that the resource lookup searches before the
// game's archives.

#include <CLI/CLI.hpp>

namespace spindrel::tool {

// Adds "--search PATH" to `command`, repeatable, one path per occurrence. Once the command
// line is parsed, every path given is appended to SearchPaths (files/game_files.h) in the
// order given: a folder, a .gob/.goo archive, or a directory inside one ("mod.gob>extra").
CLI::Option* AddSearchOption(CLI::App& command);

} // namespace spindrel::tool
