/*
 * Renders a T3DO as line-per-item text, so a model and its reread whole save can be compared as
 * strings. SavedModelText writes the material lines, then each geometry section through
 * DescribeGeometryDef, then one line per hierarchy node. DescribeGeometryDef walks the geosets and
 * calls DescribeMesh for each mesh. A model with meshes but no sections is described through a
 * temporary one-geoset section. Every floating value passes through Number, so values print as
 * they do after a save and reread rather than as the raw doubles.
 */
#include "support/saved_model_text.h"

#include <sstream>
#include <unordered_map>

#include "text/format_text.h"
#include "text/text_numbers.h"

namespace spindrel::test {

namespace {

// A number as a whole save writes it and reading gives it back (a value that rounds to a
// signed zero reads back as zero, an infinity as the largest double), with 6 decimals.
std::string Number(double value) {
    // Formats to 6 decimals, parses that text back and formats the result again. For example,
    // -0.0000003 formats as "-.000000", reads back as zero and finally prints as "0".
    return FormatDecimals(ValFloat(FormatDecimals(value, 6)).value, 6);
}

// The same for a single, which the reader rounds to single.
std::string Number(float value) {
    float back = 0.0F;
    // The value is parsed into a float, so the printed text reflects single-precision rounding of
    // the 6-decimal text.
    ParseFloat(FormatDecimals(value, 6), back);
    return FormatDecimals(back, 6);
}

void DescribeMesh(std::ostringstream& out, const T3DOMesh& mesh) {
    // When the mesh lacks a value, value_or supplies the default the writer makes up: the radius
    // from FindRadius, and modes 4, 3 and 1.
    out << "  mesh " << mesh.name << " radius " << Number(mesh.radius_.value_or(mesh.FindRadius()))
        << " modes " << mesh.geometryMode_.value_or(4) << " " << mesh.lightingMode_.value_or(3)
        << " " << mesh.textureMode_.value_or(1) << "\n";
    // Faces hold vertex pointers, so each vertex's address is mapped to its position in the list.
    // A face corner whose pointer is not in this mesh prints as -1.
    std::unordered_map<const TVertex*, int> indexOf;
    for (int i = 0; i < mesh.GetVXs().Count(); ++i) {
        const TVertex& v = *mesh.GetVXs().GetItem(i);
        indexOf.emplace(&v, i);
        out << "   v " << Number(v.x) << " " << Number(v.y) << " " << Number(v.z) << "\n";
    }
    for (const T3DOFace* f : mesh.faces()) {
        out << "   f " << f->Material << " " << f->FaceType << " " << f->GeoMode << " "
            << f->LightMode << " " << f->TexMode << " " << Number(f->ExtraLight);
        for (int c = 0; c < f->Vertices().Count(); ++c) {
            const auto found = indexOf.find(f->Vertices().GetItem(c));
            // The texture vertex list is indexed with the same corner number c, so it must have at
            // least as many items as Vertices.
            const TTXVertex& tx = *f->TXVertices().GetItem(c);
            out << " [" << (found == indexOf.end() ? -1 : found->second) << " " << Number(tx.u)
                << " " << Number(tx.v) << "]";
        }
        out << "\n";
    }
}

void DescribeGeometryDef(std::ostringstream& out, const T3DO& model, const T3DOGeometryDef& def) {
    out << "geometrydef radius " << Number(def.radius.value_or(model.FindRadius())) << " offset "
        << Number(def.insertOffset[0]) << " " << Number(def.insertOffset[1]) << " "
        << Number(def.insertOffset[2]) << " geosets " << def.geosets << "\n";
    for (const auto& geoset : def.blocks) {
        out << " geoset " << geoset->number << (geoset->drawn ? " drawn" : "") << "\n";
        if (geoset->drawn) {
            // A drawn geoset covers a contiguous range of the model's mesh list: firstMesh 2 with
            // meshCount 3 prints meshes 2, 3 and 4.
            for (int m = geoset->firstMesh; m < geoset->firstMesh + geoset->meshCount; ++m) {
                DescribeMesh(out, *model.Meshes().GetItem(m));
            }
        } else {
            // An undrawn geoset prints the meshes it holds itself instead of a range of the
            // model's list.
            for (const T3DOMesh* mesh : geoset->meshes) {
                DescribeMesh(out, *mesh);
            }
        }
    }
}

} // namespace

std::string SavedModelText(const T3DO& model) {
    std::ostringstream out;
    for (const auto& mat : model.Mats) {
        out << "mat " << mat << "\n";
    }
    // When the model has sections, they alone are described; the temporary section below is used
    // only when there are none and at least one mesh exists.
    if (!model.geometryDefs_.empty()) {
        for (const auto& def : model.geometryDefs_) {
            DescribeGeometryDef(out, model, *def);
        }
    } else if (model.Meshes().Count() > 0) {
        // This local section has every mesh drawn and an empty radius, so the model's FindRadius
        // is printed and the mesh range starts at firstMesh's default.
        T3DOGeometryDef def;
        def.geosets = 1;
        T3DOGeoset& geoset = *def.blocks.emplace_back(std::make_unique<T3DOGeoset>());
        geoset.drawn = true;
        geoset.meshCount = model.Meshes().Count();
        DescribeGeometryDef(out, model, def);
    }
    for (const T3DOHNode* n : model.hnodes()) {
        // All node fields go on one line, including links, child count, position, angles and
        // pivot, so a text difference pins down the node and the field.
        out << "node " << n->hnodename << " flags " << n->flags_ << " type " << n->type_ << " mesh "
            << n->mesh << " parent " << n->parent << " child " << n->child_ << " sibling "
            << n->sibling_ << " children " << n->numChildren_ << " at " << Number(n->x) << " "
            << Number(n->y) << " " << Number(n->z) << " angles " << Number(n->pitch) << " "
            << Number(n->yaw) << " " << Number(n->roll) << " pivot " << Number(n->pivotx) << " "
            << Number(n->pivoty) << " " << Number(n->pivotz) << "\n";
    }
    return out.str();
}

} // namespace spindrel::test
