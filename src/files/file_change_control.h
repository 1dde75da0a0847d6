#pragma once
// TFileChangeControl: notices that a file on disk was rewritten, by its last-write time
// stamp and its length.

#include <cstdint>
#include <string>

namespace spindrel {

class TFileChangeControl {
public:
    // Records the time stamp and length of the file at `name` (found as ResolveDiskPath
    // finds it). A file that cannot be found is recorded as missing. Never throws.
    void SetFile(const std::string& name);
    // True when the file's time stamp or length differs from the recorded ones, or when it
    // has appeared or disappeared since. Never throws.
    bool Changed() const;

    // The length recorded (-1 for a missing file).
    std::int64_t Size = -1;
    // The last-write time recorded, in nanoseconds since the file clock's epoch (0 for a
    // missing file).
    std::int64_t Time = 0;
    // The watched path.
    std::string Name;
};

} // namespace spindrel
