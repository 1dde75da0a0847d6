#pragma once
// glTF 2.0 in: a glTF scene as a 3DO model, its animations as KEY files and its materials as
// MAT files, in the game's layout.
//
// Geometry. The nodes of the document's scene become the model's hierarchy nodes: name (upper
// case, cut to kMostNameChars and made unique with a number), parent, position, rotation as
// pitch, yaw and roll. glTF's +Y up and +Z front become the game's +Z up and +Y front (the
// inverse of `export`); a root node that only turns the game's axes into glTF's (as `export`
// writes one, in its present or its earlier +Z-up-only form) is left out and its children
// keep their values as they are. A node's mesh
// becomes a 3DO mesh of that node; a mesh-only child node placed by a translation alone
// becomes its meshless parent's mesh with that translation as the pivot, as `export` writes
// pivots. Uniform scales are applied to positions and vertices; a non-uniform one only on a
// node without children. Each triangle becomes a face with its material and texture
// coordinates in texels of the written MAT; corners at the same position share a vertex.
// Morphing meshes are refused: 3DO meshes move whole with their node; so are skinned ones,
// unless rigidSkin: then each vertex follows its strongest joint, and each face the one of its
// corners' joints nearest the root, its corners at their bind-pose places in that joint's frame; the
// joint's part becomes the joint node's mesh (or a "<JOINT>_SKIN" child's, when the joint
// carries one already).
//
// Textures. Each glTF material used becomes a MAT: its base colour texture (times the base
// colour factor) reduced to the palette by nearest colour (optionally with Floyd-Steinberg
// dithering), each side scaled to a power of two from 8 to 256, with mip levels down to 8
// pixels (at most four levels); a material without a texture becomes a colour MAT of the
// palette entry nearest its base colour.
//
// Animations. Each glTF animation becomes a KEY: the animated nodes' tracks sampled at every
// frame of the frame rate, then reduced to the entries whose linear run per frame (the way
// the game plays them) stays within 1e-6 of every sample (1e-4 degrees for angles).
//
// Safe on hostile files: sizes are checked before anything is allocated from them, and a
// document beyond kLimits is refused.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/key_file.h"
#include "model/model3do.h"
#include "texture/mat_writer.h"
#include "texture/palette.h"

namespace spindrel {

inline constexpr std::size_t kMostNameChars = 31;

struct TImportOptions {
    std::string name;          // the model's name; empty: from the input's file name
    double scale = 1.0;        // multiplies every position and vertex
    int fps = 0;               // 0: the animation's own frame rate when its keys lie on one, else 30
    bool dither = false;       // Floyd-Steinberg dithering of textures
    bool rigidSkin = false;    // a skinned mesh: each face to its corners' strongest joint
    TPalette palette = DefaultPalette;
};

struct TImportedKey {
    std::string fileName; // NAME_ANIM.key
    std::unique_ptr<TKeyFile> key;
};

struct TImportedMat {
    std::string fileName; // as the model's material list names it
    std::string bytes;    // the MAT file
};

struct TImported {
    std::string name; // the model's name, lower case: its file is <name>.3do
    std::unique_ptr<T3DO> model;
    std::vector<TImportedKey> keys;
    std::vector<TImportedMat> mats;
    std::vector<std::string> warnings; // what was left out or changed, for people
};

// Reads the .glb or .gltf file at the disk path `path` (external buffers and images beside it)
// and converts it. Throws Exception "<file>: <part>: <why>" for a file that is not glTF, a
// missing or short buffer, a missing or undecodable texture, an index out of range, a
// hierarchy beyond the format's limits (kMostNodes), a skinned or morphing mesh, and names or
// numbers that cannot be stored.
TImported ImportGltfFile(const std::string& path, const TImportOptions& options);

// The same from bytes in memory (a .glb when they start with its magic, else glTF JSON);
// external files are refused. `fileName` names the input in messages and gives the default
// model name.
TImported ImportGltfBytes(const std::string& bytes, const std::string& fileName,
                          const TImportOptions& options);

// The files, relative to the output folder, that WriteImported writes:
// 3do/<name>.3do, 3do/key/<key>, mat/<mat>.
std::vector<std::string> ImportedFiles(const TImported& imported);

// Writes the files into the existing folder `dir` (creating its subfolders). Throws
// EInOutError and Exception as the writers do.
void WriteImported(const TImported& imported, const std::string& dir);

// Writes the files into the folder `dir` (made when missing) as a whole: into a scratch folder
// inside it first, then each moved to its place, the files it replaces set aside until all
// are in place. Throws Exception "<file> exists (--force replaces it)" for a file that exists
// unless `force`, and what writing throws; then `dir` is as it was (and gone when it was made
// here).
void InstallImported(const TImported& imported, const std::string& dir, bool force);

// A scratch folder made inside an existing folder, removed with what it holds at the end of
// scope. Throws EInOutError when it cannot be made.
class TScratchDir {
public:
    explicit TScratchDir(const std::string& parent);
    ~TScratchDir();
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The hierarchy limit: the posing table of the original program holds 501 nodes.
inline constexpr int kMostNodes = 500;

} // namespace spindrel
