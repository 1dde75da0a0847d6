/*
 * Measures how well animations fit a model, and lists the animations to try. Match pairs each
 * track with a node by upper-cased name. FitAnimation adds reading problems and a playability
 * check on top of that, while FitKey runs only the matching on an animation already read.
 * SortByFit orders results best first, and EncodeFit and DecodeFit carry one result across the
 * worker boundary field by field. AllKeysFor gathers candidate .key paths from the model's folder,
 * the search locations and the two game archives, keeping each path once.
 */
#include "inspect/fit.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <unordered_map>

#include "anim/key_read_notes.h"
#include "base/ascii.h"
#include "files/container_names.h"
#include "files/disk_path.h"
#include "files/game_files.h"
#include "files/open_file.h"
#include "files/path_names.h"
#include "text/text_numbers.h"
#include "base/log_collector.h"
#include "files/fs_path.h"
#include "jobs/wire.h"

namespace spindrel {

namespace fs = std::filesystem;

namespace {

// Each upper-cased name maps to a queue of node indices in ascending order, and a matching track
// takes the front one. Example: nodes 3 and 7 named "torso" with three "TORSO" tracks: the first
// track drives node 3, the second node 7, and the third goes to tracksWithoutNode.
void Match(const T3DO& model, const TKeyFile& key, TFitResult& result) {
    // The posing's rule, in linear time: per name, the model's nodes in index order; each
    // track takes the first one left.
    std::unordered_map<std::string, std::deque<std::int32_t>> nodesOf;
    const std::int32_t nodes = model.hnodes().Count();
    for (std::int32_t i = 0; i < nodes; ++i) {
        nodesOf[UpperCaseAscii(model.hnodes().GetItem(i)->hnodename)].push_back(i);
    }
    std::vector<bool> driven(static_cast<std::size_t>(nodes), false);
    // This counts every track, matched or not, so matched can fall short of it.
    result.tracks = key.nodes().Count();
    for (const TKEYNode* track : key.nodes()) {
        const auto found = nodesOf.find(UpperCaseAscii(track->meshname));
        if (found == nodesOf.end() || found->second.empty()) {
            result.tracksWithoutNode.push_back(track->meshname);
            continue;
        }
        driven[static_cast<std::size_t>(found->second.front())] = true;
        found->second.pop_front();
        ++result.matched;
    }
    // Undriven nodes are listed in index order.
    for (std::int32_t i = 0; i < nodes; ++i) {
        if (!driven[static_cast<std::size_t>(i)]) {
            const std::string& name = model.hnodes().GetItem(i)->hnodename;
            result.nodesNotDriven.push_back(name.empty() ? "#" + std::to_string(i) : name);
        }
    }
}

// Zero or negative values become problems. With fps not positive, the check on how FPS was written
// is skipped.
void Playability(const TKeyFile& key, const TKeyReadNotes& notes, TFitResult& result) {
    result.frames = key.nframes;
    result.fps = key.fps;
    if (key.nframes <= 0) {
        result.problems.push_back("FRAMES is " + std::to_string(key.nframes) +
                                  ": no frame to show");
    }
    if (key.fps <= 0) {
        result.problems.push_back("FPS is " + std::to_string(key.fps) +
                                  ": it cannot be played at that rate");
        return;
    }
    std::int32_t whole = 0;
    // A word that ParseInt rejects, for which ValFloat reports errorPos 0, is reported together
    // with the rate the key actually holds in fps.
    if (!notes.fpsWord.empty() && !ParseInt(notes.fpsWord, whole) &&
        ValFloat(notes.fpsWord).errorPos == 0) {
        result.problems.push_back("FPS " + notes.fpsWord + " plays at " + std::to_string(key.fps) +
                                  " frames per second");
    }
}

} // namespace

// Only the matching runs, so frames and fps stay 0 and Usable and Full stay false.
TFitResult FitKey(const T3DO& model, const TKeyFile& key) {
    TFitResult result;
    result.read = true;
    Match(model, key, result);
    return result;
}

namespace {

// An animation with no tracks gives 0 rather than a division by zero.
double Share(const TFitResult& r) {
    return r.tracks > 0 ? static_cast<double>(r.matched) / r.tracks : 0.0;
}

bool IsKeyName(const std::string& name) {
    return UpperCaseAscii(ExtractContainerFileExt(name)) == ".KEY";
}

// The .key files directly in the disk folder `dir`, sorted.
std::vector<std::string> KeysInFolder(const fs::path& dir) {
    // An error opening or walking the folder ends the list with what was found so far; the sort
    // keeps the order independent of the file system.
    std::vector<std::string> keys;
    std::error_code error;
    for (fs::directory_iterator it(dir, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && IsKeyName(PathText(it->path().filename()))) {
            keys.push_back(GenericPathText(it->path()));
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The subfolder of `dir` named "key" in any letter case, or an empty path.
fs::path KeySubfolder(const fs::path& dir) {
    std::error_code error;
    // When several entries differ only in case, the first one the iteration meets is returned.
    for (fs::directory_iterator it(dir, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError) &&
            UpperCaseAscii(PathText(it->path().filename())) == "KEY") {
            return it->path();
        }
    }
    return {};
}

// Every stored .key file of `archive` whose directory (upper case, with its trailing `\`)
// is `dir`; any directory when `dir` is null.
std::vector<std::string> KeysInArchive(const std::string& archive, const std::string* dir) {
    // An exception ends the list with what had been gathered, and the collector silences what the
    // reader logs. The directory compare is exact, so entries in deeper folders do not match.
    std::vector<std::string> keys;
    try {
        TLogCollector quiet;
        const TContainerFile* container = OpenHeldContainer(archive);
        for (const TStoredFile& stored : container->GetFiles()) {
            if (!IsKeyName(stored.Name)) {
                continue;
            }
            if (dir != nullptr && UpperCaseAscii(ExtractFilePath(stored.Name)) != *dir) {
                continue;
            }
            keys.push_back(archive + kContainerSeparator + stored.Name);
        }
    } catch (const std::exception&) {
    }
    return keys;
}

} // namespace

// Every line the reader logs becomes a "reading stopped" problem and sets stopped, even when a key
// is still returned. A file without a KEY header returns with read left false and no matching.
TFitResult FitAnimation(const T3DO& model, const std::string& path) {
    TFitResult result;
    result.path = path;
    try {
        TKeyReadNotes notes;
        std::unique_ptr<TKeyFile> key;
        {
            TLogCollector log;
            key = ReadKeyNoting(path, notes);
            for (const std::string& line : log.lines) {
                result.problems.push_back("reading stopped: " + line);
                result.stopped = true;
            }
        }
        if (!key->FoundHeader()) {
            result.problems.push_back("cannot be read: not a KEY animation (no KEY header)");
            return result;
        }
        result.read = true;
        Match(model, *key, result);
        Playability(*key, notes, result);
    } catch (const std::exception& e) {
        // An exception after matching began resets read, but the partial counts stay in the
        // result.
        result.read = false;
        result.problems.push_back(std::string("cannot be read: ") + e.what());
    }
    return result;
}

void SortByFit(std::vector<TFitResult>& results) {
    // Example: a 3-of-3 match that is not Full (fps 0, say) ranks below every Full result, but
    // above an 8-of-10 one, since its share is 1.0 against 0.8.
    std::stable_sort(results.begin(), results.end(), [](const TFitResult& a, const TFitResult& b) {
        if (a.read != b.read) {
            return a.read;
        }
        if (a.Full() != b.Full()) {
            return a.Full();
        }
        if (Share(a) != Share(b)) {
            return Share(a) > Share(b);
        }
        if (a.matched != b.matched) {
            return a.matched > b.matched;
        }
        return a.nodesNotDriven.size() < b.nodesNotDriven.size();
    });
}

// The field order must match DecodeFit exactly, since the reader takes the fields back in the
// order they were written.
std::string EncodeFit(const TFitResult& result) {
    TWireWriter out;
    out.Str(result.path);
    out.Bool(result.read);
    out.Bool(result.stopped);
    out.I32(result.tracks);
    out.I32(result.matched);
    out.Strs(result.tracksWithoutNode);
    out.Strs(result.nodesNotDriven);
    out.I32(result.frames);
    out.I32(result.fps);
    out.Strs(result.problems);
    return out.Take();
}

TFitResult DecodeFit(const std::string& bytes) {
    TWireReader in(bytes);
    TFitResult result;
    result.path = in.Str();
    result.read = in.Bool();
    result.stopped = in.Bool();
    result.tracks = in.I32();
    result.matched = in.I32();
    result.tracksWithoutNode = in.Strs();
    result.nodesNotDriven = in.Strs();
    result.frames = in.I32();
    result.fps = in.I32();
    result.problems = in.Strs();
    return result;
}

// Candidates are gathered in search order, and only the first occurrence of each exact path text
// is kept.
std::vector<std::string> AllKeysFor(const std::string& modelPath) {
    std::vector<std::string> keys;
    const auto append = [&keys](const std::vector<std::string>& more) {
        keys.insert(keys.end(), more.begin(), more.end());
    };
    if (IsInContainer(modelPath)) {
        const TContainerPath split = SplitContainerPath(modelPath);
        // Stored directories are compared in upper case, so for "3do\x.3do" the folders searched
        // are "3DO\" and "3DO\KEY\".
        const std::string folder = UpperCaseAscii(ExtractFilePath(split.inner));
        const std::string keyFolder = folder + "KEY\\";
        append(KeysInArchive(split.archive, &folder));
        append(KeysInArchive(split.archive, &keyFolder));
    } else {
        fs::path dir = FsPath(ResolveDiskPath(modelPath)).parent_path();
        // A model path with no folder part has an empty parent, which is read as the current
        // folder.
        if (dir.empty()) {
            dir = ".";
        }
        append(KeysInFolder(dir));
        const fs::path sub = KeySubfolder(dir);
        if (!sub.empty()) {
            append(KeysInFolder(sub));
        }
    }
    // The search locations, where the lookup would find a bare-named animation.
    for (const std::string& place : SearchPaths) {
        if (place.empty()) {
            continue;
        }
        // A container path searches its whole archive, an existing disk file is opened as an
        // archive, and anything else is searched as a folder, both directly and in its 3do/key
        // subfolder.
        if (IsInContainer(place)) {
            append(KeysInArchive(SplitContainerPath(place).archive, nullptr));
        } else if (DiskFileExists(place)) {
            append(KeysInArchive(place, nullptr));
        } else {
            append(KeysInFolder(FsPath(ResolveDiskPath(place))));
            append(KeysInFolder(FsPath(ResolveDiskPath(place + "/3do/key"))));
        }
    }
    // The two game archives come last, and an empty setting is skipped.
    for (const std::string* archive : {&JKGOB, &MOTSGOB}) {
        if (!archive->empty()) {
            append(KeysInArchive(*archive, nullptr));
        }
    }
    std::vector<std::string> once;
    std::set<std::string> seen;
    for (const std::string& key : keys) {
        if (seen.insert(key).second) {
            once.push_back(key);
        }
    }
    return once;
}

} // namespace spindrel
