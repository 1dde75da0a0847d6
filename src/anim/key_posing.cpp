#include <string>
#include <unordered_map>
#include <vector>

#include "anim/key_file.h"
#include "base/ascii.h"
#include "model/model3do.h"

namespace spindrel {

void TKeyFile::ApplyKey(T3DO& model, std::int32_t frame) const {
    const T3DOHNodes& hnodes = model.hnodes();
    // A node goes to the first track of its name, so the k-th track of a name drives the
    // model's k-th node of that name. The nodes of each name are looked up by hash, so a
    // model and an animation with many nodes of the same name cost linear time, not their
    // product, on every frame.
    struct TNamedNodes {
        std::vector<int> indices; // in model order
        std::size_t claimed = 0;  // how many of them tracks have taken
    };
    std::unordered_map<std::string, TNamedNodes> byName;
    byName.reserve(static_cast<std::size_t>(hnodes.Count()));
    for (int i = 0; i < hnodes.Count(); ++i) {
        byName[UpperCaseAscii(hnodes.GetItem(i)->hnodename)].indices.push_back(i);
    }

    model.SetDefaultOffsets();
    for (const TKEYNode* track : nodes_) {
        const auto found = byName.find(UpperCaseAscii(track->meshname));
        if (found == byName.end() || found->second.claimed == found->second.indices.size()) {
            continue;
        }
        TNamedNodes& named = found->second;
        T3DOHNode* const node = hnodes.GetItem(named.indices[named.claimed++]);
        track->GetFrame(frame, node->offx, node->offy, node->offz, node->offpitch, node->offyaw,
                        node->offroll);
    }
    model.OffsetMeshes();
}

} // namespace spindrel
