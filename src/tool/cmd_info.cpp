// spindrel-tool info: reads a model, optionally poses it with an animation at a frame, and
// prints what the viewer would show of it as one JSON object.

#include <charconv>
#include <iostream>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "anim/key_file.h"
#include "base/log.h"
#include "files/game_files.h"
#include "model/model3do.h"
#include "model/project_dir.h"
#include "tool/command.h"
#include "tool/search_option.h"
#include "files/command_line_path.h"
#include "tool/input_files.h"

namespace spindrel::tool {

namespace {

// Keys stay in the documented order.
using json = nlohmann::ordered_json;

struct TInfoOptions {
    std::string model;
    int geoset = 0;
    TKeyArguments keys;
    int frame = 0;
    bool vertices = false;
    bool faces = false;
};

// A single-precision value as the double that prints like it (0.1F as 0.1, not as
// 0.10000000149011612).
double ShortestDouble(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

json Triple(double a, double b, double c) {
    return json::array({a, b, c});
}

json MeshesJson(const T3DO& model) {
    json meshes = json::array();
    for (const T3DOMesh* mesh : model.Meshes()) {
        meshes.push_back({{"name", mesh->name},
                          {"vertices", mesh->GetVXs().Count()},
                          {"faces", mesh->faces().Count()},
                          {"radius", mesh->FindRadius()}});
    }
    return meshes;
}

json NodesJson(const T3DO& model) {
    json nodes = json::array();
    for (const T3DOHNode* node : model.hnodes()) {
        nodes.push_back({{"name", node->hnodename},
                         {"mesh", node->mesh},
                         {"parent", node->parent},
                         {"position", Triple(node->offx, node->offy, node->offz)},
                         {"orientation", Triple(node->offpitch, node->offyaw, node->offroll)},
                         {"pivot", Triple(node->pivotx, node->pivoty, node->pivotz)}});
    }
    return nodes;
}

json PlacedJson(const T3DO& model) {
    json placed = json::array();
    for (const T3DOMesh* mesh : model.Meshes()) {
        json vertices = json::array();
        for (const TVertex* v : mesh->GetVXs()) {
            vertices.push_back(Triple(v->px, v->py, v->pz));
        }
        placed.push_back(std::move(vertices));
    }
    return placed;
}

json FacesJson(const T3DO& model) {
    json faces = json::array();
    for (const T3DOMesh* mesh : model.Meshes()) {
        std::unordered_map<const TVertex*, int> indexOf;
        for (int i = 0; i < mesh->GetVXs().Count(); ++i) {
            indexOf.emplace(mesh->GetVXs().GetItem(i), i);
        }
        json meshFaces = json::array();
        for (const T3DOFace* face : mesh->faces()) {
            json corners = json::array();
            for (int c = 0; c < face->Vertices().Count(); ++c) {
                const TTXVertex& tx = *face->TXVertices().GetItem(c);
                const auto found = indexOf.find(face->Vertices().GetItem(c));
                const int index = found == indexOf.end() ? -1 : found->second;
                corners.push_back(json::array({index, ShortestDouble(tx.u), ShortestDouble(tx.v)}));
            }
            meshFaces.push_back({{"material", face->Material},
                                 {"type", face->FaceType},
                                 {"geo", face->GeoMode},
                                 {"light", face->LightMode},
                                 {"tex", face->TexMode},
                                 {"extralight", ShortestDouble(face->ExtraLight)},
                                 {"corners", std::move(corners)}});
        }
        faces.push_back(std::move(meshFaces));
    }
    return faces;
}

json ModelJson(const T3DO& model, const TInfoOptions& options) {
    const TBox box = model.GetBBox();
    json out = {{"materials", model.Mats},
                {"meshes", MeshesJson(model)},
                {"nodes", NodesJson(model)},
                {"bbox", json::array({ShortestDouble(box.x1), ShortestDouble(box.x2),
                                      ShortestDouble(box.y1), ShortestDouble(box.y2),
                                      ShortestDouble(box.z1), ShortestDouble(box.z2)})},
                {"radius", model.FindRadius()}};
    if (options.vertices) {
        out["placed"] = PlacedJson(model);
    }
    if (options.faces) {
        out["faces"] = FacesJson(model);
    }
    return out;
}

int RunInfo(const TInfoOptions& options) {
    const std::unique_ptr<T3DO> model = ReadModelArgument(options.model, options.geoset);
    // As the viewer does after loading: resources by bare name (an animation given bare,
    // say) are then looked for beside the model.
    SetModelLocation(CommandLineResource(options.model));
    // Without an animation the reader has placed the model already. A hierarchy that
    // cannot be placed is a problem of the file: a warning, and the model is shown as far
    // as it was placed.
    const std::vector<std::string> keys = options.keys.All();
    if (!keys.empty()) {
        const std::unique_ptr<TKeyFile> key = ReadKeyArgument(keys.front());
        CheckFrameArgument(*key, keys.front(), options.frame);
        try {
            key->ApplyKey(*model, options.frame);
        } catch (const Exception& e) {
            LogMessage(mkWarning, e.what());
        }
    }
    // Names are 8-bit text of unknown encoding: bytes that are not UTF-8 are replaced.
    std::cout << ModelJson(*model, options).dump(2, ' ', false, json::error_handler_t::replace)
              << "\n";
    return 0;
}

const bool registered = RegisterCommand(
    "info", "Read a model, optionally posed by an animation, and print it as JSON",
    [](CLI::App& command) -> CommandRun {
        auto options = std::make_shared<TInfoOptions>();
        command.add_option("MODEL", options->model, "The model: a path, archive>name or bare name")
            ->required();
        command.add_option("--geoset", options->geoset, "The geoset (level of detail) to read")
            ->capture_default_str();
        CLI::Option* frame =
            command.add_option("--frame", options->frame, "The animation frame to pose at")
                ->capture_default_str();
        AddKeyArguments(command, options->keys, "Pose the model with this animation", 1, frame);
        command.add_flag("--vertices", options->vertices, "Also print each mesh's placed vertices");
        command.add_flag("--faces", options->faces, "Also print each mesh's faces");
        AddSearchOption(command);
        return [options]() { return RunInfo(*options); };
    });

} // namespace

} // namespace spindrel::tool
