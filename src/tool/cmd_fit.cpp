// spindrel-tool fit: which animations a model can play. For each animation: how many of its
// tracks find a node of the model by name, the names missing on either side, and whether
// its frames and frame rate can be played; best fit first.
//
// Exit code 1 when the model or one of the animations cannot be read, 0 otherwise (however
// badly they fit). The animations are read in worker processes (worker_pool.h), forked once
// the model is in memory.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "files/container_names.h"
#include "files/game_files.h"
#include "files/path_names.h"
#include "model/model3do.h"
#include "model/project_dir.h"
#include "tool/command.h"
#include "files/command_line_path.h"
#include "inspect/fit.h"
#include "tool/input_files.h"
#include "tool/progress.h"
#include "tool/search_option.h"
#include "jobs/worker_pool.h"

namespace spindrel::tool {

namespace {

using json = nlohmann::ordered_json;

struct TFitOptions {
    std::string model;
    TKeyArguments keys;
    bool allKeys = false;
    bool json = false;
    int jobs = 0;
};

// Plain output lists at most this many names per line; JSON lists them all.
constexpr std::size_t kNamesShown = 20;

std::string NameList(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
        // A track without a MESH NAME would otherwise show as a bare comma.
        text += (i == 0 ? "" : ", ") + (names[i].empty() ? std::string("(no name)") : names[i]);
    }
    if (names.size() > kNamesShown) {
        text += " and " + std::to_string(names.size() - kNamesShown) + " more";
    }
    return text;
}

void PrintPlain(const std::string& model, int nodes, const std::vector<TFitResult>& results) {
    std::size_t full = 0;
    for (const TFitResult& r : results) {
        if (r.Full()) {
            ++full;
        }
    }
    std::cout << model << ": " << nodes << (nodes == 1 ? " node; " : " nodes; ") << results.size()
              << (results.size() == 1 ? " animation" : " animations") << " tried, " << full
              << " fit fully\n";
    for (const TFitResult& r : results) {
        std::cout << r.path << ": ";
        if (!r.read) {
            std::cout << "not read\n";
        } else {
            std::cout << (r.Full() ? "full fit: " : "") << r.matched << " of " << r.tracks
                      << (r.tracks == 1 ? " track finds" : " tracks find") << " a node; "
                      << r.frames << " frames at " << r.fps << " fps\n";
        }
        if (!r.tracksWithoutNode.empty()) {
            std::cout << "  tracks without a node: " << NameList(r.tracksWithoutNode) << "\n";
        }
        if (r.read && !r.nodesNotDriven.empty()) {
            std::cout << "  nodes no track drives: " << NameList(r.nodesNotDriven) << "\n";
        }
        for (const std::string& problem : r.problems) {
            std::cout << "  " << problem << "\n";
        }
    }
}

void PrintJson(const std::string& model, int nodes, const std::vector<TFitResult>& results) {
    json list = json::array();
    for (const TFitResult& r : results) {
        list.push_back({{"path", r.path},
                        {"read", r.read},
                        {"stopped", r.stopped},
                        {"full", r.Full()},
                        {"tracks", r.tracks},
                        {"matched", r.matched},
                        {"tracks_without_node", r.tracksWithoutNode},
                        {"nodes_not_driven", r.nodesNotDriven},
                        {"frames", r.frames},
                        {"fps", r.fps},
                        {"usable", r.Usable()},
                        {"problems", r.problems}});
    }
    const json out = {{"model", model}, {"nodes", nodes}, {"animations", std::move(list)}};
    // Names are 8-bit text of unknown encoding: bytes that are not UTF-8 are replaced.
    std::cout << out.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

int RunFit(const TFitOptions& options) {
    const std::string modelPath = CommandLineResource(options.model);
    // The model's own warnings go to standard error, as with info.
    const std::unique_ptr<T3DO> model = ReadModelArgument(options.model, 0);
    // Animations named bare are looked for beside the model, as in the viewer.
    SetModelLocation(modelPath);

    std::vector<std::string> keys;
    for (const std::string& key : options.keys.All()) {
        keys.push_back(CommandLineResource(key));
    }
    if (options.allKeys) {
        // A model named bare was found by the resource lookup: its folder is where it was
        // found (beside, or inside an archive).
        std::string located = modelPath;
        if (!HasDirectoryPart(modelPath) && !IsInContainer(modelPath)) {
            const std::string found = FindGameFile(modelPath);
            located = found.empty() ? modelPath : found;
        }
        const std::vector<std::string> found = AllKeysFor(located);
        keys.insert(keys.end(), found.begin(), found.end());
    }

    TProgress progress("fit", "animations", keys.size());
    const std::vector<TJobOutcome> outcomes = RunJobs(
        keys.size(), WorkerCount(options.jobs),
        [&](std::size_t job) { return EncodeFit(FitAnimation(*model, keys[job])); },
        [&](std::size_t done) { progress.Update(done); });
    progress.Finish();

    std::vector<TFitResult> results;
    bool allRead = true;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        TFitResult result;
        std::string failure = outcomes[i].result;
        if (outcomes[i].finished) {
            try {
                result = DecodeFit(outcomes[i].result);
                failure.clear();
            } catch (const std::exception& e) {
                failure = e.what();
            }
        }
        if (!failure.empty()) {
            result = {};
            result.path = keys[i];
            result.problems.push_back("the fit of this file did not finish: " + failure);
        }
        allRead = allRead && result.read;
        results.push_back(std::move(result));
    }
    SortByFit(results);

    const int nodes = model->hnodes().Count();
    if (options.json) {
        PrintJson(options.model, nodes, results);
    } else {
        PrintPlain(options.model, nodes, results);
    }
    return allRead ? 0 : 1;
}

const bool registered = RegisterCommand(
    "fit", "Show which animations fit a model: tracks that find a node by name, best fit first",
    [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TFitOptions>();
        command.add_option("MODEL", options->model, "The model: a path, archive>name or bare name")
            ->required();
        AddKeyArguments(command, options->keys,
                        "Animations to try: paths, archive>name or bare names");
        CLI::Option* all = command.add_flag(
            "--all-keys", options->allKeys,
            "Try every KEY in the model's folder, its key subfolder and the game's archives");
        command.add_flag("--json", options->json, "Print the result as JSON");
        command.add_option("-j,--jobs", options->jobs, "Worker processes (0: one per core)")
            ->capture_default_str();
        command.callback([options, all]() {
            if (options->keys.All().empty() && all->count() == 0) {
                throw CLI::ValidationError("KEY", "give animations to try, or --all-keys");
            }
        });
        AddSearchOption(command);
        return [options]() { return RunFit(*options); };
    });

} // namespace

} // namespace spindrel::tool
