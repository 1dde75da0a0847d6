// The model's materials as glTF materials: textures as embedded PNG, colours as base colour.

#include <cmath>
#include <exception>

#include "base/log.h"
#include "files/game_files.h"
#include "model/model3do.h"
#include "texture/mat.h"
#include "texture/mat_rgb.h"
#include "texture/palette.h"
#include "export/gltf_parts.h"
#include "texture/png_file.h"

namespace spindrel {

namespace {

// glTF's base colour factor is linear, the palette's entries are sRGB as the textures are.
double Linear(std::uint8_t srgb) {
    const double c = srgb / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

tinygltf::Material PlainMaterial(const std::string& name) {
    tinygltf::Material material;
    material.name = name;
    // The game lights nothing: a rough, non-metal surface comes closest in other tools.
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 1.0;
    return material;
}

// Adds the MAT's picture as an image, texture and (shared) sampler; returns the texture.
int AddTexture(tinygltf::Model& document, const std::string& name, TMAT& mat) {
    const std::vector<std::uint8_t> rgb = LoadMATAsRGB(mat, CurrentPalette);
    tinygltf::Image image;
    image.name = name;
    image.mimeType = "image/png";
    image.bufferView = AddBytesView(document, EncodePNG(mat.Info.Width, mat.Info.Height, rgb));
    document.images.push_back(image);
    if (document.samplers.empty()) {
        // The game's textures repeat and are drawn with nearest filtering.
        tinygltf::Sampler sampler;
        sampler.magFilter = TINYGLTF_TEXTURE_FILTER_NEAREST;
        sampler.minFilter = TINYGLTF_TEXTURE_FILTER_NEAREST;
        sampler.wrapS = TINYGLTF_TEXTURE_WRAP_REPEAT;
        sampler.wrapT = TINYGLTF_TEXTURE_WRAP_REPEAT;
        document.samplers.push_back(sampler);
    }
    tinygltf::Texture texture;
    texture.source = static_cast<int>(document.images.size()) - 1;
    texture.sampler = 0;
    document.textures.push_back(texture);
    return static_cast<int>(document.textures.size()) - 1;
}

} // namespace

std::vector<TTextureSize> AddMaterials(tinygltf::Model& document, const T3DO& model) {
    std::vector<TTextureSize> sizes;
    sizes.reserve(model.Mats.size());
    for (const std::string& name : model.Mats) {
        tinygltf::Material material = PlainMaterial(name);
        TTextureSize size;
        try {
            TMAT mat(OpenGameFile(name));
            if (mat.IsColor) {
                const std::size_t entry = std::size_t{mat.ColorIndex} * 3;
                material.pbrMetallicRoughness.baseColorFactor = {
                    Linear(CurrentPalette[entry]), Linear(CurrentPalette[entry + 1]),
                    Linear(CurrentPalette[entry + 2]), 1.0};
                // Texture coordinates are divided by the size as for a texture.
                size = {mat.Info.Width, mat.Info.Height, false};
            } else if (mat.Info.Width == 0 || mat.Info.Height == 0 || !mat.SizeWithinFile()) {
                LogMessage(mkWarning, "Can't use texture " + name + ": " +
                                          std::to_string(mat.Info.Width) + "x" +
                                          std::to_string(mat.Info.Height) +
                                          " is more than the file holds");
            } else {
                size = {mat.Info.Width, mat.Info.Height, true};
                material.pbrMetallicRoughness.baseColorTexture.index =
                    AddTexture(document, name, mat);
            }
        } catch (const std::exception& e) {
            // Not found (the lookup has warned) or unreadable: white, as the viewer shows it.
            LogMessage(mkWarning, "Can't use material " + name + ": " + e.what());
        }
        document.materials.push_back(material);
        sizes.push_back(size);
    }
    return sizes;
}

} // namespace spindrel
