/*
 * Copies both archive paths, even empty ones, into the lookup's globals.
 */
#include "files/game_files.h"
#include "tool/command.h"

namespace spindrel::tool {

void ApplyGlobalOptions(const GlobalOptions& options) {
    JKGOB = options.jkgob;
    MOTSGOB = options.motsgob;
}

} // namespace spindrel::tool
