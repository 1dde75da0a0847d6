#include "files/backup_file.h"

#include <cerrno>
#include <cstring>

#include "base/exceptions.h"
#include "files/container_names.h"
#include "files/copy_file_data.h"
#include "files/disk_file.h"
#include "files/disk_path.h"
#include "files/platform_files.h"
#include "files/safe_replace.h"

namespace spindrel {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& backup, int error) {
    throw EInOutError("Cannot back up " + path + " as " + backup + " (" + std::strerror(error) +
                      ")");
}

// Where links are refused: a copy under a temporary name, synced, then renamed into place,
// so a half-written backup never carries the backup's name either.
void CopyAsBackup(const std::string& source, const std::string& backup) {
    const std::string temp = CreateTempBeside(backup);
    TTempFile guard(temp);
    {
        const auto from = TDiskFile::CreateRead(source);
        const auto to = TDiskFile::CreateWrite(temp);
        CopyFileData(*from, *to, from->Fsize());
        to->Fsync();
    }
    CommitTemp(temp, backup);
    guard.Release();
}

} // namespace

std::string BackupName(const std::string& path) {
    const std::string ext = ExtractContainerFileExt(path);
    const std::string stem = path.substr(0, path.size() - ext.size());
    if (ext.empty()) {
        return path + "~";
    }
    // ".~" and at most the first two characters after the dot. Built by appending to one
    // string: g++ 12 at -O3 takes the chain of temporaries of "." + ... for overlapping
    // copies and warns (-Wrestrict) where nothing overlaps.
    std::string backupExt = ".~";
    backupExt.append(ext, 1, 2);
    return stem + backupExt;
}

std::string BackupFile(const std::string& path) {
    if (!DiskFileExists(path)) {
        return {};
    }
    const std::string source = ReplacementTarget(path);
    std::string backup = BackupName(source); // returned as it is, moved
    if (backup == source) {
        // Only an extension of a dot and three tildes does this; deleting the "older
        // backup" would delete the file itself.
        throw EInOutError("Cannot back up " + path + " as itself");
    }
    if (const int error = RemoveFile(backup); error != 0 && error != ENOENT) {
        Fail(path, backup, error);
    }
    if (const int error = MakeHardLink(source, backup); error != 0) {
        if (!LinkNotOffered(error) && error != EXDEV) {
            Fail(path, backup, error);
        }
        try {
            CopyAsBackup(source, backup);
        } catch (const EInOutError& e) {
            throw EInOutError("Cannot back up " + path + " as " + backup + " (" + e.what() + ")");
        }
    }
    SyncDirectoryOf(backup);
    return backup;
}

} // namespace spindrel
