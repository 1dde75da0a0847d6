#pragma once
// How well an animation fits a model: the posing drives a model's node by name (each track
// takes the first node of its name that no earlier track took, letters compared without
// regard to case), so a track whose name the model lacks moves nothing, and a node that no
// track names keeps its pose from the model file.

#include <cstdint>
#include <string>
#include <vector>

#include "model/model3do.h"

namespace spindrel {

struct TFitResult {
    std::string path;
    bool read = false;    // false: the file could not be opened (problems say why)
    bool stopped = false; // the reader stopped part-way (problems say where)
    std::int32_t tracks = 0;
    std::int32_t matched = 0; // tracks that find a node
    std::vector<std::string> tracksWithoutNode;
    std::vector<std::string> nodesNotDriven; // "#<index>" for a node without a name
    std::int32_t frames = 0;
    std::int32_t fps = 0;
    // What makes the animation play badly or not at all, for people.
    std::vector<std::string> problems;

    bool Usable() const { return read && frames > 0 && fps > 0; }
    // Read to its end, every track finds a node, and the animation can be played.
    bool Full() const { return Usable() && !stopped && tracks > 0 && matched == tracks; }
};

// Reads the animation at `path` (plain, container or bare name, as TKeyFile::CreateFromFile
// takes it) and matches it against `model`. What the reader logs becomes a problem; a file
// that cannot be opened gives read = false. Never throws.
TFitResult FitAnimation(const T3DO& model, const std::string& path);

// Best fit first: full fits, then by the share of tracks that find a node, then by the
// number that do, then by fewer nodes left undriven; unreadable files last. Stable.
void SortByFit(std::vector<TFitResult>& results);

// For the trip from a worker process. Decoding throws std::runtime_error on damaged bytes.
std::string EncodeFit(const TFitResult& result);
TFitResult DecodeFit(const std::string& bytes);

// The animations `fit --all-keys` tries for the model at `modelPath` (a plain or container
// path): the .key files in the model's folder and in its key subfolder (inside the archive
// for a stored model), then every .key file stored in the archives JKGOB and MOTSGOB, each
// path once. Folders and archives that cannot be read add nothing. Never throws.
std::vector<std::string> AllKeysFor(const std::string& modelPath);

} // namespace spindrel
