// The document's one binary buffer and the views and accessors into it.

#include <algorithm>
#include <cstring>
#include <limits>

#include "export/gltf_parts.h"

namespace spindrel {

namespace {

// Buffer 0's bytes; the buffer is made on first use, so every view can name buffer 0.
std::vector<unsigned char>& Buffer(tinygltf::Model& document) {
    if (document.buffers.empty()) {
        document.buffers.emplace_back();
    }
    return document.buffers.front().data;
}

// A new view over `size` bytes appended to the buffer, each view starting on a 4-byte
// boundary as float accessors need.
int AddView(tinygltf::Model& document, const void* bytes, std::size_t size) {
    std::vector<unsigned char>& data = Buffer(document);
    // Pads the buffer with zeros to a multiple of 4: a size of 13 becomes 16, and 16 stays 16.
    data.resize((data.size() + 3) / 4 * 4, 0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = size;
    data.resize(data.size() + size);
    // Empty values are not copied, since their data() need not point anywhere.
    if (size != 0) {
        std::memcpy(data.data() + view.byteOffset, bytes, size);
    }
    document.bufferViews.push_back(view);
    return static_cast<int>(document.bufferViews.size()) - 1;
}

} // namespace

int AddFloatAccessor(tinygltf::Model& document, const std::vector<float>& values, int type,
                     bool bounds, int target) {
    // Floats per element: 3 for VEC3, 4 for VEC4.
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(type));
    tinygltf::Accessor accessor;
    accessor.bufferView = AddView(document, values.data(), values.size() * sizeof(float));
    // AddView has just appended this view, so back() is it.
    document.bufferViews.back().target = target;
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    accessor.type = type;
    // Twelve floats of VEC3 make 4 elements.
    accessor.count = values.size() / static_cast<std::size_t>(components);
    if (bounds) {
        // The bounds start at opposite extremes, so the first value of each component replaces
        // both.
        accessor.minValues.assign(static_cast<std::size_t>(components),
                                  std::numeric_limits<double>::max());
        accessor.maxValues.assign(static_cast<std::size_t>(components),
                                  std::numeric_limits<double>::lowest());
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Float i belongs to component i mod components: with VEC3, float 7 is the y of
            // element 2.
            const std::size_t c = i % static_cast<std::size_t>(components);
            accessor.minValues[c] = std::min<double>(accessor.minValues[c], values[i]);
            accessor.maxValues[c] = std::max<double>(accessor.maxValues[c], values[i]);
        }
    }
    document.accessors.push_back(accessor);
    return static_cast<int>(document.accessors.size()) - 1;
}

int AddBytesView(tinygltf::Model& document, const std::vector<std::uint8_t>& bytes) {
    // Raw bytes with no accessor, aligned like every view.
    return AddView(document, bytes.data(), bytes.size());
}

} // namespace spindrel
