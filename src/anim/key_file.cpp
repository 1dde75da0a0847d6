#include "anim/key_file.h"

namespace spindrel {

TKEYEntry* TKEYNode::AddEntry() {
    ownedEntries_.push_back(std::make_unique<TKEYEntry>());
    TKEYEntry* const entry = ownedEntries_.back().get();
    entries_.Add(entry);
    return entry;
}

TKEYNode* TKeyFile::AddNode() {
    ownedNodes_.push_back(std::make_unique<TKEYNode>());
    TKEYNode* const node = ownedNodes_.back().get();
    nodes_.Add(node);
    return node;
}

} // namespace spindrel
