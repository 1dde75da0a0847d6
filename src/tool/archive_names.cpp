#include "tool/archive_names.h"

namespace spindrel::tool {

std::string ArchiveName(std::string name) {
    for (char& c : name) {
        if (c == '/') {
            c = '\\';
        }
    }
    while (!name.empty() && name.back() == '\\') {
        name.pop_back();
    }
    return name;
}

} // namespace spindrel::tool
