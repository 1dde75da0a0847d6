// The 3DO reader: builds a model from the game's text 3DO format.
//
// The format, as read (after line normalisation, so keywords in any case):
//   SECTION: HEADER         lines skipped (the version line "3DO 2.1")
//   SECTION: MODELRESOURCE  "MATERIALS n", then n lines "i: name" (or "i:name")
//   SECTION: GEOMETRYDEF    a radius line, "INSERT OFFSET x y z", "GEOSETS n", then per
//                           geoset "GEOSET g", "MESHES m" and per mesh "MESH i",
//                           "NAME name", other lines, "VERTICES nv" and nv lines
//                           "i: x y z ...", directly "TEXTURE VERTICES nt" and nt lines
//                           "i: u v", other lines, "FACES nf" and nf lines
//                           "i: material type geo light tex extralight k  v, t  v, t ..."
//   SECTION: HIERARCHYDEF   "HIERARCHY NODES n", then n lines "num flags type mesh parent
//                           child sibling numChildren x y z pitch yaw roll pivotx pivoty
//                           pivotz name"
// Sections come in any order and repeat; other sections are skipped. Counted items are read
// by count, without looking for the section's end.
//
// Only the geoset asked for is drawn, but every geoset and the values that nothing draws
// (radii, insert offset, mesh modes, the hierarchy's links and flags) are kept on the model
// (T3DO::geometryDefs_ and the fields ending in "_"), so that a whole save writes the file
// back. The other geosets are read aside, each only up to the next GEOSET line or the
// section's end, and a fault in one of them stays there: the geoset asked for reads
// exactly as if they had been passed over.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "base/exceptions.h"
#include "base/log.h"
#include "files/game_files.h"
#include "model/model3do.h"
#include "model/reader_3do_corners.h"
#include "model/reader_3do_notes.h"
#include "text/scan_string.h"
#include "text/sectioned_text.h"
#include "text/text_numbers.h"
#include "text/text_words.h"

namespace spindrel {

namespace {

// The shortest forms of the counted lines, line end included: a vertex "0: 0 0 0", a
// texture vertex "0: 0 0", a face without corners "0: 0 0 0 0 0 0 0" and a node of 18 words.
constexpr std::int32_t kLeastVertexBytes = 9;
constexpr std::int32_t kLeastTexVertexBytes = 7;
constexpr std::int32_t kLeastFaceBytes = 17;
constexpr std::int32_t kLeastNodeBytes = 36;

// Thrown by NextLine when a geoset read aside reaches the next GEOSET line or the
// section's end; never leaves the reader.
struct TGeosetFence {};

// A texture vertex as its mesh lists it; faces copy u and v into their own corners.
struct TTempTXVertex {
    float u = 0.0F;
    float v = 0.0F;
};

class T3DOReader {
public:
    T3DOReader(T3DO& model, std::unique_ptr<TFile> file, std::int32_t geoset, T3DOReadNotes* notes)
        : model_(model), text_(std::move(file)), geoset_(geoset), notes_(notes) {}

    void ReadSections();
    bool FoundSections() const { return foundSections_; }

private:
    void ReadModelResource();
    void ReadGeometryDef();
    // The geoset blocks of a GEOMETRYDEF section, from its GEOSETS line to its end.
    void ReadGeosets(T3DOGeometryDef& def);
    // Reads the meshes of the geoset whose GEOSET line is the current line: into the
    // model's Meshes(), or into `aside` for a geoset not drawn; false when the section
    // ended before they were complete.
    bool ReadGeosetMeshes(T3DOGeoset* aside);
    // Reads a geoset that is not drawn, fenced: true when it stopped at a line (the next
    // GEOSET line or the section's end) that is left in Line for the caller to look at.
    bool ReadOtherGeoset(T3DOGeoset& geoset);
    // Reads one mesh (into Meshes() or `aside`); false when the section ended before it
    // was complete.
    bool ReadMesh(T3DOGeoset* aside);
    // The mesh's lines up to its VERTICES line, keeping its radius and modes; false when
    // the section ends first.
    bool ReadMeshHeader(T3DOMesh& mesh);
    // Next lines until one whose first word is `keyword`; false when the section ends first.
    bool FindLine(const char* keyword);
    void ReadFace(T3DOMesh& mesh);
    // The next line, as TSectionedText::NextLine; while a geoset not drawn is read, throws
    // TGeosetFence at the next GEOSET line and at the section's end.
    void NextLine();
    // Room for counted items is made at once only where the lines are read through to the
    // count: a geoset read aside may stop at its fence long before.
    bool Reserving() const { return !fenced_; }
    void ReadHierarchyDef();
    void NoteOutsideTexVertex(const T3DOMesh& mesh, std::int32_t corner, std::int32_t texIndex);

    T3DO& model_;
    TSectionedText text_;
    // 64 bits: the GEOSETS line lowers it to its count - 1, which for the least 32-bit
    // count would not fit in 32.
    std::int64_t geoset_;
    std::vector<TTempTXVertex> tempTX_;
    T3DOReadNotes* notes_;
    bool foundSections_ = false;
    bool fenced_ = false;
    // The geoset being read into the model's Meshes().
    T3DOGeoset* drawn_ = nullptr;
};

std::string FirstWord(const std::string& line) {
    std::string word;
    ReadWord(line, 1, word);
    return word;
}

void T3DOReader::ReadSections() {
    text_.ReadSections({
        {"GEOMETRYDEF",
         [this] {
             foundSections_ = true;
             ReadGeometryDef();
         }},
        // The header's lines (the format's version) are skipped like lines outside any
        // section.
        {"HEADER", [this] { text_.Section.clear(); }},
        {"MODELRESOURCE",
         [this] {
             foundSections_ = true;
             ReadModelResource();
         }},
        {"HIERARCHYDEF",
         [this] {
             foundSections_ = true;
             ReadHierarchyDef();
         }},
    });
}

void T3DOReader::ReadModelResource() {
    text_.Section.clear();
    text_.NextLine();
    const std::int32_t count = StrictInt(GetWord(text_.Line, 2));
    for (std::int32_t i = 0; i < count && !text_.SectionEnd; ++i) {
        text_.NextLine();
        // A count larger than the list stops at the line that ends the section, which is
        // not a material.
        if (text_.SectionEnd) {
            return;
        }
        std::string first;
        const int position = ReadWord(text_.Line, 1, first);
        if (first == "END") {
            return;
        }
        // A writer that pads the index to ten places and the name to fifteen ("%10d:%15s")
        // fuses the two when the name fills its field ("0:abcdefghijklmno.mat"): the name is
        // then what follows the colon.
        const std::size_t colon = first.find(':');
        if (colon != std::string::npos && colon + 1 < first.size()) {
            model_.Mats.push_back(first.substr(colon + 1));
            continue;
        }
        std::string name;
        ReadWord(text_.Line, position, name);
        model_.Mats.push_back(name);
    }
}

void T3DOReader::NextLine() {
    text_.NextLine();
    if (fenced_ && (text_.SectionEnd || FirstWord(text_.Line) == "GEOSET")) {
        throw TGeosetFence{};
    }
}

bool T3DOReader::FindLine(const char* keyword) {
    while (!text_.SectionEnd) {
        NextLine();
        if (FirstWord(text_.Line) == keyword) {
            return true;
        }
    }
    return false;
}

void T3DOReader::ReadGeometryDef() {
    tempTX_.clear();
    text_.Section.clear();
    T3DOGeometryDef& def = *model_.geometryDefs_.emplace_back(std::make_unique<T3DOGeometryDef>());
    // The radius line and the insert offset mean nothing to the model; they are kept.
    text_.NextLine();
    if (FirstWord(text_.Line) == "RADIUS") {
        double radius = 0.0;
        ScanString(text_.Line, "RADIUS %f", {&radius});
        def.radius = radius;
    }
    text_.NextLine();
    auto& offset = def.insertOffset;
    ScanString(text_.Line, "INSERT OFFSET  %f %f %f", {&offset[0], &offset[1], &offset[2]});
    text_.NextLine();
    ScanString(text_.Line, "GEOSETS %d", {&def.geosets});
    if (notes_ != nullptr) {
        notes_->geosets = def.geosets;
    }
    if (std::int64_t{def.geosets} - 1 < geoset_) {
        geoset_ = std::int64_t{def.geosets} - 1;
    }
    ReadGeosets(def);
}

void T3DOReader::ReadGeosets(T3DOGeometryDef& def) {
    bool drawnRead = false;
    // The numbers the section has given a geoset (a file may hold a great many).
    std::unordered_set<std::int32_t> numbers;
    // Line holds a line that a geoset read aside stopped at and nobody has looked at yet.
    bool held = false;
    while (held || !text_.SectionEnd) {
        if (!held) {
            text_.NextLine();
        }
        held = false;
        std::string word;
        const int position = ReadWord(text_.Line, 1, word);
        if (word != "GEOSET") {
            continue;
        }
        ReadWord(text_.Line, position, word);
        std::int32_t number = 0;
        if (!drawnRead) {
            number = StrictInt(word);
            if (number == geoset_) {
                drawnRead = true;
                numbers.insert(number);
                T3DOGeoset& drawn = *def.blocks.emplace_back(std::make_unique<T3DOGeoset>());
                drawn.number = number;
                drawn.drawn = true;
                drawn.firstMesh = model_.Meshes().Count();
                drawn_ = &drawn;
                const bool complete = ReadGeosetMeshes(nullptr);
                drawn_ = nullptr;
                if (!complete) {
                    return;
                }
                continue;
            }
        } else if (!ParseInt(word, number)) {
            // Past the geoset drawn the lines were never looked at: a bad number there is
            // no fault of the model.
            continue;
        }
        if (numbers.insert(number).second) {
            T3DOGeoset& aside = *def.blocks.emplace_back(std::make_unique<T3DOGeoset>());
            aside.number = number;
            held = ReadOtherGeoset(aside);
        }
    }
}

bool T3DOReader::ReadGeosetMeshes(T3DOGeoset* aside) {
    NextLine();
    std::int32_t count = 0;
    ScanString(text_.Line, "MESHES %d", {&count});
    for (std::int32_t i = 0; i < count; ++i) {
        const bool complete = ReadMesh(aside);
        tempTX_.clear();
        if (!complete) {
            return false;
        }
    }
    return true;
}

bool T3DOReader::ReadOtherGeoset(T3DOGeoset& geoset) {
    fenced_ = true;
    bool stopped = false;
    try {
        ReadGeosetMeshes(&geoset);
    } catch (const TGeosetFence&) {
        stopped = true;
    } catch (const Exception&) {
        // A fault in a geoset that is not drawn: it keeps what was read, and its other
        // lines are passed over like any line outside the geoset drawn.
    }
    fenced_ = false;
    tempTX_.clear();
    return stopped;
}

bool T3DOReader::ReadMeshHeader(T3DOMesh& mesh) {
    while (!text_.SectionEnd) {
        NextLine();
        std::string word;
        const int position = ReadWord(text_.Line, 1, word);
        if (word == "VERTICES") {
            return true;
        }
        std::optional<std::int32_t>* mode = nullptr;
        if (word == "RADIUS") {
            double radius = 0.0;
            ScanString(text_.Line, "RADIUS %f", {&radius});
            mesh.radius_ = radius;
            continue;
        }
        if (word == "GEOMETRYMODE") {
            mode = &mesh.geometryMode_;
        } else if (word == "LIGHTINGMODE") {
            mode = &mesh.lightingMode_;
        } else if (word == "TEXTUREMODE") {
            mode = &mesh.textureMode_;
        } else {
            continue;
        }
        std::int32_t value = 0;
        ReadWord(text_.Line, position, word);
        ParseInt(word, value);
        *mode = value;
    }
    return false;
}

bool T3DOReader::ReadMesh(T3DOGeoset* aside) {
    if (!FindLine("MESH")) {
        return false;
    }
    T3DOMesh* mesh = nullptr;
    if (aside != nullptr) {
        mesh = aside->meshes.Add(T3DO::NewMesh());
    } else {
        mesh = model_.AddMesh(T3DO::NewMesh());
        ++drawn_->meshCount;
    }
    NextLine();
    mesh->name = GetWord(text_.Line, 2);

    if (!ReadMeshHeader(*mesh)) {
        return false;
    }
    std::int32_t vertices = 0;
    ScanString(text_.Line, "VERTICES %d", {&vertices});
    text_.CheckCount("VERTICES", vertices, kLeastVertexBytes);
    if (Reserving()) {
        mesh->ReserveVertices(vertices);
    }
    for (std::int32_t i = 0; i < vertices; ++i) {
        NextLine();
        std::string scratch;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        ScanString(text_.Line, "%s %f %f %f", {&scratch, &x, &y, &z});
        mesh->AddVertex(x, y, z);
    }

    // The texture vertex count stands on the line right after the vertices.
    NextLine();
    std::int32_t texVertices = 0;
    ScanString(text_.Line, "TEXTURE VERTICES %d", {&texVertices});
    text_.CheckCount("TEXTURE VERTICES", texVertices, kLeastTexVertexBytes);
    if (Reserving()) {
        tempTX_.reserve(static_cast<std::size_t>(std::max(texVertices, 0)));
    }
    for (std::int32_t i = 0; i < texVertices; ++i) {
        NextLine();
        std::string scratch;
        TTempTXVertex tx;
        ScanString(text_.Line, "%s %l %l", {&scratch, &tx.u, &tx.v});
        tempTX_.push_back(tx);
    }

    if (!FindLine("FACES")) {
        return false;
    }
    std::string word;
    const int position = ReadWord(text_.Line, 1, word);
    ReadWord(text_.Line, position, word);
    const std::int32_t faces = StrictInt(word);
    text_.CheckCount("FACES", faces, kLeastFaceBytes);
    if (Reserving()) {
        mesh->ReserveFaces(faces);
    }
    for (std::int32_t i = 0; i < faces; ++i) {
        ReadFace(*mesh);
    }
    return true;
}

void T3DOReader::ReadFace(T3DOMesh& mesh) {
    NextLine();
    const std::string& line = text_.Line;
    // The face joins the mesh before its fields are read, so a fault part-way keeps the
    // corners read so far.
    T3DOFace* const face = mesh.AddFace();
    // Words are views into the line: a model has millions of faces.
    std::string_view word;
    int position = 1;
    const auto nextWord = [&]() -> std::string_view {
        position = ReadWord(line, position, word);
        return word;
    };
    nextWord(); // the face's number, not kept
    // The lenient conversions leave what they make of a bad word; only the count is strict.
    ParseInt(nextWord(), face->Material);
    ParseHex(nextWord(), face->FaceType);
    ParseInt(nextWord(), face->GeoMode);
    ParseInt(nextWord(), face->LightMode);
    ParseInt(nextWord(), face->TexMode);
    ParseFloat(nextWord(), face->ExtraLight);
    const std::int32_t corners = StrictInt(nextWord());
    CheckCornerCount(corners, line);
    face->ReserveCorners(corners);

    for (std::int32_t c = 0; c < corners; ++c) {
        position = ReadToComma(line, position, word);
        std::int32_t vertexIndex = 0;
        ParseInt(word, vertexIndex);
        face->AddVertex(mesh.GetVXs().GetItem(vertexIndex));
        std::int32_t texIndex = 0;
        ParseInt(nextWord(), texIndex);
        // A texture vertex the mesh does not list leaves the corner at (0, 0), unreported.
        if (texIndex >= 0 && static_cast<std::size_t>(texIndex) < tempTX_.size()) {
            TTXVertex* const tx = face->TXVertices().GetItem(c);
            tx->u = tempTX_[static_cast<std::size_t>(texIndex)].u;
            tx->v = tempTX_[static_cast<std::size_t>(texIndex)].v;
        } else if (notes_ != nullptr && !fenced_) {
            NoteOutsideTexVertex(mesh, c, texIndex);
        }
    }
}

void T3DOReader::NoteOutsideTexVertex(const T3DOMesh& mesh, std::int32_t corner,
                                      std::int32_t texIndex) {
    if (notes_->outsideTexVertices.size() < T3DOReadNotes::kKeptCorners) {
        notes_->outsideTexVertices.push_back({model_.Meshes().Count() - 1, mesh.faces().Count() - 1,
                                              corner, texIndex,
                                              static_cast<std::int32_t>(tempTX_.size())});
    }
    ++notes_->outsideTexVertexCount;
}

void T3DOReader::ReadHierarchyDef() {
    text_.Section.clear();
    text_.NextLine();
    std::int32_t count = 0;
    ScanString(text_.Line, "HIERARCHY NODES %d", {&count});
    text_.CheckCount("HIERARCHY NODES", count, kLeastNodeBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        text_.NextLine();
        T3DOHNode node;
        std::string scratch;
        ScanString(text_.Line, "%s %x %x %d %d %d %d %d %f %f %f %f %f %f %f %f %f %s",
                   {&scratch, &node.flags_, &node.type_, &node.mesh, &node.parent, &node.child_,
                    &node.sibling_, &node.numChildren_, &node.x, &node.y, &node.z, &node.pitch,
                    &node.yaw, &node.roll, &node.pivotx, &node.pivoty, &node.pivotz,
                    &node.hnodename});
        model_.AddNode(node);
    }
}

void LogWarning(const Exception& e) {
    LogMessage(mkWarning, e.what());
}

} // namespace

namespace {

std::unique_ptr<T3DO> Read3DO(const std::string& name, int geoset, T3DOReadNotes* notes) {
    auto model = std::make_unique<T3DO>();
    // Only opening may fail out of here; every later problem is a warning and the model
    // keeps what was read.
    T3DOReader reader(*model, OpenResource(name), geoset, notes);
    try {
        reader.ReadSections();
    } catch (const Exception& e) {
        LogWarning(e);
    }
    model->SetFoundSections(reader.FoundSections());
    // Placement runs whatever the reading did; a broken hierarchy is a warning too, and
    // the meshes of the nodes before the bad one stay placed.
    try {
        model->SetDefaultOffsets();
        model->OffsetMeshes();
    } catch (const Exception& e) {
        LogWarning(e);
    }
    return model;
}

} // namespace

std::unique_ptr<T3DO> T3DO::CreateFromFile(const std::string& name, int geoset) {
    return Read3DO(name, geoset, nullptr);
}

std::unique_ptr<T3DO> Read3DONoting(const std::string& name, int geoset, T3DOReadNotes& notes) {
    return Read3DO(name, geoset, &notes);
}

} // namespace spindrel
