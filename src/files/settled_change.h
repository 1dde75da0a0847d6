#pragma once
// TSettledChange: notices that files on disk were rewritten, but only once the writing is
// over, so that what is read again is never a file caught half way through being written.
//
// Checked at a steady pace (the viewer checks once a second): a check that finds any of the
// files changed (time stamp, length, appeared or gone, as TFileChangeControl sees it) takes
// note; the first later check that finds all of them as they were at the check before
// reports the change, once.

#include <string>
#include <vector>

#include "files/file_change_control.h"

namespace spindrel {

class TSettledChange {
public:
    // Watches the files at `names` (disk paths) from their state now; forgets any change
    // noted before. An empty list watches nothing. Never throws.
    void Watch(const std::vector<std::string>& names);
    // Watches nothing.
    void Clear() { Watch({}); }
    bool Empty() const { return files_.empty(); }

    // One check. True when a change was noted at an earlier check and none of the files has
    // changed since; the note is then forgotten. Never throws.
    bool Settled();

private:
    std::vector<TFileChangeControl> files_;
    bool changeSeen_ = false;
};

} // namespace spindrel
