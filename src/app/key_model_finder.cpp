/*
 * FindModelForKey picks the .3do model that an animation's tracks fit best, reading and scoring
 * candidates while a quiet message sink keeps their log lines out of sight. ModelsIn lists a
 * folder's models sorted by path, Score counts how many tracks land on distinct nodes of the same
 * name, and FindModelForKey ranks the candidates and keeps the best. Any failure, whether of the
 * animation or of the search as a whole, ends in an empty string rather than an exception.
 */
#include "app/key_model_finder.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "anim/key_file.h"
#include "base/ascii.h"
#include "base/log.h"
#include "model/model3do.h"

namespace spindrel {

namespace {

namespace fs = std::filesystem;

// Swallows what the readers log while candidates are tried.
class TQuietSink : public TMessageSink {
public:
    TQuietSink() : scope_(*this) {}
    void AddLine(const std::string&) override {}
    void ShowLog() override {}
    // Every box the readers raise is answered as if OK were pressed, so no candidate waits on the
    // user.
    int ShowMessageBox(const std::string&, const std::string&, int) override { return kIdOk; }

private:
    TScopedMessageSink scope_;
};

std::vector<fs::path> ModelsIn(const fs::path& folder) {
    std::vector<fs::path> models;
    std::error_code error;
    // With the error_code forms a missing or unreadable folder gives an empty list instead of
    // throwing, and the loop stops at the first error.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) &&
            UpperCaseAscii(it->path().extension().string()) == ".3DO") {
            models.push_back(it->path());
        }
    }
    // Sorting by path makes ties, which the strict comparison below leaves with the earlier
    // candidate, go to the first by name.
    std::sort(models.begin(), models.end());
    return models;
}

struct TScore {
    int matched = 0;
    int undriven = 0;
};

// How the key's tracks land on the model's nodes, by the posing's rule.
TScore Score(const TKeyFile& key, const T3DO& model) {
    std::map<std::string, std::vector<int>> nodesOf;
    for (int i = 0; i < model.hnodes().Count(); ++i) {
        nodesOf[UpperCaseAscii(model.hnodes().GetItem(i)->hnodename)].push_back(i);
    }
    std::map<std::string, std::size_t> taken;
    TScore score;
    for (int t = 0; t < key.nodes().Count(); ++t) {
        const std::string name = UpperCaseAscii(key.nodes().GetItem(t)->meshname);
        const auto found = nodesOf.find(name);
        // taken caps the matches of a name at its node count: a model with two ARM nodes and three
        // ARM tracks gets matched 2.
        if (found != nodesOf.end() && taken[name] < found->second.size()) {
            ++taken[name];
            ++score.matched;
        }
    }
    score.undriven = model.hnodes().Count() - score.matched;
    return score;
}

} // namespace

std::string FindModelForKey(const std::string& keyPath) {
    try {
        const TQuietSink quiet;
        const std::unique_ptr<TKeyFile> key = TKeyFile::CreateFromFile(keyPath);
        const int tracks = key->nodes().Count();
        if (tracks == 0) {
            return {};
        }
        const fs::path folder = fs::path(keyPath).parent_path();
        // A bare file name has an empty parent path, which means the current directory.
        std::vector<fs::path> candidates = ModelsIn(folder.empty() ? fs::path(".") : folder);
        // For "3do/key/walk.key" the folder's name is "key", so the models in "3do" are appended
        // after its own.
        if (UpperCaseAscii(folder.filename().string()) == "KEY") {
            const std::vector<fs::path> above = ModelsIn(folder.parent_path());
            candidates.insert(candidates.end(), above.begin(), above.end());
        }
        if (candidates.size() > static_cast<std::size_t>(kModelsTried)) {
            candidates.resize(static_cast<std::size_t>(kModelsTried));
        }
        std::string best;
        // Full fit first, then more tracks matched, then fewer nodes left alone.
        std::tuple<bool, int, int> bestRank{false, 0, 0};
        for (const fs::path& candidate : candidates) {
            try {
                const std::unique_ptr<T3DO> model = T3DO::CreateFromFile(candidate.string(), 0);
                const TScore score = Score(*key, *model);
                const std::tuple<bool, int, int> rank{score.matched == tracks, score.matched,
                                                      -score.undriven};
                // A model no track drives is never kept, so an empty result means no candidate
                // matched; a rank such as {true,5,-2} beats {true,5,-7}, and {false,4,0} beats
                // {false,3,0}.
                if (score.matched > 0 && (best.empty() || rank > bestRank)) {
                    best = candidate.string();
                    bestRank = rank;
                }
            } catch (const std::exception&) {
                // A model that cannot be read is not the one.
            }
        }
        return best;
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace spindrel
