// spindrel-tool key: reads an animation and prints its header and tracks as JSON.

#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "anim/key_file.h"
#include "files/container_names.h"
#include "tool/command.h"
#include "files/command_line_path.h"

namespace spindrel::tool {

namespace {

// Keys stay in the documented order.
using json = nlohmann::ordered_json;

json Triple(double a, double b, double c) {
    return json::array({a, b, c});
}

json EntryJson(const TKEYEntry& e) {
    return {{"frame", e.frame},
            {"flags", e.flags},
            {"position", Triple(e.x, e.y, e.z)},
            {"orientation", Triple(e.pitch, e.yaw, e.roll)},
            {"dposition", Triple(e.dx, e.dy, e.dz)},
            {"dorientation", Triple(e.dpitch, e.dyaw, e.droll)}};
}

int RunKey(const std::string& path) {
    const std::unique_ptr<TKeyFile> key = TKeyFile::CreateFromFile(CommandLinePath(path));
    json nodes = json::array();
    for (const TKEYNode* node : key->nodes()) {
        json entries = json::array();
        for (const TKEYEntry* entry : node->entries()) {
            entries.push_back(EntryJson(*entry));
        }
        nodes.push_back({{"mesh", node->meshname}, {"entries", std::move(entries)}});
    }
    // The animation is known by its file name, as in the viewer's list.
    const json out = {{"name", ExtractContainerFileName(path)},
                      {"frames", key->nframes},
                      {"fps", key->fps},
                      {"flags", key->flags},
                      {"nodes", std::move(nodes)}};
    // Names are 8-bit text of unknown encoding: bytes that are not UTF-8 are replaced.
    std::cout << out.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
    return 0;
}

const bool registered = RegisterCommand(
    "key", "Read an animation and print its header and tracks as JSON",
    [](CLI::App& command) -> CommandRun {
        auto path = std::make_shared<std::string>();
        command.add_option("KEY", *path, "The animation: a path, archive>name or bare name")
            ->required();
        return [path]() { return RunKey(*path); };
    });

} // namespace

} // namespace spindrel::tool
