// spindrel-tool check: reports what is broken or missing in models, animations, textures,
// palettes, folders and archives, one finding per line or as JSON. Exit code 1 when any
// finding is an error, so scripts can gate on it.
//
// Files are checked in worker processes, one file per job (worker_pool.h tells why
// processes); the archives named are opened here first, so every worker shares their
// directories. The output is in the order of the paths given, whatever order the workers
// finish in.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "inspect/check_file.h"
#include "inspect/check_plan.h"
#include "tool/command.h"
#include "inspect/findings.h"
#include "tool/progress.h"
#include "jobs/worker_pool.h"

namespace spindrel::tool {

namespace {

using json = nlohmann::ordered_json;

struct TCheckOptions {
    std::vector<std::string> paths;
    bool json = false;
    int jobs = 0;
};

struct TTally {
    std::size_t files = 0;
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t notes = 0;
};

std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Every finding, in plan order: what planning found, then what the file's check found.
std::vector<TFinding> Gather(const std::vector<TCheckItem>& items,
                             const std::vector<std::size_t>& checked,
                             const std::vector<TJobOutcome>& outcomes) {
    std::vector<TFinding> all;
    std::size_t job = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        all.insert(all.end(), items[i].known.begin(), items[i].known.end());
        if (job < checked.size() && checked[job] == i) {
            const TJobOutcome& outcome = outcomes[job++];
            std::vector<TFinding> found;
            std::string failure = outcome.result;
            if (outcome.finished) {
                try {
                    found = DecodeFindings(outcome.result);
                    failure.clear();
                } catch (const std::exception& e) {
                    failure = e.what();
                }
            }
            if (!failure.empty()) {
                found.push_back({items[i].path, TSeverity::Error, "check-failed",
                                 "the check of this file did not finish: " + failure});
            }
            all.insert(all.end(), found.begin(), found.end());
        }
    }
    return all;
}

int RunCheck(const TCheckOptions& options) {
    const std::vector<TCheckItem> items = PlanCheck(options.paths);
    std::vector<std::size_t> checked;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].check) {
            checked.push_back(i);
        }
    }
    TProgress progress("check", "files", checked.size());
    const std::vector<TJobOutcome> outcomes = RunJobs(
        checked.size(), WorkerCount(options.jobs),
        [&](std::size_t job) { return EncodeFindings(CheckItem(items[checked[job]])); },
        [&](std::size_t done) { progress.Update(done); });
    progress.Finish();

    const std::vector<TFinding> findings = Gather(items, checked, outcomes);
    TTally tally;
    tally.files = checked.size();
    for (const TFinding& finding : findings) {
        switch (finding.severity) {
        case TSeverity::Error:
            ++tally.errors;
            break;
        case TSeverity::Warning:
            ++tally.warnings;
            break;
        case TSeverity::Note:
            ++tally.notes;
            break;
        }
    }

    if (options.json) {
        json list = json::array();
        for (const TFinding& finding : findings) {
            list.push_back(FindingJson(finding));
        }
        const json out = {{"files", tally.files},
                          {"errors", tally.errors},
                          {"warnings", tally.warnings},
                          {"notes", tally.notes},
                          {"findings", std::move(list)}};
        // Names are 8-bit text of unknown encoding: bytes that are not UTF-8 are replaced.
        std::cout << out.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
    } else {
        for (const TFinding& finding : findings) {
            std::cout << FindingLine(finding) << "\n";
        }
        std::cout << "checked " << Counted(tally.files, "file", "files") << ": "
                  << Counted(tally.errors, "error", "errors") << ", "
                  << Counted(tally.warnings, "warning", "warnings") << ", "
                  << Counted(tally.notes, "note", "notes") << "\n";
    }
    return tally.errors > 0 ? 1 : 0;
}

const bool registered = RegisterCommand(
    "check",
    "Report what is broken or missing in models, animations, textures, palettes, folders and "
    "archives (exit code 1 on an error)",
    [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TCheckOptions>();
        command
            .add_option("PATH", options->paths,
                        "A model, animation, MAT, CMP, folder, archive, or archive>name")
            ->required();
        command.add_flag("--json", options->json, "Print the findings as JSON");
        command.add_option("--jobs", options->jobs, "Worker processes (0: one per core)")
            ->capture_default_str();
        return [options]() { return RunCheck(*options); };
    });

} // namespace

} // namespace spindrel::tool
