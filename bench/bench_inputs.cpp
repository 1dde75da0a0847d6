/*
 * Builds benchmark inputs as strings or objects in memory: 3DO and KEY text, GOB archives through
 * the test writers, plain vertex-like lines, and a directly built T3DO. Every coordinate comes
 * from Coordinate, so the text form and the built form of one TModelShape share their vertex
 * values. Format supplies the printf-style text throughout. Generated files go to one static
 * temporary directory, which ScratchDir creates on its first call.
 */
#include "bench_inputs.h"

#include <cstdio>
#include <vector>

#include "support/gob_writer.h"
#include "support/temp_dir.h"

namespace spindrel::bench {

namespace {

std::string Format(const char* format, auto... values) {
    // Measures first with a null buffer and size zero, then writes into a string one byte longer
    // so the terminating null fits. pop_back drops that null again.
    const int length = std::snprintf(nullptr, 0, format, values...);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, values...);
    text.pop_back();
    return text;
}

// A small wobble so the coordinates are not all alike.
double Coordinate(int index, int axis) {
    // For index 13 and axis 1: 13 × 10 = 130, 130 % 200 = 130, and 1.30 − 1 = 0.30. Non-negative
    // indices give values from −1.00 to 0.99.
    return static_cast<double>((index * (7 + axis * 3)) % 200) / 100.0 - 1.0;
}

} // namespace

const std::filesystem::path& ScratchDir() {
    // A function-local static, so the directory is made on the first call and every later call
    // returns the same path.
    static const test::TTempDir dir;
    return dir.Path();
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = ScratchDir() / name;
    test::WriteBinaryFile(path, bytes);
    return path.string();
}

std::string MakeTextLines(int lines, bool crlf) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text +=
            Format("%d: %.6f %.6f %.6f 0", i, Coordinate(i, 0), Coordinate(i, 1), Coordinate(i, 2));
        text += crlf ? "\r\n" : "\n";
    }
    return text;
}

std::string Make3DOText(const TModelShape& shape) {
    std::string t = "# generated\nSECTION: HEADER\n3DO 2.1\n\nSECTION: MODELRESOURCE\n";
    t += "MATERIALS 2\n0: red.mat\n1: blue.mat\n\nSECTION: GEOMETRYDEF\nRADIUS 1.000000\n";
    t += "INSERT OFFSET 0.000000 0.000000 0.000000\nGEOSETS 1\nGEOSET 0\n";
    t += Format("MESHES %d\n", shape.meshes);
    for (int m = 0; m < shape.meshes; ++m) {
        t += Format("\nMESH %d\nNAME part%d\nRADIUS 1.000000\nGEOMETRYMODE 4\nLIGHTINGMODE 3\n"
                    "TEXTUREMODE 3\n\nVERTICES %d\n",
                    m, m, shape.verticesPerMesh);
        for (int v = 0; v < shape.verticesPerMesh; ++v) {
            t += Format("%d: %.6f %.6f %.6f 0\n", v, Coordinate(v, 0), Coordinate(v, 1),
                        Coordinate(v, 2));
        }
        t += "\nTEXTURE VERTICES 4\n0: 0.00 0.00\n1: 63.00 0.00\n2: 63.00 63.00\n3: 0.00 63.00\n";
        t += Format("\nVERTEX NORMALS\n\nFACES %d\n", shape.verticesPerMesh);
        const int n = shape.verticesPerMesh;
        for (int f = 0; f < n; ++f) {
            // Each face's four corners are consecutive vertices wrapping modulo n, each paired
            // with texture vertex 0 to 3. With n = 400 and f = 398, the corners are 398, 399, 0
            // and 1.
            t += Format("%d: %d 0x0 4 3 3 0.0000 4 %d, 0 %d, 1 %d, 2 %d, 3\n", f, f % 2, f,
                        (f + 1) % n, (f + 2) % n, (f + 3) % n);
        }
        t += "\nFACE NORMALS\n";
    }
    t += Format("END\n\nSECTION: HIERARCHYDEF\nHIERARCHY NODES %d\n", shape.meshes);
    for (int m = 0; m < shape.meshes; ++m) {
        // Node 0 is the root (-1). For m = 3, the parent is 2 in a chain and 0 in a flat tree;
        // MakeModel uses the same rule.
        const int parent = m == 0 ? -1 : (shape.chain ? m - 1 : 0);
        t += Format("%d: 0x0 0x1 %d %d -1 -1 0 0.000000 0.100000 0.000000 5.000000 10.000000 "
                    "0.000000 0.000000 0.000000 0.000000 node%d\n",
                    m, m, parent, m);
    }
    t += "END\n";
    return t;
}

std::unique_ptr<T3DO> MakeModel(const TModelShape& shape) {
    auto model = std::make_unique<T3DO>();
    for (int m = 0; m < shape.meshes; ++m) {
        T3DOMesh* const mesh = model->AddMesh(T3DO::NewMesh());
        mesh->name = Format("PART%d", m);
        for (int v = 0; v < shape.verticesPerMesh; ++v) {
            mesh->AddVertex(Coordinate(v, 0), Coordinate(v, 1), Coordinate(v, 2));
        }
        T3DOHNode node;
        node.hnodename = Format("NODE%d", m);
        node.mesh = m;
        node.parent = m == 0 ? -1 : (shape.chain ? m - 1 : 0);
        node.y = 0.1;
        node.pitch = 5.0;
        node.yaw = 10.0;
        model->AddNode(node);
    }
    // Runs only after every node has been added, because nodes refer to their parents and meshes
    // by index; the meshes are then placed before the model is returned.
    model->SetDefaultOffsets();
    model->OffsetMeshes();
    return model;
}

std::string MakeKeyText(int nodes, int entries, int frames) {
    std::string t = Format("SECTION: HEADER\nFLAGS 0x0\nTYPE 0xFFFF\nFRAMES %d\nFPS 15.000\n"
                           "JOINTS %d\n\nSECTION: KEYFRAME\nNODES %d\n",
                           frames, nodes, nodes);
    for (int n = 0; n < nodes; ++n) {
        t += Format("\nNODE %d\nMESH NAME node%d\nENTRIES %d\n", n, n, entries);
        for (int e = 0; e < entries; ++e) {
            // Integer division spreads the keys from frame 0 to frames − 1. With 100 entries over
            // 300 frames, key 1 falls on frame 299 / 99 = 3 and key 99 on frame 299. A single
            // entry takes frame 0 and avoids dividing by zero.
            const int frame = entries > 1 ? e * (frames - 1) / (entries - 1) : 0;
            t += Format("%d: %d 0x3 %.6f %.6f %.6f %.6f %.6f %.6f\n", e, frame, Coordinate(e, 0),
                        Coordinate(e, 1), Coordinate(e, 2), 10.0 * e, 5.0 * e, 0.0);
            t += "   0.010000 0.000000 0.000000 1.000000 0.500000 0.000000\n";
        }
    }
    t += "END\n";
    return t;
}

std::string GOB2Name(int index) {
    static const char* const dirs[] = {"3do\\", "3do\\mat\\", "3do\\key\\", "mat\\", "misc\\"};
    // The directory cycles with index % 5 and the number is padded to five digits, so index 12
    // gives 3do\key\file00012.dat.
    return Format("%sfile%05d.dat", dirs[index % 5], index);
}

// Stored file `index` holds its number in eight digits.
std::string MakeGOB2(int files) {
    std::vector<test::TStoredBytes> stored;
    for (int i = 0; i < files; ++i) {
        stored.push_back({GOB2Name(i), Format("%08d", i)});
    }
    return test::MakeGOB2(stored);
}

std::string MakeGOB(int files) {
    std::vector<test::TStoredBytes> stored;
    for (int i = 0; i < files; ++i) {
        // Flat 8.3 names with seven padded digits, for example F0000012.DAT.
        stored.push_back({Format("F%07d.DAT", i), Format("%08d", i)});
    }
    return test::MakeGOB(stored);
}

} // namespace spindrel::bench
