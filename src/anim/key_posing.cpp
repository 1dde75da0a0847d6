#include <vector>

#include "anim/key_file.h"
#include "base/ascii.h"
#include "model/model3do.h"

namespace spindrel {

void TKeyFile::ApplyKey(T3DO& model, std::int32_t frame) const {
    const T3DOHNodes& hnodes = model.hnodes();
    // One flag per model node: a node goes to the first track of its name, so two tracks
    // of one name drive the model's first and second node of that name.
    std::vector<bool> claimed(static_cast<std::size_t>(hnodes.Count()), false);
    model.SetDefaultOffsets();
    for (const TKEYNode* track : nodes_) {
        for (int i = 0; i < hnodes.Count(); ++i) {
            T3DOHNode* const node = hnodes.GetItem(i);
            if (claimed[static_cast<std::size_t>(i)] ||
                !SameTextAscii(node->hnodename, track->meshname)) {
                continue;
            }
            claimed[static_cast<std::size_t>(i)] = true;
            track->GetFrame(frame, node->offx, node->offy, node->offz, node->offpitch, node->offyaw,
                            node->offroll);
            break;
        }
    }
    model.OffsetMeshes();
}

} // namespace spindrel
