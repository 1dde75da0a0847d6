/*
 * Watches a set of files and reports a change only at a check that finds them unchanged since a
 * change was noted, so files are read again only once they stopped changing.
 */
#include "files/settled_change.h"

namespace spindrel {

void TSettledChange::Watch(const std::vector<std::string>& names) {
    files_.clear();
    changeSeen_ = false;
    for (const std::string& name : names) {
        TFileChangeControl file;
        file.SetFile(name);
        files_.push_back(file);
    }
}

bool TSettledChange::Settled() {
    bool changed = false;
    for (TFileChangeControl& file : files_) {
        if (file.Changed()) {
            // Calling SetFile again on the same name makes the next check compare against what was
            // seen now.
            file.SetFile(file.Name);
            changed = true;
        }
    }
    if (changed) {
        changeSeen_ = true;
        return false;
    }
    const bool settled = changeSeen_;
    changeSeen_ = false;
    return settled;
}

} // namespace spindrel
