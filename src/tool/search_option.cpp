/*
 * Registers --search so that each value given is appended, in order, to the global SearchPaths
 * when CLI11 runs the option's callback after parsing. allow_extra_args(false) makes each
 * occurrence take exactly one path.
 */
#include "tool/search_option.h"

#include <string>
#include <vector>

#include "files/game_files.h"

namespace spindrel::tool {

CLI::Option* AddSearchOption(CLI::App& command) {
    return command
        .add_option_function<std::vector<std::string>>(
            "--search",
            [](const std::vector<std::string>& paths) {
                // Appends rather than replaces, so any paths already in SearchPaths stay ahead of
                // these.
                SearchPaths.insert(SearchPaths.end(), paths.begin(), paths.end());
            },
            "Also look for the files a model names in this folder or archive (a mod's files), "
            "before the game's archives; repeat it to search several, in order")
        ->option_text("PATH")
        ->allow_extra_args(false);
}

} // namespace spindrel::tool
