// The checks of a model: what the reader stopped at, the indices that tie faces, nodes,
// meshes and materials together, the hierarchy, and whether the game can find every
// material.

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "base/ascii.h"
#include "files/container_names.h"
#include "files/game_files.h"
#include "model/project_dir.h"
#include "model/reader_3do_notes.h"
#include "inspect/check_file.h"
#include "base/log_collector.h"

namespace spindrel {

using namespace check_terms;

namespace {

// Labels a mesh as "mesh 3 (name)"; `index` must be in range because it is passed straight to
// GetItem.
std::string MeshName(const T3DO& model, std::int32_t index) {
    return "mesh " + Num(index) + " (" + model.Meshes().GetItem(index)->name + ")";
}

// The same labelling for a node; `index` must likewise be in range.
std::string NodeName(const T3DO& model, std::int32_t index) {
    return "node " + Num(index) + " (" + model.hnodes().GetItem(index)->hnodename + ")";
}

// Carries state from one check to the next, so CheckModel's call order matters. ReaderWarnings
// sets stopped_ and sets placement lines aside. Nodes and ParentLoops set hierarchyBroken_. Faces
// and Meshes read stopped_, and PlacementWarnings reads hierarchyBroken_.
class TModelCheck {
public:
    TModelCheck(const T3DO& model, bool longNames, TFindings& out)
        : model_(model), out_(out), longNames_(longNames) {}

    void ReaderWarnings(const std::vector<std::string>& lines);
    void Materials();
    void Faces(const T3DOReadNotes& notes);
    void Nodes();
    void Meshes();
    // Placement warnings that the node checks did not explain (there should be none).
    void PlacementWarnings();

private:
    bool MaterialFound(const std::string& name) const;
    void ParentLoops();

    const T3DO& model_;
    TFindings& out_;
    bool longNames_;               // the model lies in an archive that keeps long names
    bool stopped_ = false;         // the reader stopped part-way through the file
    bool hierarchyBroken_ = false; // a node's mesh or parent index is out of range
    std::vector<std::string> placementLines_;
};

void TModelCheck::ReaderWarnings(const std::vector<std::string>& lines) {
    // The prefix is cut off the line to leave the vertex number it names.
    const std::string vertexIndex = "Vertex Index is out of bounds: ";
    for (const std::string& line : lines) {
        // Placement's list errors: the node checks tell which node and why.
        if (line.starts_with("3DO Mesh Index is out of bounds") ||
            line.starts_with("3DO Node Index is out of bounds")) {
            // Set aside for PlacementWarnings, which reports them only if the node checks
            // explained nothing; they do not count as a stop.
            placementLines_.push_back(line);
            continue;
        }
        // Any other line means reading ended early, which tells Faces to skip the last face and
        // Meshes to skip its check.
        stopped_ = true;
        const std::int32_t meshes = model_.Meshes().Count();
        // For example "Vertex Index is out of bounds: 42" becomes "mesh 2 (name) face 7: a corner
        // names vertex 42, but the mesh has N vertices". With no mesh read, the line is reported
        // as a plain read-stopped.
        if (line.starts_with(vertexIndex) && meshes > 0) {
            // Reading stops at the corner: the last face of the last mesh.
            const T3DOMesh& mesh = *model_.Meshes().GetItem(meshes - 1);
            out_.Add(kError, "corner-vertex-range",
                     MeshName(model_, meshes - 1) + " face " + Num(mesh.faces().Count() - 1) +
                         ": a corner names vertex " + line.substr(vertexIndex.size()) +
                         ", but the mesh has " + Num(mesh.GetVXs().Count()) +
                         " vertices; reading stopped there");
        } else {
            out_.Add(kError, "read-stopped", "reading stopped: " + line);
        }
    }
}

void TModelCheck::PlacementWarnings() {
    // A broken mesh or parent index, or a loop, already names the node at fault, so the placement
    // lines it caused are dropped.
    if (hierarchyBroken_) {
        return;
    }
    for (const std::string& line : placementLines_) {
        out_.Add(kError, "read-stopped", "placing the meshes stopped: " + line);
    }
}

bool TModelCheck::MaterialFound(const std::string& name) const {
    // Lookups repeat across the models a worker checks; the disk and the archives do not
    // change during a run, and neither do the search locations.
    static std::unordered_map<std::string, bool> known;
    const std::string key = ProjectDir + '\n' + ModelArchiveDir + '\n' + UpperCaseAscii(name);
    const auto found = known.find(key);
    if (found != known.end()) {
        return found->second;
    }
    // The lookup the renderer uses, so "found" here means drawn textured there.
    const bool there = !FindGameFile(name).empty();
    known.emplace(key, there);
    return there;
}

void TModelCheck::Materials() {
    // Each name is judged once, whatever its case; later repeats are skipped before any other
    // test.
    std::map<std::string, bool> seen;
    for (std::size_t i = 0; i < model_.Mats.size(); ++i) {
        const std::string& name = model_.Mats[i];
        if (!seen.emplace(UpperCaseAscii(name), true).second) {
            continue;
        }
        // A nameless material gets a warning with its index, but no lookup and no 8.3 note; a
        // second nameless one is skipped by the repeat test.
        if (name.empty()) {
            out_.Add(kWarning, "material-missing",
                     "material " + Num(static_cast<std::int64_t>(i)) + " has no name");
            continue;
        }
        if (!MaterialFound(name)) {
            out_.Add(kWarning, "material-missing",
                     "material " + name +
                         " is not beside the model, in mat\\ or 3do\\mat\\ there, in the "
                         "archive holding it, in the search locations (--search), nor in "
                         "the game's archives (--jkgob, --motsgob)");
        }
        const std::string cut = OldGobName(name);
        // The note is not given inside a long-name archive. One material may get both this note
        // and material-missing.
        if (cut != name && !longNames_) {
            std::string text = "material " + name;
            text += " is longer than an 8.3 name: in an archive of the older GOB layout it "
                    "would be stored as ";
            text += cut;
            text += " and not found";
            out_.Add(kNote, "name-too-long", text);
        }
    }
}

void TModelCheck::Faces(const T3DOReadNotes& notes) {
    // Kept as int64 so that negative and too-large material indices are both caught by one range
    // test.
    const auto materials = static_cast<std::int64_t>(model_.Mats.size());
    const std::int32_t meshes = model_.Meshes().Count();
    for (std::int32_t m = 0; m < meshes; ++m) {
        const T3DOMesh& mesh = *model_.Meshes().GetItem(m);
        std::int32_t faces = mesh.faces().Count();
        // The face being read when the reader stopped is incomplete; the stop says why.
        if (stopped_ && m == meshes - 1 && faces > 0) {
            --faces;
        }
        for (std::int32_t f = 0; f < faces; ++f) {
            const T3DOFace& face = *mesh.faces().GetItem(f);
            const std::string where = MeshName(model_, m) + " face " + Num(f);
            if (face.Material < 0 || face.Material >= materials) {
                out_.Add(kError, "face-material-range",
                         where + " names material " + Num(face.Material) +
                             ", but the model lists " + Num(materials));
            }
            if (face.Vertices().Count() < 3) {
                out_.Add(kError, "face-corners",
                         where + " has " + Num(face.Vertices().Count()) +
                             " corners; a face needs at least 3");
            }
        }
    }
    // The notes list only some of the bad corners; each listed one gets its own warning.
    for (const T3DOReadNotes::TCorner& corner : notes.outsideTexVertices) {
        out_.Add(kWarning, "corner-texture-range",
                 MeshName(model_, corner.mesh) + " face " + Num(corner.face) + " corner " +
                     Num(corner.corner) + " names texture vertex " + Num(corner.texIndex) +
                     ", but the mesh lists " + Num(corner.texVertices) +
                     "; it is drawn with texture coordinates (0, 0)");
    }
    // The rest are counted without details. For example, a count of 120 with 100 listed gives 20.
    out_.AddUnseen(kWarning, "corner-texture-range",
                   notes.outsideTexVertexCount -
                       static_cast<std::int64_t>(notes.outsideTexVertices.size()));
}

void TModelCheck::Nodes() {
    const std::int32_t count = model_.hnodes().Count();
    const std::int32_t meshes = model_.Meshes().Count();
    std::unordered_map<std::string, std::int32_t> firstOf;
    for (std::int32_t i = 0; i < count; ++i) {
        const T3DOHNode& node = *model_.hnodes().GetItem(i);
        // -1 means no mesh and is allowed; any other value outside 0 to meshes - 1 breaks the
        // hierarchy.
        if (node.mesh != -1 && (node.mesh < 0 || node.mesh >= meshes)) {
            hierarchyBroken_ = true;
            out_.Add(kError, "node-mesh-range",
                     NodeName(model_, i) + " carries mesh " + Num(node.mesh) +
                         ", but the model has " + Num(meshes) + " meshes");
        }
        // A parent of -1 marks a root node; any other out-of-range value is an error.
        if (node.parent != -1 && (node.parent < 0 || node.parent >= count)) {
            hierarchyBroken_ = true;
            out_.Add(kError, "node-parent-range",
                     NodeName(model_, i) + " hangs from node " + Num(node.parent) +
                         ", but the model has " + Num(count) + " nodes");
        }
        // Unnamed nodes never enter the duplicate check.
        if (node.hnodename.empty()) {
            continue;
        }
        const auto [first, added] = firstOf.emplace(UpperCaseAscii(node.hnodename), i);
        if (!added) {
            out_.Add(kWarning, "node-name-duplicate",
                     "nodes " + Num(first->second) + " and " + Num(i) + " are both named " +
                         node.hnodename +
                         "; an animation's first track of that name drives only the first");
        }
    }
    // Runs after the range checks; it treats an out-of-range parent as a root, so its walks never
    // leave the node list.
    ParentLoops();
}

void TModelCheck::ParentLoops() {
    const std::int32_t count = model_.hnodes().Count();
    // 0 not yet walked, 1 on the walk under way, 2 done.
    std::vector<std::uint8_t> state(static_cast<std::size_t>(count), 0);
    // Where each node of the current walk stands in `walk`, so a loop's first node can be found.
    std::vector<std::int32_t> positionOnWalk(static_cast<std::size_t>(count), -1);
    const auto parentOf = [&](std::int32_t i) {
        const std::int32_t parent = model_.hnodes().GetItem(i)->parent;
        return parent >= 0 && parent < count ? parent : -1;
    };
    for (std::int32_t start = 0; start < count; ++start) {
        std::vector<std::int32_t> walk;
        std::int32_t at = start;
        // Climbs from `start` towards the root and marks each node it passes. It stops at a root,
        // or at a node seen before, so each node is walked only once.
        while (at >= 0 && state[static_cast<std::size_t>(at)] == 0) {
            state[static_cast<std::size_t>(at)] = 1;
            positionOnWalk[static_cast<std::size_t>(at)] = static_cast<std::int32_t>(walk.size());
            walk.push_back(at);
            at = parentOf(at);
        }
        // State 1 means the climb met its own path again, which is a loop. State 2 means it joined
        // a chain already checked, which adds nothing new. For example, parents 0→1→2→1 give the
        // walk [0, 1, 2] and stop at 1, so nodes 1 and 2 are named.
        if (at >= 0 && state[static_cast<std::size_t>(at)] == 1) {
            // The walk came back to one of its own nodes: from there on it is a loop.
            std::string names;
            const auto from =
                static_cast<std::size_t>(positionOnWalk[static_cast<std::size_t>(at)]);
            // Names at most five nodes of the loop; a loop of 8 reads as five names "and 3 more".
            for (std::size_t k = from; k < walk.size() && k < from + 5; ++k) {
                names += (k == from ? "" : ", ") + NodeName(model_, walk[k]);
            }
            if (walk.size() - from > 5) {
                names += " and " + Num(static_cast<std::int64_t>(walk.size() - from - 5)) + " more";
            }
            hierarchyBroken_ = true;
            out_.Add(kError, "node-parent-loop",
                     names + (walk.size() - from == 1 ? " hangs from itself"
                                                      : " hang from each other in a loop"));
        }
        for (const std::int32_t node : walk) {
            // Marking the whole walk done makes later walks stop at these nodes.
            state[static_cast<std::size_t>(node)] = 2;
        }
    }
}

void TModelCheck::Meshes() {
    // Reading stopped before the hierarchy perhaps: the stop is the finding then.
    if (stopped_) {
        // After a stop, the nodes that carry meshes may not have been read, so mesh-unused would
        // be misleading.
        return;
    }
    const std::int32_t meshes = model_.Meshes().Count();
    std::vector<bool> carried(static_cast<std::size_t>(meshes), false);
    for (const T3DOHNode* node : model_.hnodes()) {
        // Out-of-range mesh indices were reported by Nodes and mark nothing here.
        if (node->mesh >= 0 && node->mesh < meshes) {
            carried[static_cast<std::size_t>(node->mesh)] = true;
        }
    }
    for (std::int32_t m = 0; m < meshes; ++m) {
        if (!carried[static_cast<std::size_t>(m)]) {
            out_.Add(kWarning, "mesh-unused",
                     MeshName(model_, m) + " is carried by no node, so it is never placed");
        }
    }
}

} // namespace

void CheckModel(const std::string& openPath, bool longNameArchive, TFindings& out) {
    // As the viewer sets it after loading: materials are looked for beside the model and in
    // the archive that holds it.
    SetModelLocation(openPath);
    T3DOReadNotes notes;
    std::unique_ptr<T3DO> model;
    std::vector<std::string> warnings;
    {
        // The collector gathers only what the reader logs; its lines are judged after the checks
        // below have started.
        TLogCollector log;
        model = Read3DONoting(openPath, 0, notes);
        warnings = std::move(log.lines);
    }
    // When the file is not a 3DO, that is its only finding and the reader's lines are dropped.
    if (!model->FoundSections()) {
        out.Add(kError, "not-a-model", "not a 3DO model (no 3DO sections)");
        return;
    }
    // When nothing at all was read, the reader's lines are reported as they stand with
    // model-empty, and no other check runs.
    if (model->Mats.empty() && model->Meshes().Count() == 0 && model->hnodes().Count() == 0) {
        for (const std::string& line : warnings) {
            out.Add(kError, "read-stopped", "reading stopped: " + line);
        }
        out.Add(kError, "model-empty",
                "nothing of a model was read: no materials, meshes or nodes");
        return;
    }
    TModelCheck check(*model, longNameArchive, out);
    // ReaderWarnings must come first because it sets stopped_ for Faces and Meshes. Nodes must
    // come before PlacementWarnings because it sets hierarchyBroken_.
    check.ReaderWarnings(warnings);
    check.Materials();
    check.Faces(notes);
    check.Nodes();
    check.Meshes();
    check.PlacementWarnings();
}

} // namespace spindrel
