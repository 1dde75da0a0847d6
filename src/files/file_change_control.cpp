/*
 * Records a file's size and last-write time, and later compares them with fresh readings. A file
 * that cannot be read gives the missing stamp (size -1, time 0), so a file appearing or
 * disappearing also counts as a change.
 */
#include "files/file_change_control.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "files/disk_path.h"
#include "files/fs_path.h"

namespace spindrel {

namespace {

struct TStamp {
    std::int64_t size = -1;
    std::int64_t time = 0;
};

// Through std::filesystem, which every platform has, rather than stat's platform-specific
// time fields.
TStamp StampOf(const std::string& name) {
    const std::filesystem::path path = FsPath(ResolveDiskPath(name));
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) {
        // Any error, a missing file included, returns the default stamp instead of throwing.
        return {};
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return {};
    }
    // The write time is kept as one integer of nanoseconds, so a single comparison detects a
    // change.
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    return {static_cast<std::int64_t>(size), static_cast<std::int64_t>(nanoseconds)};
}

} // namespace

void TFileChangeControl::SetFile(const std::string& name) {
    Name = name;
    const TStamp stamp = StampOf(name);
    Size = stamp.size;
    Time = stamp.time;
}

bool TFileChangeControl::Changed() const {
    const TStamp stamp = StampOf(Name);
    return stamp.size != Size || stamp.time != Time;
}

} // namespace spindrel
