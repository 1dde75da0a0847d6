#pragma once
// The --cmp option of the commands that colour textures.

#include <string>

#include <CLI/CLI.hpp>

namespace spindrel::tool {

// Sets CurrentPalette from the CMP file `name` as the viewer's "&Set CMP..." does: its
// palette, remapped through its own remap table. `name` is a path, archive>name or a bare
// name found through the resource lookup. Unlike the viewer, which keeps the default palette
// silently, throws what opening the file throws when it cannot be opened.
void SetPaletteFromCMP(const std::string& name);

// Adds the --cmp option, which names the palette for SetPaletteFromCMP.
CLI::Option* AddCmpOption(CLI::App& command, std::string& cmp, const std::string& description);

} // namespace spindrel::tool
