#include "files/game_files.h"

#include <vector>

#include "base/ascii.h"
#include "base/exceptions.h"
#include "base/log.h"
#include "files/container_names.h"
#include "files/disk_path.h"
#include "files/open_file.h"
#include "files/path_names.h"

namespace spindrel {

std::string ProjectDir;
std::string ModelArchiveDir;
std::vector<std::string> SearchPaths;
std::string JKGOB;
std::string MOTSGOB;

namespace {

enum class TArchive { JK, MOTS };

struct TArchiveLocation {
    TArchive archive;
    const char* dir;
};

struct TSearchRow {
    std::vector<const char*> extensions;
    std::vector<const char*> projectDirs;
    std::vector<TArchiveLocation> archiveDirs;
};

const std::vector<TSearchRow>& SearchTable() {
    using A = TArchive;
    static const std::vector<TSearchRow> table = {
        {{".WAV"}, {"sound\\", "voice\\", "voiceuu\\"}, {}},
        {{".MAT"},
         {"mat\\", "3do\\mat\\"},
         {{A::JK, "mat\\"}, {A::JK, "3do\\mat\\"}, {A::MOTS, "mat\\"}, {A::MOTS, "3do\\mat\\"}}},
        {{".DAT"}, {"misc\\"}, {{A::JK, "misc\\"}}},
        {{".3DO"}, {"3do\\"}, {{A::JK, "3do\\"}}},
        {{".KEY"}, {"3do\\key\\"}, {{A::JK, "3do\\key\\"}}},
        {{".AI", ".AI0", ".AI2"}, {"misc\\ai\\"}, {{A::JK, "misc\\ai\\"}}},
        {{".CMP"}, {"misc\\cmp\\"}, {{A::JK, "misc\\cmp\\"}}},
        {{".PAR"}, {"misc\\par\\"}, {{A::JK, "misc\\par\\"}}},
        {{".PER"}, {"misc\\per\\"}, {{A::JK, "misc\\per\\"}}},
        {{".PUP"}, {"misc\\pup\\"}, {{A::JK, "misc\\pup\\"}}},
        {{".SND"}, {"misc\\snd\\"}, {{A::JK, "misc\\snd\\"}}},
        {{".SPR"}, {"misc\\spr\\"}, {{A::JK, "misc\\spr\\"}}},
        {{".COG"}, {"cog\\"}, {{A::JK, "cog\\"}}},
    };
    return table;
}

const TSearchRow* RowOf(const std::string& extension) {
    for (const auto& row : SearchTable()) {
        for (const char* ext : row.extensions) {
            if (extension == ext) {
                return &row;
            }
        }
    }
    return nullptr;
}

// One place the lookup tests: a disk path, or a name inside an archive.
struct TPlace {
    std::string archive; // empty: `name` is a disk path
    std::string name;
    bool hold = false; // keep the archive open for the rest of the program

    std::string Path() const {
        if (archive.empty()) {
            return name;
        }
        std::string path = archive;
        path += kContainerSeparator;
        path += name;
        return path;
    }
};

// A directory inside an archive as the lookup joins names to it: `/` read as `\` (the
// tool's users type it), no leading `\`, and a trailing `\` unless it is the root.
std::string InnerDirectory(std::string dir) {
    for (char& c : dir) {
        if (c == '/') {
            c = '\\';
        }
    }
    const std::size_t first = dir.find_first_not_of('\\');
    dir.erase(0, first == std::string::npos ? dir.size() : first);
    if (!dir.empty() && dir.back() != '\\') {
        dir += '\\';
    }
    return dir;
}

class TPlaces {
public:
    TPlaces(const std::string& name, const TSearchRow* row) : name_(name), row_(row) {}

    // `dir` + name, then `dir` + each project subdirectory of the row. `dir` is a disk
    // directory ending in its separator (or empty: the current directory) when `archive`
    // is empty, else a directory inside that archive.
    void AddTree(const std::string& archive, const std::string& dir, bool hold) {
        Add(archive, dir + name_, hold);
        if (row_ != nullptr) {
            for (const char* sub : row_->projectDirs) {
                Add(archive, dir + sub + name_, hold);
            }
        }
    }

    void Add(const std::string& archive, std::string name, bool hold) {
        places_.push_back({archive, std::move(name), hold});
    }

    std::vector<TPlace> Take() { return std::move(places_); }

private:
    const std::string& name_;
    const TSearchRow* row_;
    std::vector<TPlace> places_;
};

// A SearchPaths entry as the places to search in it.
void AddSearchPath(TPlaces& places, const std::string& entry) {
    if (entry.empty()) {
        return; // not the file system's root by accident
    }
    if (IsInContainer(entry)) {
        const TContainerPath split = SplitContainerPath(entry);
        places.AddTree(split.archive, InnerDirectory(split.inner), true);
    } else if (DiskFileExists(entry)) {
        places.AddTree(entry, {}, true);
    } else {
        places.AddTree({}, IsPathSeparator(entry.back()) ? entry : entry + '/', false);
    }
}

std::vector<TPlace> PlacesFor(const std::string& name) {
    const TSearchRow* row = RowOf(UpperCaseAscii(ExtractContainerFileExt(name)));
    TPlaces places(name, row);
    places.AddTree({}, ProjectDir, false);
    if (IsInContainer(ModelArchiveDir)) {
        const TContainerPath split = SplitContainerPath(ModelArchiveDir);
        const std::string dir = InnerDirectory(split.inner);
        // Not held: the viewer moves from archive to archive, and the cache may then let
        // this one go.
        places.AddTree(split.archive, dir, false);
        if (!dir.empty()) {
            places.AddTree(split.archive, {}, false);
        }
    }
    for (const std::string& entry : SearchPaths) {
        AddSearchPath(places, entry);
    }
    if (row != nullptr) {
        for (const auto& location : row->archiveDirs) {
            const std::string& archive = location.archive == TArchive::JK ? JKGOB : MOTSGOB;
            if (!archive.empty()) {
                places.Add(archive, location.dir + name, true);
            }
        }
    }
    return places.Take();
}

// True when the archive opens as a container and stores `innerName`. Failures to open the
// archive count as "not there".
bool FoundInArchive(const TPlace& place) {
    try {
        const TContainerFile* container =
            place.hold ? OpenHeldContainer(place.archive) : OpenCachedContainer(place.archive);
        return container->FileExists(place.name);
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

std::string FindGameFile(const std::string& name) {
    for (const TPlace& place : PlacesFor(name)) {
        const bool there =
            place.archive.empty() ? DiskFileExists(place.name) : FoundInArchive(place);
        if (there) {
            return place.Path();
        }
    }
    return {};
}

std::vector<std::string> GameFilePlaces(const std::string& name) {
    std::vector<std::string> paths;
    for (const TPlace& place : PlacesFor(name)) {
        paths.push_back(place.Path());
    }
    return paths;
}

std::unique_ptr<TFile> OpenGameFile(const std::string& name) {
    const std::string path = FindGameFile(name);
    if (!path.empty()) {
        return OpenFileRead(path);
    }
    const std::string message = "Can't find file anywhere: " + name;
    LogMessage(mkWarning, message);
    throw Exception(message);
}

std::unique_ptr<TFile> OpenResource(const std::string& name) {
    if (HasDirectoryPart(name) || IsInContainer(name)) {
        return OpenFileRead(name);
    }
    return OpenGameFile(name);
}

} // namespace spindrel
