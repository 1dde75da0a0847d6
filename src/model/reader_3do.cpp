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

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/exceptions.h"
#include "base/log.h"
#include "files/game_files.h"
#include "model/model3do.h"
#include "model/reader_3do_corners.h"
#include "model/reader_3do_notes.h"
#include "model/scan_string.h"
#include "model/sectioned_text.h"
#include "model/text_numbers.h"
#include "model/text_words.h"

namespace spindrel {

namespace {

// The shortest forms of the counted lines, line end included: a vertex "0: 0 0 0", a
// texture vertex "0: 0 0", a face without corners "0: 0 0 0 0 0 0 0" and a node of 18 words.
constexpr std::int32_t kLeastVertexBytes = 9;
constexpr std::int32_t kLeastTexVertexBytes = 7;
constexpr std::int32_t kLeastFaceBytes = 17;
constexpr std::int32_t kLeastNodeBytes = 36;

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
    // Finds the geoset to read; false when the section ended first.
    bool FindGeoset();
    // Reads one mesh; false when the section ended before it was complete.
    bool ReadMesh();
    // Next lines until one whose first word is `keyword`; false when the section ends first.
    bool FindLine(const char* keyword);
    void ReadFace(T3DOMesh& mesh);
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

bool T3DOReader::FindLine(const char* keyword) {
    while (!text_.SectionEnd) {
        text_.NextLine();
        if (FirstWord(text_.Line) == keyword) {
            return true;
        }
    }
    return false;
}

bool T3DOReader::FindGeoset() {
    while (!text_.SectionEnd) {
        text_.NextLine();
        std::string word;
        const int position = ReadWord(text_.Line, 1, word);
        if (word == "GEOSET") {
            ReadWord(text_.Line, position, word);
            if (StrictInt(word) == geoset_) {
                return true;
            }
        }
    }
    return false;
}

void T3DOReader::ReadGeometryDef() {
    tempTX_.clear();
    text_.Section.clear();
    // The model's radius line and the insert offset are not kept.
    text_.NextLine();
    text_.NextLine();
    text_.NextLine();
    std::int32_t geosets = 0;
    ScanString(text_.Line, "GEOSETS %d", {&geosets});
    if (notes_ != nullptr) {
        notes_->geosets = geosets;
    }
    if (std::int64_t{geosets} - 1 < geoset_) {
        geoset_ = std::int64_t{geosets} - 1;
    }
    if (!FindGeoset()) {
        return;
    }
    text_.NextLine();
    std::int32_t meshes = 0;
    ScanString(text_.Line, "MESHES %d", {&meshes});
    for (std::int32_t i = 0; i < meshes; ++i) {
        const bool complete = ReadMesh();
        tempTX_.clear();
        if (!complete) {
            return;
        }
    }
}

bool T3DOReader::ReadMesh() {
    if (!FindLine("MESH")) {
        return false;
    }
    T3DOMesh* const mesh = model_.AddMesh(T3DO::NewMesh());
    text_.NextLine();
    mesh->name = GetWord(text_.Line, 2);

    if (!FindLine("VERTICES")) {
        return false;
    }
    std::int32_t vertices = 0;
    ScanString(text_.Line, "VERTICES %d", {&vertices});
    text_.CheckCount("VERTICES", vertices, kLeastVertexBytes);
    mesh->ReserveVertices(vertices);
    for (std::int32_t i = 0; i < vertices; ++i) {
        text_.NextLine();
        std::string scratch;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        ScanString(text_.Line, "%s %f %f %f", {&scratch, &x, &y, &z});
        mesh->AddVertex(x, y, z);
    }

    // The texture vertex count stands on the line right after the vertices.
    text_.NextLine();
    std::int32_t texVertices = 0;
    ScanString(text_.Line, "TEXTURE VERTICES %d", {&texVertices});
    text_.CheckCount("TEXTURE VERTICES", texVertices, kLeastTexVertexBytes);
    tempTX_.reserve(static_cast<std::size_t>(std::max(texVertices, 0)));
    for (std::int32_t i = 0; i < texVertices; ++i) {
        text_.NextLine();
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
    mesh->ReserveFaces(faces);
    for (std::int32_t i = 0; i < faces; ++i) {
        ReadFace(*mesh);
    }
    return true;
}

void T3DOReader::ReadFace(T3DOMesh& mesh) {
    text_.NextLine();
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
        } else if (notes_ != nullptr) {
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
        ScanString(text_.Line, "%s %s %s %d %d %s %s %s %f %f %f %f %f %f %f %f %f %s",
                   {&scratch, &scratch, &scratch, &node.mesh, &node.parent, &scratch, &scratch,
                    &scratch, &node.x, &node.y, &node.z, &node.pitch, &node.yaw, &node.roll,
                    &node.pivotx, &node.pivoty, &node.pivotz, &node.hnodename});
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
