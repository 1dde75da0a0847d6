/*
 * Builds the list errors' messages by putting a number where "%d" stands.
 */
#include "base/exceptions.h"

namespace spindrel {

std::string FormatIndexMessage(const std::string& format, long long value) {
    const auto at = format.find("%d");
    if (at == std::string::npos) {
        return format;
    }
    // Only the first "%d" is filled; any later one stays as text.
    return format.substr(0, at) + std::to_string(value) + format.substr(at + 2);
}

} // namespace spindrel
