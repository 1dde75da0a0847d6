/*
 * Builds the ordered list of files to check from the paths typed on the command line, with one
 * TPlanner gathering TCheckItem entries. AddPath sends each path down one of four routes: a stored
 * file, a folder, a disk file, or a path that is not there. A disk file goes on to AddArchive when
 * its extension marks an archive, and a folder feeds each matching file back through AddDiskFile.
 * Findings about an archive or folder as a whole, and clashes of names that differ only in case,
 * are attached to items as known findings.
 */
#include "inspect/check_plan.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_map>

#include "base/ascii.h"
#include "files/container_names.h"
#include "files/disk_path.h"
#include "files/open_file.h"
#include "files/command_line_path.h"
#include "base/log_collector.h"
#include "files/fs_path.h"

namespace spindrel {

namespace fs = std::filesystem;

// The extension is upper-cased before it is compared, so "a.mat" and "A.MAT" both give Material. A
// name whose extension matches none of these, or that has no extension, gives Other.
TFileKind KindOfName(const std::string& path) {
    const std::string ext = UpperCaseAscii(ExtractContainerFileExt(path));
    if (ext == ".3DO") {
        return TFileKind::Model;
    }
    if (ext == ".KEY") {
        return TFileKind::Animation;
    }
    if (ext == ".MAT") {
        return TFileKind::Material;
    }
    if (ext == ".CMP") {
        return TFileKind::Palette;
    }
    if (ext == ".GOB" || ext == ".GOO") {
        return TFileKind::Archive;
    }
    return TFileKind::Other;
}

namespace {

// Only these four kinds are checked file by file. An archive is expanded into its stored files
// instead, and Other is only reported.
bool Checked(TFileKind kind) {
    return kind == TFileKind::Model || kind == TFileKind::Animation ||
           kind == TFileKind::Material || kind == TFileKind::Palette;
}

TFinding Finding(const std::string& path, TSeverity severity, std::string code,
                 std::string message) {
    return {path, severity, std::move(code), std::move(message)};
}

class TPlanner {
public:
    void AddPath(const std::string& typed);
    std::vector<TCheckItem> Take() { return std::move(items_); }

private:
    void AddStored(const std::string& path);
    void AddDiskFile(const std::string& path);
    void AddArchive(const std::string& path);
    void AddFolder(const std::string& path);
    void AddUnknown(const std::string& path);

    std::vector<TCheckItem> items_;
};

// A container path is taken as a stored file without looking at the disk. Otherwise the directory
// test comes first, so a folder named like "x.3do" is walked rather than checked. With an error
// code passed, is_directory does not throw; a failed test counts as not a directory and falls
// through to the file test.
void TPlanner::AddPath(const std::string& typed) {
    const std::string path = CommandLinePath(typed);
    if (IsInContainer(path)) {
        AddStored(path);
        return;
    }
    std::error_code error;
    if (fs::is_directory(FsPath(ResolveDiskPath(path)), error)) {
        AddFolder(path);
    } else if (DiskFileExists(path)) {
        AddDiskFile(path);
    } else {
        // The kind still comes from the name, but check is false and the item carries only the
        // "missing" error.
        TCheckItem item{path, KindOfName(path), false, {}, {}};
        item.known.push_back(
            Finding(path, TSeverity::Error, "missing", "there is no such file or folder"));
        items_.push_back(std::move(item));
    }
}

// Kept in the plan with check false, so a file of an unknown kind is reported rather than silently
// dropped.
void TPlanner::AddUnknown(const std::string& path) {
    TCheckItem item{path, TFileKind::Other, false, {}, {}};
    item.known.push_back(Finding(path, TSeverity::Warning, "kind-unknown",
                                 "not a model (.3do), animation (.key), texture (.mat), "
                                 "palette (.cmp), archive (.gob, .goo) or folder; not checked"));
    items_.push_back(std::move(item));
}

// A stored file of an unchecked kind becomes an unknown-kind warning before its archive is opened
// at all.
void TPlanner::AddStored(const std::string& path) {
    const TFileKind kind = KindOfName(path);
    if (!Checked(kind)) {
        AddUnknown(path);
        return;
    }
    const std::string archive = SplitContainerPath(path).archive;
    // Held, so that the workers find its directory read already; a failure shows when the
    // file itself is opened.
    try {
        TLogCollector quiet;
        OpenHeldContainer(archive);
    } catch (const std::exception&) {
    }
    // The item records the archive path next to the full container path.
    items_.push_back({path, kind, true, archive, {}});
}

// AddFolder relies on the first item pushed by this call being the one for `path` itself. That
// holds on every branch, since AddArchive pushes the archive's own item before its stored files.
void TPlanner::AddDiskFile(const std::string& path) {
    const TFileKind kind = KindOfName(path);
    if (kind == TFileKind::Archive) {
        AddArchive(path);
    } else if (Checked(kind)) {
        items_.push_back({path, kind, true, {}, {}});
    } else {
        AddUnknown(path);
    }
}

void TPlanner::AddArchive(const std::string& path) {
    // The archive's own item never has check set. It only collects what opening the archive
    // reported, and it comes before the archive's stored files in the plan.
    TCheckItem head{path, TFileKind::Archive, false, {}, {}};
    TContainerFile* container = nullptr;
    {
        // What the directory reader logs while the collector lives is gathered here and turned
        // into findings.
        TLogCollector log;
        try {
            container = OpenHeldContainer(path);
        } catch (const std::exception& e) {
            // When opening throws, container stays null, and only this item with its error reaches
            // the plan.
            head.known.push_back(Finding(path, TSeverity::Error, "archive-unreadable", e.what()));
        }
        // The directory reader warns about a directory cut short or lying outside the file.
        for (const std::string& line : log.lines) {
            head.known.push_back(Finding(path, TSeverity::Error, "archive-damaged", line));
        }
    }
    items_.push_back(std::move(head));
    if (container == nullptr) {
        return;
    }
    // If the size cannot be read, error stays set and the outside-the-archive test below is
    // skipped for every entry.
    std::error_code error;
    const auto archiveSize =
        static_cast<std::int64_t>(fs::file_size(FsPath(ResolveDiskPath(path)), error));
    // Upper-cased name -> the name stored first under it.
    std::unordered_map<std::string, std::string> firstOf;
    for (const TStoredFile& stored : container->GetFiles()) {
        const std::string inner = path + kContainerSeparator + stored.Name;
        TCheckItem item{inner, KindOfName(stored.Name), false, path, {}};
        item.check = Checked(item.kind);
        const std::int64_t offset = stored.Info->Offset;
        const std::int64_t size = stored.Info->Size;
        // Example: offset 900 and size 200 in a 1000-byte archive end at 1100, past the end, so
        // the entry gets "entry-outside" and is still checked if its kind is.
        if (!error && (offset < 0 || size < 0 || offset + size > archiveSize)) {
            item.known.push_back(
                Finding(inner, TSeverity::Error, "entry-outside",
                        "stored at bytes " + std::to_string(offset) + " to " +
                            std::to_string(offset + size) + ", but the archive holds " +
                            std::to_string(archiveSize) + " bytes; it reads cut short"));
        }
        // The first name stored under an upper-cased key stays there. A later name, whether
        // identical or differing only in case, gets the clash warning instead of a check.
        const auto [first, added] = firstOf.emplace(UpperCaseAscii(stored.Name), stored.Name);
        if (!added) {
            item.known.push_back(
                Finding(inner, TSeverity::Warning, "name-case-clash",
                        first->second == stored.Name
                            ? "stored twice; every lookup finds only the first copy"
                            : "differs only in letter case from " + first->second +
                                  ", stored before it; every lookup finds only that one"));
            // Opening this name would read the first copy: there is nothing more to check.
            item.check = false;
        }
        // A stored file that is not checked is kept only to carry its findings; without any
        // findings, it is left out of the plan.
        if (item.check || !item.known.empty()) {
            items_.push_back(std::move(item));
        }
    }
}

// The walk stops at its first error. Files found before that are still added, after one
// folder-unreadable item for the folder.
void TPlanner::AddFolder(const std::string& path) {
    const std::string root = ResolveDiskPath(path);
    std::vector<fs::path> files;
    std::error_code error;
    // skip_permission_denied passes over subfolders that cannot be entered instead of ending the
    // walk.
    fs::recursive_directory_iterator it(FsPath(root), fs::directory_options::skip_permission_denied,
                                        error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be read is passed over without a finding.
        if (it->is_regular_file(typeError)) {
            const TFileKind kind = KindOfName(PathText(it->path().filename()));
            if (Checked(kind) || kind == TFileKind::Archive) {
                files.push_back(it->path());
            }
        }
    }
    if (error) {
        TCheckItem item{path, TFileKind::Other, false, {}, {}};
        item.known.push_back(Finding(path, TSeverity::Error, "folder-unreadable",
                                     "walking the folder stopped: " + error.message()));
        items_.push_back(std::move(item));
    }
    // Comparing the generic text gives the same order whatever separator the platform uses.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return GenericPathText(a) < GenericPathText(b);
    });
    // Copied to a system that ignores letter case, two such names would be one file.
    std::map<std::string, std::string> firstOf;
    for (const fs::path& file : files) {
        const std::string name = GenericPathText(file);
        // Only the file name is upper-cased, not the folder part. So "A/x.mat" and "A/X.MAT"
        // clash, while "a/x.mat" and "A/x.mat" do not.
        const std::string folded =
            GenericPathText(file.parent_path()) + "/" + UpperCaseAscii(PathText(file.filename()));
        const auto [first, added] = firstOf.emplace(folded, name);
        // The index is taken before AddDiskFile, so the warning lands on the file's own item,
        // which for an archive is its head item.
        const std::size_t at = items_.size();
        AddDiskFile(name);
        if (!added) {
            items_[at].known.push_back(Finding(
                name, TSeverity::Warning, "name-case-clash",
                "differs only in letter case from " + first->second +
                    "; on a system that ignores case (and inside an archive) they are one file"));
        }
    }
}

} // namespace

// Paths are planned one after another in the order given, and every item is moved out at the end.
std::vector<TCheckItem> PlanCheck(const std::vector<std::string>& paths) {
    TPlanner planner;
    for (const std::string& path : paths) {
        planner.AddPath(path);
    }
    return planner.Take();
}

} // namespace spindrel
