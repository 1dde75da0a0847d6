#include "files/file_change_control.h"

#include <sys/stat.h>

#include "files/disk_path.h"

namespace spindrel {

namespace {

struct TStamp {
    std::int64_t size = -1;
    std::int64_t time = 0;
};

TStamp StampOf(const std::string& name) {
    struct stat info {};
    if (::stat(ResolveDiskPath(name).c_str(), &info) != 0) {
        return {};
    }
    const std::int64_t time =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return {static_cast<std::int64_t>(info.st_size), time};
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
