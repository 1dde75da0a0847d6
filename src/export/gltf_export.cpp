// The glTF document of a model and its animations, and writing it.

#include "export/gltf_export.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/exceptions.h"
#include "export/gltf_parts.h"
#include "files/fs_path.h"

namespace spindrel {

tinygltf::Model BuildGltf(const T3DO& model, const std::vector<TNamedKey>& keys) {
    tinygltf::Model document;
    document.asset.version = "2.0";
    document.asset.generator = "spindrel-tool export";
    const std::vector<TTextureSize> textures = AddMaterials(document, model);
    AddHierarchy(document, model, textures);
    for (const TNamedKey& key : keys) {
        AddAnimation(document, model, *key.key, key.name);
    }
    tinygltf::Scene scene;
    scene.nodes.push_back(0);
    document.scenes.push_back(scene);
    document.defaultScene = 0;
    if (!document.buffers.empty()) {
        document.buffers.front().name = "data";
    }
    return document;
}

void WriteGltf(const tinygltf::Model& document, const std::string& path) {
    std::string extension = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool binary = extension == ".glb";
    tinygltf::TinyGLTF writer;
    // The writer takes the document by pointer to non-const but does not change it here:
    // images live in buffer views and the stream form embeds the buffer.
    tinygltf::Model copy = document;
    std::ostringstream bytes;
    // The writer does not report a file it could not write, so the file is written here.
    if (!writer.WriteGltfSceneToStream(&copy, bytes, !binary, binary)) {
        throw Exception("Cannot write " + path + ": the document could not be made");
    }
    std::ofstream file(FsPath(path), std::ios::binary | std::ios::trunc);
    const std::string text = bytes.str();
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (!file) {
        throw Exception("Cannot write " + path + ": " + std::strerror(errno));
    }
}

} // namespace spindrel
