/*
 * Holds the viewer's commands that need no widgets: glTF export and import into a folder, checking
 * the loaded files and wording the report, finding an animation's unmatched tracks, and parsing a
 * typed picture size. Each function works only on what it is passed and returns plain values.
 * CheckLoadedFiles alone touches shared state, saving ProjectDir before the checks and restoring
 * it afterwards.
 */
#include "app/viewer_commands.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "anim/key_file.h"
#include "export/gltf_export.h"
#include "files/container_names.h"
#include "files/game_files.h"
#include "files/path_names.h"
#include "import/gltf_import.h"
#include "inspect/check_file.h"
#include "inspect/check_plan.h"
#include "inspect/fit.h"
#include "model/model3do.h"
#include "model/project_dir.h"

namespace spindrel {

void ExportModel(const T3DO& model, const std::vector<TListedKey>& keys, const std::string& path) {
    std::vector<TNamedKey> named;
    named.reserve(keys.size());
    for (const TListedKey& key : keys) {
        named.push_back({key.name, key.key});
    }
    WriteGltf(BuildGltf(model, named), path);
}

TImportedPaths ImportIntoFolder(
    const std::string& gltfPath, const std::string& folder,
    const std::function<bool(const std::vector<std::string>& existing)>& replace) {
    namespace fs = std::filesystem;
    const TImported imported = ImportGltfFile(gltfPath, TImportOptions{});
    const fs::path out(folder);
    // The model's file first, then its animations', then the textures.
    const std::vector<std::string> files = ImportedFiles(imported);
    std::vector<std::string> existing;
    for (const std::string& file : files) {
        // Only the files this import would write are tested, so other files in the folder raise no
        // question.
        if (fs::exists(out / file)) {
            existing.push_back((out / file).string());
        }
    }
    // `replace` is asked only when something would be overwritten; a refusal returns empty paths
    // before anything is written.
    if (!existing.empty() && !replace(existing)) {
        return {};
    }
    InstallImported(imported, folder, !existing.empty());
    TImportedPaths paths;
    paths.model = (out / files.front()).string();
    for (std::size_t i = 0; i < imported.keys.size(); ++i) {
        // files[1 + i] is the file of animation i, because index 0 is the model.
        paths.keys.push_back((out / files[1 + i]).string());
    }
    paths.warnings = imported.warnings;
    return paths;
}

std::vector<TFinding> CheckLoadedFiles(const std::vector<std::string>& paths) {
    // The checks open what they are given as it stands, so a bare name (an animation the
    // lookup found) becomes the file the lookup finds now.
    std::vector<std::string> located;
    for (const std::string& path : paths) {
        std::string found = path;
        // Container paths and paths with a directory part are kept. A bare name that the lookup
        // does not find also stays as given, for the check to report.
        if (!IsInContainer(path) && !HasDirectoryPart(path)) {
            if (std::string full = FindGameFile(path); !full.empty()) {
                found = std::move(full);
            }
        }
        located.push_back(std::move(found));
    }
    // The checks set ProjectDir, so it is saved here and put back below.
    const std::string projectDir = ProjectDir;
    std::vector<TFinding> findings;
    for (const TCheckItem& item : PlanCheck(located)) {
        // Findings already known when planning come before those of the item's own check.
        findings.insert(findings.end(), item.known.begin(), item.known.end());
        if (item.check) {
            const std::vector<TFinding> found = CheckItem(item);
            findings.insert(findings.end(), found.begin(), found.end());
        }
    }
    ProjectDir = projectDir;
    // A stable sort keeps the found order within each severity.
    std::stable_sort(findings.begin(), findings.end(), [](const TFinding& a, const TFinding& b) {
        return a.severity < b.severity;
    });
    return findings;
}

std::vector<std::string> CheckReport(const std::vector<TFinding>& findings) {
    // Counted by severity as index 0 errors, 1 warnings and 2 notes, as the summary line reads
    // them.
    std::size_t counts[3] = {0, 0, 0};
    for (const TFinding& finding : findings) {
        ++counts[static_cast<std::size_t>(finding.severity)];
    }
    const auto count = [](std::size_t n, const char* what) {
        // For example, 1 error, 0 warnings and 2 notes read "Check: 1 error, 0 warnings, 2 notes".
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    std::vector<std::string> lines;
    lines.push_back("Check: " + count(counts[0], "error") + ", " + count(counts[1], "warning") +
                    ", " + count(counts[2], "note"));
    for (const TFinding& finding : findings) {
        lines.push_back(FindingLine(finding));
    }
    return lines;
}

std::vector<std::string> TracksWithoutNode(const T3DO& model, const TKeyFile& key) {
    return FitKey(model, key).tracksWithoutNode;
}

// Trace "640 x 480": the first number reads 640 and skips the space, 'x' is passed, the second
// number reads 480, and the text ends, so the result is true.
bool ParsePictureSize(const std::string& text, int& width, int& height) {
    std::size_t at = 0;
    const auto skipSpaces = [&] {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
    };
    const auto number = [&](int& out) {
        skipSpaces();
        const std::size_t start = at;
        long value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
            value = value * 10 + (text[at] - '0');
            // Stops as soon as the value passes the limit, so long digit runs cannot overflow:
            // "9000" fails at its fourth digit.
            if (value > kMaxPictureSide) {
                return false;
            }
            ++at;
        }
        // No digits at all, or a value of zero, as in "0x480", fails.
        if (at == start || value < 1) {
            return false;
        }
        out = static_cast<int>(value);
        skipSpaces();
        return true;
    };
    int w = 0;
    int h = 0;
    if (!number(w) || at >= text.size() ||
        (text[at] != 'x' && text[at] != 'X' && text[at] != '*')) {
        return false;
    }
    ++at;
    // Text left after the height, as in "640x480px", fails; trailing spaces were already skipped.
    if (!number(h) || at != text.size()) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace spindrel
