#pragma once
// The --cmp option of the commands that colour textures.

#include <string>

namespace spindrel::tool {

// Sets CurrentPalette from the CMP file `name` as the viewer's "&Set CMP..." does: its
// palette, remapped through its own remap table. `name` is a path, archive>name or a bare
// name found through the resource lookup. Unlike the viewer, which keeps the default palette
// silently, throws what opening the file throws when it cannot be opened.
void SetPaletteFromCMP(const std::string& name);

} // namespace spindrel::tool
