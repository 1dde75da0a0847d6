// Reading glTF accessors, with every offset and count checked against the bytes there are.

#include <cstring>
#include <limits>

#include "import/import_parts.h"

namespace spindrel::import {

namespace {

// One accessor as found in its buffer: `count` elements starting at `data`, each `stride` bytes
// after the last, each made of `components` values of `componentBytes` bytes. With count 0, data
// stays null.
struct TView {
    const unsigned char* data = nullptr;
    std::size_t count = 0;
    std::size_t stride = 0;
    int components = 0;
    int componentType = 0;
    std::size_t componentBytes = 0;
    bool normalized = false;
};

// Any component type not listed gives 0, which Locate rejects as an unknown type.
std::size_t ComponentBytes(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
    default:
        return 0;
    }
}

// Checks the index, sparseness, type, buffer view and buffer, in that order. The line after each
// check indexes with the value just checked, so Fail must not return.
TView Locate(const tinygltf::Model& document, int index, const std::string& file,
             const std::string& part) {
    if (index < 0 || static_cast<std::size_t>(index) >= document.accessors.size()) {
        Fail(file, part, "accessor " + std::to_string(index) + " is not in the file");
    }
    const tinygltf::Accessor& accessor = document.accessors[static_cast<std::size_t>(index)];
    const std::string where = "accessor " + std::to_string(index);
    if (accessor.sparse.isSparse) {
        Fail(file, part, where + " is sparse, which is not supported");
    }
    TView view;
    view.components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    view.componentType = accessor.componentType;
    view.componentBytes = ComponentBytes(accessor.componentType);
    view.normalized = accessor.normalized;
    view.count = accessor.count;
    if (view.components <= 0 || view.componentBytes == 0) {
        Fail(file, part, where + " has an unknown type");
    }
    // An empty accessor needs no buffer view. It returns with data null, and the readers' loops
    // run zero times.
    if (view.count == 0) {
        return view;
    }
    if (accessor.bufferView < 0 ||
        static_cast<std::size_t>(accessor.bufferView) >= document.bufferViews.size()) {
        Fail(file, part, where + " has no buffer view in the file");
    }
    const tinygltf::BufferView& bufferView =
        document.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (bufferView.buffer < 0 ||
        static_cast<std::size_t>(bufferView.buffer) >= document.buffers.size()) {
        Fail(file, part, where + " lies in a buffer that is not in the file");
    }
    const std::vector<unsigned char>& buffer =
        document.buffers[static_cast<std::size_t>(bufferView.buffer)].data;
    const std::size_t element = view.componentBytes * static_cast<std::size_t>(view.components);
    // A stride of 0 means the elements are packed: a float VEC3 gives 4 x 3 = 12 bytes.
    view.stride = bufferView.byteStride != 0 ? bufferView.byteStride : element;
    if (view.stride < element) {
        Fail(file, part, where + "'s elements overlap (stride below their size)");
    }
    // Everything in 64 bits, each step checked, so no product wraps.
    const std::size_t viewEnd = bufferView.byteOffset + bufferView.byteLength;
    // An unsigned sum that wraps comes out below byteOffset, which the first test catches.
    if (viewEnd < bufferView.byteOffset || viewEnd > buffer.size()) {
        Fail(file, part,
             where + "'s buffer view reaches past its buffer (missing or short buffer)");
    }
    // Both terms are held to a quarter of the size_t range, and the element is no larger than the
    // stride. So the sum below stays under three quarters of that range and cannot wrap.
    const std::size_t most = std::numeric_limits<std::size_t>::max() / 4;
    if (view.count > most / view.stride || accessor.byteOffset > most) {
        Fail(file, part, where + " is larger than its buffer view");
    }
    // The last element ends `element` bytes after its start, not a whole stride later. For
    // example, 3 float VEC3s at stride 16 and offset 0 need 0 + 16 x 2 + 12 = 44 bytes of the
    // view.
    const std::size_t need = accessor.byteOffset + view.stride * (view.count - 1) + element;
    if (need > bufferView.byteLength) {
        Fail(file, part, where + " is larger than its buffer view");
    }
    // In bounds: the view lies within the buffer, and `need` lies within the view.
    view.data = buffer.data() + bufferView.byteOffset + accessor.byteOffset;
    return view;
}

// Decodes one component at `at`; memcpy allows unaligned reads. Normalized signed values are
// clamped at -1, since the most negative byte gives -128 / 127, just below -1. A normalized
// unsigned byte of 255 gives 1.
double Component(const TView& view, const unsigned char* at) {
    switch (view.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float value = 0;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const auto value = static_cast<std::int8_t>(at[0]);
        return view.normalized ? std::max(value / 127.0, -1.0) : value;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return view.normalized ? at[0] / 255.0 : at[0];
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        std::int16_t value = 0;
        std::memcpy(&value, at, sizeof value);
        return view.normalized ? std::max(value / 32767.0, -1.0) : value;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t value = 0;
        std::memcpy(&value, at, sizeof value);
        return view.normalized ? value / 65535.0 : value;
    }
    // Only UNSIGNED_INT reaches here, since Locate rejected every type that ComponentBytes does
    // not size.
    default: {
        std::uint32_t value = 0;
        std::memcpy(&value, at, sizeof value);
        return view.normalized ? value / 4294967295.0 : value;
    }
    }
}

} // namespace

// Returns count x components values, flattened: element i's component c is at i x components + c.
// The accessor's component count must equal `components` exactly.
std::vector<double> ReadFloats(const tinygltf::Model& document, int accessor, int components,
                               const std::string& file, const std::string& part) {
    const TView view = Locate(document, accessor, file, part);
    if (view.components != components) {
        Fail(file, part,
             "accessor " + std::to_string(accessor) + " has " + std::to_string(view.components) +
                 " components where " + std::to_string(components) + " are expected");
    }
    std::vector<double> values;
    values.reserve(view.count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < view.count; ++i) {
        const unsigned char* element = view.data + i * view.stride;
        for (int c = 0; c < components; ++c) {
            values.push_back(
                Component(view, element + static_cast<std::size_t>(c) * view.componentBytes));
        }
    }
    return values;
}

std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& document, int accessor,
                                       const std::string& file, const std::string& part) {
    const TView view = Locate(document, accessor, file, part);
    if (view.components != 1 || view.normalized ||
        (view.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
         view.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
         view.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
        Fail(file, part, "accessor " + std::to_string(accessor) + " does not hold indices");
    }
    std::vector<std::uint32_t> values;
    values.reserve(view.count);
    for (std::size_t i = 0; i < view.count; ++i) {
        // Each index goes through a double and back. Every 32-bit unsigned value is exact in a
        // double, so no index changes.
        values.push_back(static_cast<std::uint32_t>(Component(view, view.data + i * view.stride)));
    }
    return values;
}

} // namespace spindrel::import
