/*
 * Walks the list one space-separated word at a time and compares whole words, so a name that only
 * begins a listed word does not match.
 */
#include "render/extension_list.h"

namespace spindrel {

bool ExtensionListed(const char* list, std::string_view name) {
    if (list == nullptr) {
        return false;
    }
    std::string_view rest(list);
    while (!rest.empty()) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == name) {
            return true;
        }
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return false;
}

} // namespace spindrel
