// The small C interface the page calls: files the user gives live in the in-memory file
// system and go through the same container and lookup code as on the desktop. Results travel
// as JSON text or as pointers into the module's memory that stay valid until the next call
// of the same kind. Every entry point catches what the core throws and reports it through
// the log, so a hostile file never takes the page down.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "anim/key_file.h"
#include "base/exceptions.h"
#include "base/log.h"
#include "export/gltf_export.h"
#include "files/container_paths.h"
#include "files/game_files.h"
#include "model/framing.h"
#include "model/model3do.h"
#include "model/project_dir.h"
#include "render/look.h"
#include "texture/mat.h"
#include "texture/mat_rgb.h"
#include "texture/palette.h"

namespace spindrel::web {

namespace {

using json = nlohmann::ordered_json;

// The log's lines since the page last asked, oldest first, and whether a warning asked
// for the panel to show.
class TPageSink : public TMessageSink {
public:
    void AddLine(const std::string& text) override { pending.push_back(text); }
    void ShowLog() override { show = true; }
    int ShowMessageBox(const std::string&, const std::string&, int) override { return kIdOk; }
    std::vector<std::string> pending;
    bool show = false;
};

TPageSink& Sink() {
    static TPageSink sink;
    static const bool installed = (SetMessageSink(&sink), true);
    (void)installed;
    return sink;
}

struct TState {
    std::unique_ptr<T3DO> model;
    std::vector<std::unique_ptr<TKeyFile>> keys; // indices the page holds
    std::vector<std::string> keyNames;
    std::vector<float> placed;
    std::vector<std::uint8_t> rgba;
    std::string text; // the last JSON answer
    std::string gltf;
};

// The largest texture the page's WebGL takes (it tells us at start).
int MaxTextureSize = 4096;

TState& State() {
    static TState state;
    return state;
}

const char* Answer(const json& value) {
    State().text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    return State().text.c_str();
}

const char* Failure(const std::exception& e) {
    LogMessage(mkError, e.what());
    return Answer(json{{"error", e.what()}});
}

void Place() {
    TState& s = State();
    s.placed.clear();
    for (const T3DOMesh* mesh : s.model->Meshes()) {
        for (const TVertex* v : mesh->GetVXs()) {
            s.placed.push_back(static_cast<float>(v->px));
            s.placed.push_back(static_cast<float>(v->py));
            s.placed.push_back(static_cast<float>(v->pz));
        }
    }
}

json MaterialJson(const std::string& name) {
    json out = {{"name", name}, {"width", 0}, {"height", 0}};
    try {
        TMAT mat(OpenGameFile(name));
        if (mat.IsColor) {
            const std::size_t entry = std::size_t{mat.ColorIndex} * 3;
            out["color"] = json::array({CurrentPalette[entry], CurrentPalette[entry + 1],
                                        CurrentPalette[entry + 2]});
            return out;
        }
        const std::string size =
            std::to_string(mat.Info.Width) + "x" + std::to_string(mat.Info.Height);
        if (mat.Info.Width > MaxTextureSize || mat.Info.Height > MaxTextureSize) {
            LogMessage(mkWarning, "Can't use texture " + name + ": " + size +
                                      " is more than OpenGL's largest texture (" +
                                      std::to_string(MaxTextureSize) + ")");
            return out;
        }
        if (!mat.SizeWithinFile() || mat.Info.Width <= 0 || mat.Info.Height <= 0) {
            LogMessage(mkWarning, "Can't use texture " + name + ": " + size +
                                      " is more than the file holds");
            return out;
        }
        out["width"] = mat.Info.Width;
        out["height"] = mat.Info.Height;
    } catch (const Exception&) {
        // OpenGameFile has logged "Can't find file anywhere"; the faces draw untextured.
    }
    return out;
}

// Each material of the current model as MaterialJson gives it, through the current palette.
json MaterialsJson() {
    json out = json::array();
    for (const std::string& mat : State().model->Mats) {
        out.push_back(MaterialJson(mat));
    }
    return out;
}

} // namespace

extern "C" {

// Pending log lines as ["Warning: ...", ...] plus whether the panel should show.
EMSCRIPTEN_KEEPALIVE const char* sw_log() {
    TPageSink& sink = Sink();
    json out = {{"lines", sink.pending}, {"show", sink.show}};
    sink.pending.clear();
    sink.show = false;
    return Answer(out);
}

// The largest texture side the page can upload.
EMSCRIPTEN_KEEPALIVE void sw_set_max_texture(int size) {
    if (size > 0) {
        MaxTextureSize = size;
    }
}

// Where the lookup finds resources: the archives the user gave stand for the game's.
EMSCRIPTEN_KEEPALIVE void sw_set_archives(const char* main, const char* expansion) {
    Sink();
    JKGOB = main;
    MOTSGOB = expansion;
}

// Every stored file of the archive at `path`: {"files":[[name,size],...],"dirs":[...]}.
EMSCRIPTEN_KEEPALIVE const char* sw_list(const char* path) {
    Sink();
    try {
        const std::unique_ptr<TContainerFile> container = OpenContainer(path);
        json files = json::array();
        for (const TStoredFile& f : container->GetFiles()) {
            files.push_back(json::array({f.Name, f.Info->Size}));
        }
        return Answer(json{{"files", std::move(files)}, {"dirs", container->GetDirs()}});
    } catch (const std::exception& e) {
        return Failure(e);
    }
}

// Palette from a CMP (path or bare name), as "Set CMP..." does; "" for the built-in one.
EMSCRIPTEN_KEEPALIVE int sw_set_cmp(const char* name) {
    Sink();
    const std::string cmp = name;
    if (cmp.empty()) {
        CurrentPalette = DefaultPalette;
        return 1;
    }
    const std::string path = cmp.find_first_of("/\\>") == std::string::npos ? FindGameFile(cmp) : cmp;
    if (path.empty() || !LoadCMPPalette(path, CurrentPalette)) {
        LogMessage(mkWarning, "Can't find file anywhere: " + cmp);
        return 0;
    }
    RemapPaletteFromCMP(path, CurrentPalette);
    return 1;
}

// Reads a model and answers its materials and faces (corners index the mesh's vertices in
// the placed array, uv in texels); the placed vertices come from sw_placed.
EMSCRIPTEN_KEEPALIVE const char* sw_open_model(const char* name, int geoset) {
    Sink();
    TState& s = State();
    try {
        std::unique_ptr<T3DO> model = T3DO::CreateFromFile(name, geoset);
        s.model = std::move(model);
        s.keys.clear();
        s.keyNames.clear();
        ProjectDir = ProjectDirForModel(name);
        Place();
        json meshes = json::array();
        int first = 0;
        for (const T3DOMesh* mesh : s.model->Meshes()) {
            std::unordered_map<const TVertex*, int> indexOf;
            for (int i = 0; i < mesh->GetVXs().Count(); ++i) {
                indexOf.emplace(mesh->GetVXs().GetItem(i), first + i);
            }
            json faces = json::array();
            for (const T3DOFace* face : mesh->faces()) {
                json corners = json::array();
                for (int c = 0; c < face->Vertices().Count(); ++c) {
                    const auto found = indexOf.find(face->Vertices().GetItem(c));
                    if (found == indexOf.end()) {
                        continue;
                    }
                    const TTXVertex& tx = *face->TXVertices().GetItem(c);
                    corners.push_back(json::array({found->second, tx.u, tx.v}));
                }
                faces.push_back(json::array({face->Material, std::move(corners)}));
            }
            meshes.push_back({{"name", mesh->name}, {"faces", std::move(faces)}});
            first += mesh->GetVXs().Count();
        }
        return Answer(json{{"materials", MaterialsJson()},
                           {"meshes", std::move(meshes)},
                           {"vertices", first}});
    } catch (const std::exception& e) {
        return Failure(e);
    }
}

// The current model's materials again, after a change of palette: as in sw_open_model.
EMSCRIPTEN_KEEPALIVE const char* sw_materials() {
    Sink();
    if (!State().model) {
        return Answer(json::array());
    }
    try {
        return Answer(MaterialsJson());
    } catch (const std::exception& e) {
        return Failure(e);
    }
}

// The picture of material `index` through the current palette, RGBA, or null.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* sw_texture(int index) {
    TState& s = State();
    try {
        if (!s.model || index < 0 || static_cast<std::size_t>(index) >= s.model->Mats.size()) {
            return nullptr;
        }
        TMAT mat(OpenGameFile(s.model->Mats[static_cast<std::size_t>(index)]));
        if (mat.IsColor || !mat.SizeWithinFile() || mat.Info.Width > MaxTextureSize ||
            mat.Info.Height > MaxTextureSize) {
            return nullptr;
        }
        const std::vector<std::uint8_t> rgb = LoadMATAsRGB(mat, CurrentPalette);
        s.rgba.assign(rgb.size() / 3 * 4, 255);
        for (std::size_t p = 0; p < rgb.size() / 3; ++p) {
            s.rgba[p * 4] = rgb[p * 3];
            s.rgba[p * 4 + 1] = rgb[p * 3 + 1];
            s.rgba[p * 4 + 2] = rgb[p * 3 + 2];
        }
        return s.rgba.data();
    } catch (const std::exception& e) {
        LogMessage(mkWarning, e.what());
        return nullptr;
    }
}

// Reads an animation for the current model; {"key":i,"frames":n,"fps":f} or {"error"}.
EMSCRIPTEN_KEEPALIVE const char* sw_open_key(const char* name) {
    Sink();
    TState& s = State();
    try {
        std::unique_ptr<TKeyFile> key = TKeyFile::CreateFromFile(name);
        const json out = {{"key", s.keys.size()}, {"frames", key->nframes}, {"fps", key->fps}};
        s.keys.push_back(std::move(key));
        s.keyNames.emplace_back(name);
        return Answer(out);
    } catch (const std::exception& e) {
        return Failure(e);
    }
}

// Poses the model by animation `key` at `frame` (key < 0: the default pose) and answers
// the placed vertices, three floats each, in mesh order.
EMSCRIPTEN_KEEPALIVE const float* sw_pose(int key, int frame) {
    TState& s = State();
    if (!s.model) {
        return nullptr;
    }
    try {
        if (key >= 0 && static_cast<std::size_t>(key) < s.keys.size()) {
            s.keys[static_cast<std::size_t>(key)]->ApplyKey(*s.model, frame);
        } else {
            s.model->SetDefaultOffsets();
            s.model->OffsetMeshes();
        }
    } catch (const Exception& e) {
        LogMessage(mkWarning, e.what());
    }
    Place();
    return s.placed.data();
}

// For the benchmarks: poses the model by animation `key` at every frame in turn, `rounds`
// times, and answers the milliseconds one frame took (the median round), as bench_pose does
// natively.
EMSCRIPTEN_KEEPALIVE double sw_bench_pose(int key, int rounds) {
    TState& s = State();
    if (!s.model || key < 0 || static_cast<std::size_t>(key) >= s.keys.size() || rounds < 1) {
        return -1.0;
    }
    const TKeyFile& k = *s.keys[static_cast<std::size_t>(key)];
    const std::int32_t frames = k.nframes > 0 ? k.nframes : 1;
    std::vector<double> times;
    try {
        for (int r = 0; r < rounds; ++r) {
            const double start = emscripten_get_now();
            for (std::int32_t f = 0; f < frames; ++f) {
                k.ApplyKey(*s.model, f);
            }
            times.push_back((emscripten_get_now() - start) / frames);
        }
    } catch (const Exception& e) {
        LogMessage(mkWarning, e.what());
        return -1.0;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The desktop's camera for the placed model and its ground grid:
// {"camera":[x, y, z, pitch, heading], "grid":{spacing, xFrom, xTo, yFrom, yTo, z, linesX,
// linesY}}, looking at its box from `pitch`/`yaw` degrees, `zoom` times the distance that
// fits it in a view of this aspect. As on the desktop, the grid lies under the box framed.
EMSCRIPTEN_KEEPALIVE const char* sw_look_at(double pitch, double yaw, double zoom, double aspect) {
    TState& s = State();
    const TBox box = s.model ? s.model->GetBBox() : TBox{};
    // The desktop's FOV follows the viewport's proportions in the same way.
    const TFraming f = FrameBox(box, pitch, yaw, zoom, 85.0 * aspect);
    const TGroundGrid g = GroundGrid(box);
    return Answer(json{{"camera", json::array({f.x, f.y, f.z, f.pitch, f.heading})},
                       {"grid", {{"spacing", g.spacing},
                                 {"xFrom", g.xFrom},
                                 {"xTo", g.xTo},
                                 {"yFrom", g.yFrom},
                                 {"yTo", g.yTo},
                                 {"z", g.z},
                                 {"linesX", g.linesX},
                                 {"linesY", g.linesY}}}});
}

// The model with every animation read so far as a glTF document (JSON, buffers embedded);
// the answer's length in *size.
EMSCRIPTEN_KEEPALIVE const char* sw_export_gltf(int* size) {
    TState& s = State();
    *size = 0;
    if (!s.model) {
        return nullptr;
    }
    try {
        std::vector<TNamedKey> keys;
        for (std::size_t i = 0; i < s.keys.size(); ++i) {
            std::string name = s.keyNames[i];
            const auto cut = name.find_last_of("/\\>");
            if (cut != std::string::npos) {
                name = name.substr(cut + 1);
            }
            keys.push_back({name, s.keys[i].get()});
        }
        const tinygltf::Model document = BuildGltf(*s.model, keys);
        // Written through the desktop's writer into the in-memory file system and read back.
        const char* const path = "/tmp/export.gltf";
        WriteGltf(document, path);
        {
            std::ifstream in(path, std::ios::binary);
            s.gltf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::remove(path);
        *size = static_cast<int>(s.gltf.size());
        return s.gltf.data();
    } catch (const std::exception& e) {
        LogMessage(mkError, e.what());
        return nullptr;
    }
}

} // extern "C"

} // namespace spindrel::web
