#include "tool/palette_option.h"

#include "files/command_line_path.h"
#include "scene/scene.h"

namespace spindrel::tool {

void SetPaletteFromCMP(const std::string& name) {
    // Opening it first gives a missing file its message, and a bare name its place.
    const std::string path = OpenCommandLineFile(name)->GetFullName();
    SetPaletteFromCMPFile(path);
}

CLI::Option* AddCmpOption(CLI::App& command, std::string& cmp, const std::string& description) {
    return command.add_option("--cmp", cmp, description)->option_text("CMP");
}

} // namespace spindrel::tool
