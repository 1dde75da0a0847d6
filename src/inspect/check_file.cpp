/*
 * Runs the checks of one planned file and returns what they found. CheckItem first turns a bare
 * name into a path relative to the current folder. It then hands that path to the check for the
 * file's kind and turns any exception from that check into a single "unreadable" error. Last, it
 * adds the 8.3 name note. InLongNameArchive decides whether that note applies, and the model check
 * uses it too.
 */
#include "inspect/check_file.h"

#include <exception>

#include "files/container_names.h"
#include "files/container_paths.h"
#include "files/path_names.h"

namespace spindrel {

bool InLongNameArchive(const TCheckItem& item) {
    if (item.archive.empty()) {
        return false;
    }
    // Only the GOB2 and GOO kinds keep long names; any other container kind, or a file that is in
    // no archive, falls under the 8.3 rule.
    const TContainerKind kind = GetContainerKind(item.archive);
    return kind == ckGOB2 || kind == ckGOO;
}

namespace {

void CheckNameLength(const TCheckItem& item, TFindings& out) {
    if (InLongNameArchive(item)) {
        return;
    }
    const std::string name = ExtractContainerFileName(item.path);
    // OldGobName gives the name as the older layout would store it, so an unchanged result means
    // the name already fits and no note is given.
    const std::string cut = OldGobName(name);
    if (cut != name) {
        out.Add(TSeverity::Note, "name-too-long",
                name +
                    " is longer than an 8.3 name: an archive of the older GOB layout "
                    "would store it as " +
                    cut);
    }
}

} // namespace

std::vector<TFinding> CheckItem(const TCheckItem& item) {
    TFindings out(item.path);
    // A bare name would go through the resource lookup, which may find another file.
    const std::string openPath =
        IsInContainer(item.path) || HasDirectoryPart(item.path) ? item.path : "./" + item.path;
    try {
        switch (item.kind) {
        case TFileKind::Model:
            CheckModel(openPath, InLongNameArchive(item), out);
            break;
        case TFileKind::Animation:
            CheckAnimation(openPath, out);
            break;
        case TFileKind::Material:
            CheckMaterial(openPath, out);
            break;
        case TFileKind::Palette:
            CheckPalette(openPath, out);
            break;
        // Archives and other files get no content check, only the name note below.
        case TFileKind::Archive:
        case TFileKind::Other:
            break;
        }
    } catch (const std::exception& e) {
        // Findings the check added before it threw stay in `out`, and the error is added after
        // them.
        out.Add(TSeverity::Error, "unreadable", e.what());
    }
    // This runs outside the try, so a file that could not be read still gets its name note.
    CheckNameLength(item, out);
    return out.Items();
}

} // namespace spindrel
