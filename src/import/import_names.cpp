// Names the game's formats can hold.

#include "base/ascii.h"
#include "import/import_parts.h"

namespace spindrel::import {

// Filters byte by byte, counting kept and replaced characters against `most`; any byte outside
// A-Z, a-z, 0-9, '_' and '-' becomes '_'. For example, "Arm.L" becomes "ARM_L". An empty result,
// or one made only of '_', gives `fallback` cut to `most` and upper-cased without filtering.
std::string StorableName(const std::string& name, std::size_t most, const std::string& fallback) {
    std::string out;
    for (const char c : name) {
        if (out.size() == most) {
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                          (u >= '0' && u <= '9') || c == '_' || c == '-';
        out.push_back(keep ? c : '_');
    }
    out = UpperCaseAscii(out);
    if (out.find_first_not_of('_') == std::string::npos) {
        return UpperCaseAscii(fallback.substr(0, most));
    }
    return out;
}

// Tries the name first, then "_2", "_3" and so on, each replacing the tail so that the result
// still fits in `most`. With `most` 4 and "ARM" taken, the next try is "AR_2". When `most` is no
// longer than the suffix, the candidate is the suffix alone.
std::string UniqueName(const std::string& name, std::size_t most, std::set<std::string>& taken) {
    std::string candidate = UpperCaseAscii(name);
    for (int number = 2; taken.contains(candidate); ++number) {
        const std::string suffix = "_" + std::to_string(number);
        const std::size_t keep = most > suffix.size() ? most - suffix.size() : 0;
        candidate = UpperCaseAscii(name.substr(0, std::min(keep, name.size()))) + suffix;
    }
    taken.insert(candidate);
    return candidate;
}

} // namespace spindrel::import
