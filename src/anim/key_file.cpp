/*
 * Appends new keyframe entries and node tracks to the lists that own them, returning each.
 */
#include "anim/key_file.h"

namespace spindrel {

TKEYEntry* TKEYNode::AddEntry() {
    return entries_.Add(std::make_unique<TKEYEntry>());
}

TKEYNode* TKeyFile::AddNode() {
    return nodes_.Add(std::make_unique<TKEYNode>());
}

} // namespace spindrel
