#pragma once
// The checks of one file, by kind. Each runs in a worker process (worker_pool.h), so it may
// set ProjectDir and install its own log sink; it reports through `out` and never throws.
//
// Codes, by kind (severity in brackets):
//   any file    unreadable [error]: it cannot be opened at all
//               name-too-long [note]: the older GOB layout keeps 8.3 names only (not
//               given for files in a GOB 2.0 archive, whose layout keeps long names)
//               not-a-model, not-an-animation [error]: not of the format its extension
//               names (no 3DO section, no KEY header); nothing else is checked then
//   model       read-stopped [error]: the reader stopped early (its message)
//               corner-vertex-range [error]: a face corner names a vertex the mesh lacks
//               corner-texture-range [warning]: ... a texture vertex the mesh lacks
//               face-material-range [error]: a face names a material the model lacks
//               face-corners [error]: a face of fewer than three corners
//               node-mesh-range, node-parent-range [error]: a node's index out of range
//               node-parent-loop [error]: nodes that are their own ancestors
//               node-name-duplicate [warning]: two nodes of one name
//               mesh-unused [warning]: a mesh that no node carries
//               material-missing [warning]: the game's lookup finds no such MAT
//               model-empty [error]: nothing of a model was read
//   animation   read-stopped [error]; frames-invalid, fps-invalid [error]: no frame to
//               show, no frame rate to play at; fps-fraction [note]: "FPS 12.5" plays at
//               12; key-empty [warning]: no tracks; track-unnamed,
//               track-name-duplicate [warning]; entry-frame-range [warning]: a key outside
//               0 to FRAMES - 1; entry-order [warning]: a key before the one above it
//   texture     mat-unreadable [error]: the MAT reader refuses it; mat-empty [error]: no
//               pixels; mat-size [error]: shorter than its header says
//   palette     cmp-size [error below the palette's end, warning below the remap table's]

#include <cstdint>
#include <string>

#include "inspect/check_plan.h"
#include "inspect/findings.h"

namespace spindrel {

// Shorthands for the checks' own files (`using namespace check_terms;` there).
namespace check_terms {
inline constexpr TSeverity kError = TSeverity::Error;
inline constexpr TSeverity kWarning = TSeverity::Warning;
inline constexpr TSeverity kNote = TSeverity::Note;
// A count or index in a finding's message.
inline std::string Num(std::int64_t value) {
    return std::to_string(value);
}
} // namespace check_terms

// All findings of one planned file (item.check must be true). Never throws.
std::vector<TFinding> CheckItem(const TCheckItem& item);

// The kinds' checks. `openPath` is the path to open (a bare name made relative to the
// current folder, so the resource lookup never redirects it).
// `longNameArchive`: the model lies in an archive whose layout keeps long names.
void CheckModel(const std::string& openPath, bool longNameArchive, TFindings& out);
void CheckAnimation(const std::string& openPath, TFindings& out);
void CheckMaterial(const std::string& openPath, TFindings& out);
void CheckPalette(const std::string& openPath, TFindings& out);

// Whether the 8.3 rule has nothing to say about `item`'s names. What each layout can store:
// the older GOB layout a 13-byte name field without directories, so flat 8.3 names (its
// writer cuts longer ones); GOB 2.0, and the .goo files that use it, a 128-byte field
// holding the whole path with its directories. A file inside a GOB 2.0 archive, and a
// model's material that the same archive is to hold, are therefore fine with long names;
// files on disk may yet go into an archive of either layout and keep the note.
bool InLongNameArchive(const TCheckItem& item);

} // namespace spindrel
