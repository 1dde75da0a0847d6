// Reading a glTF file safely and converting it: the entry points of gltf_import.h.

#include "import/gltf_import.h"

#include <filesystem>
#include <fstream>
#include <cmath>

#include "base/exceptions.h"
#include "anim/key_writer.h"
#include "files/fs_path.h"
#include "files/open_file.h"
#include "import/import_parts.h"
#include "model/writer_3do_whole.h"

namespace spindrel::import {

void Fail(const std::string& file, const std::string& part, const std::string& why) {
    throw Exception(file + ": " + part + ": " + why);
}

} // namespace spindrel::import

namespace spindrel {

using namespace import;

namespace {

// External buffers and pictures larger than this are refused before they are read.
constexpr std::uintmax_t kMostExternalBytes = std::uintmax_t{512} * 1024 * 1024;
// JSON nested deeper than this is refused before it is parsed (the parser recurses).
constexpr int kMostJsonDepth = 64;

// Reaches each file callback through tinygltf's user pointer; when `allowed` is false, every
// external buffer or picture counts as absent or unreadable.
struct TExternal {
    bool allowed = false;
};

// Reports no file at all when external access is off. The error_code overload keeps a filesystem
// error from throwing, and such an error counts as "not a file".
bool FileExists(const std::string& path, void* user) {
    if (!static_cast<TExternal*>(user)->allowed) {
        return false;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(FsPath(path), error);
}

// Hands the path back unchanged, so tinygltf's own path expansion is never applied.
std::string ExpandFilePath(const std::string& path, void*) {
    return path;
}

// Checks access, then that the path is a regular file, then its size, all before resizing `out`.
// This bounds the allocation by kMostExternalBytes. Each refusal adds one newline-ended line to
// `err`.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                   void* user) {
    if (!static_cast<TExternal*>(user)->allowed) {
        if (err != nullptr) {
            *err += "external file '" + path + "' is not read here\n";
        }
        return false;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(FsPath(path), error)) {
        if (err != nullptr) {
            *err += "file not found: " + path + "\n";
        }
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(FsPath(path), error);
    if (error || size > kMostExternalBytes) {
        if (err != nullptr) {
            *err += "file too large or unreadable: " + path + "\n";
        }
        return false;
    }
    std::ifstream stream(FsPath(path), std::ios::binary);
    out->resize(static_cast<std::size_t>(size));
    stream.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(size));
    // A file that shrank since its size was taken gives a short read, which sets failbit and is
    // reported as unreadable.
    if (!stream) {
        if (err != nullptr) {
            *err += "cannot read: " + path + "\n";
        }
        return false;
    }
    return true;
}

// Refuses every write, whatever path tinygltf asks for.
bool WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err != nullptr) {
        *err += "nothing is written while importing\n";
    }
    return false;
}

// Keeps the picture's encoded bytes; the materials decode those in use, with size limits.
bool KeepEncodedImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void*) {
    // A size of zero or below leaves the image's bytes empty. The loader always reports success,
    // so tinygltf never decodes or rejects a picture at load time.
    if (size > 0) {
        image->image.assign(bytes, bytes + size);
    }
    return true;
}

// The deepest nesting of arrays and objects in `json` (strings skipped).
int JsonDepth(std::string_view json) {
    // Example: `{"a":[1,{"b":"]"}]}` gives 3. The `]` inside the string is skipped, and a
    // backslash skips the next character, so `\"` does not end a string. Extra closers only lower
    // `depth`; `deepest` never falls.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Little-endian: the bytes 01 02 00 00 at `at` give 0x0201 = 513. The caller must make sure that
// `at + 4` is within `bytes`.
std::uint32_t ReadUInt32LE(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

tinygltf::Model Parse(const std::string& bytes, const std::string& file, const std::string& baseDir,
                      bool external) {
    const std::string part = "not glTF";
    // A file is binary only when its first four bytes are the magic; anything else goes to the
    // JSON parser as text.
    const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
    // The sizes passed to the loaders are cast to unsigned int, so anything larger is refused
    // before that cast could cut it short.
    if (bytes.size() > UINT32_MAX) {
        Fail(file, "file", "larger than 4 GiB");
    }
    std::string_view json = bytes;
    if (binary) {
        // The 12-byte file header plus the first chunk's 8-byte header come to 20 bytes. The first
        // chunk's length is at offset 12 and its data starts at offset 20.
        if (bytes.size() < 20) {
            Fail(file, part, "the binary header is cut short");
        }
        const std::uint32_t length = ReadUInt32LE(bytes, 12);
        // Comparing against `size - 20` cannot wrap, because `size >= 20` was checked just above.
        if (length > bytes.size() - 20) {
            Fail(file, part, "the JSON chunk reaches past the end of the file");
        }
        json = std::string_view(bytes).substr(20, length);
    }
    // Depth is measured before tinygltf parses anything, so its recursion is bounded by
    // kMostJsonDepth.
    if (JsonDepth(json) > kMostJsonDepth) {
        Fail(file, part, "its JSON is nested deeper than " + std::to_string(kMostJsonDepth) + " levels");
    }
    // Lives on the stack for the whole load; the callbacks get only its address.
    TExternal access{external};
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &access});
    loader.SetImageLoader(&KeepEncodedImage, nullptr);
    tinygltf::Model document;
    std::string error;
    std::string warning;
    const bool read =
        binary ? loader.LoadBinaryFromMemory(&document, &error, &warning,
                                             reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned int>(bytes.size()), baseDir)
               : loader.LoadASCIIFromString(&document, &error, &warning, bytes.data(),
                                            static_cast<unsigned int>(bytes.size()), baseDir);
    if (!read) {
        // Trims the trailing newlines left by the callbacks' messages so the exception text ends
        // cleanly.
        while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) {
            error.pop_back();
        }
        Fail(file, "cannot be read as glTF", error.empty() ? "unknown reason" : error);
    }
    return document;
}

// The hierarchy's links as the file's columns give them: each node's first child, next
// sibling and number of children; type 0x1 as the game's files have it.
void LinkNodes(const T3DO& model) {
    // Two passes over the nodes. The first resets each node's links. The second appends each node
    // to its parent's chain in index order. Example: parents {-1, 0, 0, 1} give node 0 child 1
    // with 2 children, node 1 sibling 2 and child 3. Each parent index must be below `count`.
    const T3DOHNodes& nodes = model.hnodes();
    const int count = nodes.Count();
    // Holds the child most recently linked under each parent, so new children extend the sibling
    // chain at its end.
    std::vector<std::int32_t> lastChild(static_cast<std::size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        T3DOHNode& node = *nodes.GetItem(i);
        node.type_ = 1;
        node.flags_ = 0;
        node.child_ = -1;
        node.sibling_ = -1;
        node.numChildren_ = 0;
    }
    for (int i = 0; i < count; ++i) {
        const std::int32_t parent = nodes.GetItem(i)->parent;
        if (parent < 0) {
            continue;
        }
        T3DOHNode& p = *nodes.GetItem(parent);
        ++p.numChildren_;
        std::int32_t& last = lastChild[static_cast<std::size_t>(parent)];
        if (last < 0) {
            p.child_ = i;
        } else {
            nodes.GetItem(last)->sibling_ = i;
        }
        last = i;
    }
}

// Lowers ASCII A–Z only; every other byte is left as it is.
std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

TImported Convert(const tinygltf::Model& document, const std::string& file,
                  const TImportOptions& options) {
    // The negated comparison plus isfinite refuse 0, NaN and both infinities.
    if (!(options.scale != 0.0) || !std::isfinite(options.scale)) {
        throw Exception("The scale must be a finite number other than 0");
    }
    TImported out;
    std::string name = options.name;
    if (name.empty()) {
        // With no name given, the file's stem is used: "dir/Robot.glb" gives "Robot".
        name = PathText(FsPath(file).stem());
    }
    const std::string stored = StorableName(name, kMostNameChars, "MODEL");
    out.name = LowerCase(stored);
    out.model = std::make_unique<T3DO>();
    // Only these two required extensions are accepted; any other required extension refuses the
    // whole file.
    for (const std::string& extension : document.extensionsRequired) {
        if (extension != "KHR_materials_emissive_strength" && extension != "KHR_texture_transform") {
            Fail(file, "extensionsRequired", "it needs " + extension + ", which is not supported");
        }
    }
    // Holds the glTF node indices that any channel targets; the set is collected before the scene
    // is converted, which receives it.
    std::set<int> animated;
    for (const tinygltf::Animation& animation : document.animations) {
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            animated.insert(channel.target_node);
        }
    }
    // Order matters here. The scene conversion creates the nodes and meshes and the node map that
    // the materials and animations read. Linking, and the offsets after it, run only once every
    // node exists.
    const TScene scene = ConvertScene(document, animated, options, file, out);
    if (out.model->Meshes().Count() == 0) {
        Fail(file, "scene", "it holds no mesh to import");
    }
    ConvertMaterials(document, scene, options, file, out);
    ConvertAnimations(document, scene, options, file, out);
    LinkNodes(*out.model);
    out.model->SetDefaultOffsets();
    out.model->OffsetMeshes();
    return out;
}

// The byte count is cast to a 32-bit int for Fwrite, and Fsync is called before the file is
// closed.
void WriteBytes(const std::string& path, const std::string& bytes) {
    const std::unique_ptr<TFile> file = OpenFileWrite(path);
    file->Fwrite(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    file->Fsync();
}

} // namespace

TImported ImportGltfFile(const std::string& path, const TImportOptions& options) {
    std::error_code error;
    // The size is taken before the string is allocated, so a file over kMostExternalBytes is
    // refused without reading it.
    const std::uintmax_t size = std::filesystem::file_size(FsPath(path), error);
    if (error) {
        throw Exception(path + ": cannot be read: " + error.message());
    }
    if (size > kMostExternalBytes) {
        throw Exception(path + ": larger than the 512 MiB imported");
    }
    std::ifstream stream(FsPath(path), std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(size));
    if (!stream) {
        throw Exception(path + ": cannot be read");
    }
    // External URIs are resolved against the folder that holds the file.
    std::string baseDir = PathText(FsPath(path).parent_path());
    return Convert(Parse(bytes, path, baseDir, true), path, options);
}

TImported ImportGltfBytes(const std::string& bytes, const std::string& fileName,
                          const TImportOptions& options) {
    // External files are refused (`false`), so the empty base folder is never used to look
    // anything up.
    return Convert(Parse(bytes, fileName, "", false), fileName, options);
}

std::vector<std::string> ImportedFiles(const TImported& imported) {
    // The list follows the same layout as WriteImported: the model, then the keys, then the
    // materials.
    std::vector<std::string> files{"3do/" + imported.name + ".3do"};
    for (const TImportedKey& key : imported.keys) {
        files.push_back("3do/key/" + key.fileName);
    }
    for (const TImportedMat& mat : imported.mats) {
        files.push_back("mat/" + mat.fileName);
    }
    return files;
}

void WriteImported(const TImported& imported, const std::string& dir) {
    const std::filesystem::path root = FsPath(dir);
    // Makes both subfolders and any missing parent folders; folders that already exist are not an
    // error.
    std::filesystem::create_directories(root / "3do" / "key");
    std::filesystem::create_directories(root / "mat");
    const std::string modelPath = PathText(root / "3do" / FsPath(imported.name + ".3do"));
    // The writer's first line would name the path written to, a scratch folder here.
    SaveWhole3DO(*imported.model, modelPath,
                 "MODEL " + imported.name + ".3do made by spindrel-tool import");
    // Each KEY file is written with the model's node count.
    const std::int32_t joints = imported.model->hnodes().Count();
    for (const TImportedKey& key : imported.keys) {
        SaveKeyFile(*key.key, joints, PathText(root / "3do" / "key" / FsPath(key.fileName)));
    }
    for (const TImportedMat& mat : imported.mats) {
        WriteBytes(PathText(root / "mat" / FsPath(mat.fileName)), mat.bytes);
    }
}

} // namespace spindrel
