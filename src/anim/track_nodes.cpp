/*
 * Maps tracks to model nodes by the same rule the posing code uses. Model node indices are grouped
 * by upper-cased name, and each track takes the next unclaimed index of its own name. Example:
 * nodes "arm" and "ARM" with tracks "Arm", "arm" and "arm" give 0, 1 and -1.
 */
#include "anim/track_nodes.h"

#include <string>
#include <unordered_map>

#include "base/ascii.h"

namespace spindrel {

std::vector<int> DrivenNodes(const T3DO& model, const TKeyFile& key) {
    struct TNamedNodes {
        std::vector<int> indices; // in model order
        std::size_t claimed = 0;
    };
    const T3DOHNodes& hnodes = model.hnodes();
    std::unordered_map<std::string, TNamedNodes> byName;
    for (int i = 0; i < hnodes.Count(); ++i) {
        byName[UpperCaseAscii(hnodes.GetItem(i)->hnodename)].indices.push_back(i);
    }
    std::vector<int> driven;
    driven.reserve(static_cast<std::size_t>(key.nodes().Count()));
    for (const TKEYNode* track : key.nodes()) {
        const auto found = byName.find(UpperCaseAscii(track->meshname));
        // A name the model lacks and a name whose nodes are all taken both give -1, so the result
        // always has one slot per track.
        if (found == byName.end() || found->second.claimed == found->second.indices.size()) {
            driven.push_back(-1);
            continue;
        }
        driven.push_back(found->second.indices[found->second.claimed++]);
    }
    return driven;
}

} // namespace spindrel
