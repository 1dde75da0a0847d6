#pragma once
// The work behind the viewer's Export, Save picture and Check commands and the KEYs list's
// fit marks, without widgets: the main window gathers what is loaded, calls these and shows
// the results.

#include <functional>
#include <string>
#include <vector>

#include "inspect/findings.h"

namespace spindrel {

class T3DO;
class TKeyFile;

// One animation of the list: the name it is listed under and the animation itself.
struct TListedKey {
    std::string name;
    const TKeyFile* key = nullptr; // not null
};

// Writes `model` with every one of `keys` as glTF to `path` (".glb": binary, else JSON).
// Throws the exporter's Exception ("Cannot export ...", "Cannot write <path>: ...").
void ExportModel(const T3DO& model, const std::vector<TListedKey>& keys, const std::string& path);

// What Import glTF opens: the model's file and its animations' files, as written.
struct TImportedPaths {
    std::string model;
    std::vector<std::string> keys;
    std::vector<std::string> warnings; // what the conversion left out or changed
};

// Converts the glTF (".glb" or ".gltf", external buffers and images beside it) at
// `gltfPath` with the default options and writes the game's layout into `folder` (made when
// missing) as a whole. Files it would replace are listed to `replace` first, which returns
// whether to go on; when it says no, nothing is written and the result is empty. Throws the
// import's Exception ("<file>: <part>: <why>", "Cannot ...") with `folder` as it was.
TImportedPaths ImportIntoFolder(
    const std::string& gltfPath, const std::string& folder,
    const std::function<bool(const std::vector<std::string>& existing)>& replace);

// The findings of `check` for the files at `paths` (the model's, then its animations'; a
// bare name is looked up as the viewer found it), errors first, then warnings, then notes,
// each in the order found. The checks set ProjectDir for their own work; it is the same
// afterwards. Never throws.
std::vector<TFinding> CheckLoadedFiles(const std::vector<std::string>& paths);

// The lines the Messages window shows for `findings`, top to bottom: a summary, then one
// line per finding.
std::vector<std::string> CheckReport(const std::vector<TFinding>& findings);

// The tracks of `key` that find no node of `model` (the names the posing looks for and
// misses), in track order; empty when the animation fits.
std::vector<std::string> TracksWithoutNode(const T3DO& model, const TKeyFile& key);

// A picture size typed as "<width>x<height>" ("640x480", "640 x 480", "640*480"), each side
// 1 to kMaxPictureSide. False for anything else, with width and height unchanged.
inline constexpr int kMaxPictureSide = 8192;
bool ParsePictureSize(const std::string& text, int& width, int& height);

} // namespace spindrel
