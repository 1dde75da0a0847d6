/*
 * Gathers log lines into a capped vector, with their kind prefixes removed.
 */
#include "base/log_collector.h"

namespace spindrel {

void TLogCollector::AddLine(const std::string& text) {
    // Once full, later lines are only counted, so the first thousand are kept, not the newest.
    if (lines.size() >= kKeptLines) {
        ++dropped;
        return;
    }
    // Only the first prefix that matches is removed; a text with none is kept whole.
    for (const char* prefix : {"Info: ", "Warning: ", "Error: "}) {
        const std::string p(prefix);
        if (text.starts_with(p)) {
            lines.push_back(text.substr(p.size()));
            return;
        }
    }
    lines.push_back(text);
}

} // namespace spindrel
