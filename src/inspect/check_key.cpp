// The checks of an animation: what the reader stopped at, whether it can be played (frames,
// frame rate), and whether its tracks and keys are in a shape the posing can use.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "anim/key_read_notes.h"
#include "base/ascii.h"
#include "text/text_numbers.h"
#include "inspect/check_file.h"
#include "base/log_collector.h"

namespace spindrel {

using namespace check_terms;

namespace {

// True when the FPS word is a number with a fraction, which the animation keeps only the
// integer part of.
bool FractionalRate(const std::string& word) {
    std::int32_t whole = 0;
    // A word that parses as a whole integer has no fraction, and an empty word gives no note.
    if (word.empty() || ParseInt(word, whole)) {
        return false;
    }
    // For example "12.5" fails ParseInt and then parses in full (errorPos 0), so the note is
    // given.
    const TValFloatResult rate = ValFloat(word);
    return rate.errorPos == 0 && rate.value != static_cast<double>(whole);
}

void CheckHeader(const TKeyFile& key, const TKeyReadNotes& notes, TFindings& out) {
    // Zero or a negative count are both errors; the track checks below still run on whatever was
    // read.
    if (key.nframes <= 0) {
        out.Add(kError, "frames-invalid",
                "FRAMES is " + Num(key.nframes) + ": the animation has no frame to show");
    }
    if (key.fps <= 0) {
        out.Add(kError, "fps-invalid",
                "FPS is " + Num(key.fps) + ": the animation cannot be played at that rate");
    } else if (FractionalRate(notes.fpsWord)) {
        out.Add(kNote, "fps-fraction",
                "FPS " + notes.fpsWord + " plays at " + Num(key.fps) + " frames per second");
    }
}

void CheckTracks(const TKeyFile& key, TFindings& out) {
    const std::int32_t tracks = key.nodes().Count();
    if (tracks == 0) {
        out.Add(kWarning, "key-empty", "no tracks were read: the animation moves nothing");
    }
    // Maps each upper-cased mesh name to the first track carrying it, so "Head" and "HEAD" count
    // as the same name.
    std::unordered_map<std::string, std::int32_t> firstOf;
    for (std::int32_t t = 0; t < tracks; ++t) {
        const TKEYNode& track = *key.nodes().GetItem(t);
        // The label used in every entry finding of this track.
        const std::string where = "track " + Num(t) + " (" + track.meshname + ")";
        if (track.meshname.empty()) {
            out.Add(kWarning, "track-unnamed",
                    "track " + Num(t) + " has no MESH NAME: it drives nothing");
        } else if (const auto [first, added] = firstOf.emplace(UpperCaseAscii(track.meshname), t);
                   !added) {
            out.Add(kWarning, "track-name-duplicate",
                    "tracks " + Num(first->second) + " and " + Num(t) + " both drive " +
                        track.meshname +
                        ": the second drives a model's second node of that name, if it has one");
        }
        const std::int32_t entries = track.entries().Count();
        for (std::int32_t e = 0; e < entries; ++e) {
            const TKEYEntry& entry = *track.entries().GetItem(e);
            // A negative frame is always flagged, but the upper bound is checked only when FRAMES
            // is positive, because frames-invalid already covers the rest. With FRAMES 10, a key
            // at frame 10 is flagged against the range 0 to 9.
            if (entry.frame < 0 || (key.nframes > 0 && entry.frame >= key.nframes)) {
                out.Add(kWarning, "entry-frame-range",
                        where + " entry " + Num(e) + " is at frame " + Num(entry.frame) +
                            ", outside the animation's frames 0 to " + Num(key.nframes - 1));
            }
            if (e > 0) {
                // Each key is compared only with the one just above it, so keys at frames 0, 5, 3,
                // 4 flag only the 3.
                const std::int32_t before = track.entries().GetItem(e - 1)->frame;
                if (entry.frame < before) {
                    out.Add(kWarning, "entry-order",
                            where + " entry " + Num(e) + " is at frame " + Num(entry.frame) +
                                ", before the entry above it (frame " + Num(before) +
                                "): keys are read in file order, so it is used only from "
                                "frame " +
                                Num(before) + " on");
                }
            }
        }
    }
}

} // namespace

void CheckAnimation(const std::string& openPath, TFindings& out) {
    TKeyReadNotes notes;
    std::unique_ptr<TKeyFile> key;
    {
        // While it is in scope, the collector gathers the reader's log lines, and each gathered
        // line becomes a read-stopped error.
        TLogCollector log;
        key = ReadKeyNoting(openPath, notes);
        for (const std::string& line : log.lines) {
            out.Add(kError, "read-stopped", "reading stopped: " + line);
        }
    }
    // The header and track checks run even after a stop, on whatever part of the file was read.
    CheckHeader(*key, notes, out);
    CheckTracks(*key, out);
}

} // namespace spindrel
