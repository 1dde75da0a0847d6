// The one translation unit that holds tinygltf's (and stb_image_write's) code in the browser
// build; the desktop links Debian's shared tinygltf instead. Images are only ever written.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <tiny_gltf.h>

namespace tinygltf {

// Documents are only written here; reading one with images is refused.
bool LoadImageData(Image*, const int, std::string* err, std::string*, int, int,
                   const unsigned char*, int, void*) {
    if (err != nullptr) {
        *err += "Images are not read by this build\n";
    }
    return false;
}

} // namespace tinygltf
