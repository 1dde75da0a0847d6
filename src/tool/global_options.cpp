#include "tool/command.h"

namespace spindrel::tool {

void ApplyGlobalOptions(const GlobalOptions& options) {
    // The resource lookup's globals take these once the game file system exists.
    (void)options;
}

} // namespace spindrel::tool
