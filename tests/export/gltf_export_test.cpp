// The glTF export read back with the same library: the placed vertices of the exported
// document, found by walking its node transforms and sampling its animations, must equal
// the model's own placement.

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include "anim/key_file.h"
#include "base/exceptions.h"
#include "files/game_files.h"
#include "model/geometry.h"
#include "model/model3do.h"
#include "model/project_dir.h"
#include "support/temp_dir.h"
#include "export/gltf_export.h"
#include "export/gltf_parts.h"

namespace spindrel {
namespace {

using test::TTempDir;
using TMat4 = std::array<double, 16>; // column-major, as glTF
using TVec3 = std::array<double, 3>;

// SPINDREL_SAMPLES_DIR must end in a separator, since "demo/3do/" is appended to it directly.
const std::string kDemo = std::string(SPINDREL_SAMPLES_DIR) + "demo/3do/";

TMat4 Identity() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Element (r, c) sits at c*4+r. The product is a*b, so when both act on a vector, b applies first.
TMat4 Multiply(const TMat4& a, const TMat4& b) {
    TMat4 m{};
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum +=
                    a[static_cast<std::size_t>(k * 4 + r)] * b[static_cast<std::size_t>(c * 4 + k)];
            }
            m[static_cast<std::size_t>(c * 4 + r)] = sum;
        }
    }
    return m;
}

// T * R for a translation and an (x, y, z, w) unit quaternion.
TMat4 Transform(const std::vector<double>& t, const std::vector<double>& q) {
    // With no rotation the result is the identity; with no translation the last column stays zero.
    // The rotation fills the upper 3x3 in column-major order, and the translation goes in
    // m[12..14].
    TMat4 m = Identity();
    if (q.size() == 4) {
        const double x = q[0], y = q[1], z = q[2], w = q[3];
        m = {1 - 2 * (y * y + z * z),
             2 * (x * y + z * w),
             2 * (x * z - y * w),
             0,
             2 * (x * y - z * w),
             1 - 2 * (x * x + z * z),
             2 * (y * z + x * w),
             0,
             2 * (x * z + y * w),
             2 * (y * z - x * w),
             1 - 2 * (x * x + y * y),
             0,
             0,
             0,
             0,
             1};
    }
    if (t.size() == 3) {
        m[12] = t[0];
        m[13] = t[1];
        m[14] = t[2];
    }
    return m;
}

// Treats v as a point with w = 1 and drops the fourth row of the result.
TVec3 Apply(const TMat4& m, const TVec3& v) {
    return {m[0] * v[0] + m[4] * v[1] + m[8] * v[2] + m[12],
            m[1] * v[0] + m[5] * v[1] + m[9] * v[2] + m[13],
            m[2] * v[0] + m[6] * v[1] + m[10] * v[2] + m[14]};
}

// Finds an accessor's first float by adding the buffer view's and the accessor's byte offsets to
// the start of the buffer.
const float* FloatData(const tinygltf::Model& doc, int accessor) {
    const tinygltf::Accessor& a = doc.accessors.at(static_cast<std::size_t>(accessor));
    const tinygltf::BufferView& view = doc.bufferViews.at(static_cast<std::size_t>(a.bufferView));
    EXPECT_EQ(a.componentType, TINYGLTF_COMPONENT_TYPE_FLOAT);
    const unsigned char* bytes = doc.buffers.at(static_cast<std::size_t>(view.buffer)).data.data() +
                                 view.byteOffset + a.byteOffset;
    return reinterpret_cast<const float*>(bytes); // NOLINT: the buffer holds packed floats
}

// The animation's value for `node` and `path` at `time`, blended linearly between the
// keyframes around it; empty when no channel drives it.
std::vector<double> Sample(const tinygltf::Model& doc, const tinygltf::Animation& animation,
                           int node, const std::string& path, double time) {
    // The first channel that matches both the node and the path supplies the value.
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
        if (channel.target_node != node || channel.target_path != path) {
            continue;
        }
        const tinygltf::AnimationSampler& sampler =
            animation.samplers.at(static_cast<std::size_t>(channel.sampler));
        EXPECT_EQ(sampler.interpolation, "LINEAR");
        const std::size_t count = doc.accessors.at(static_cast<std::size_t>(sampler.input)).count;
        const float* times = FloatData(doc, sampler.input);
        const float* values = FloatData(doc, sampler.output);
        const std::size_t n = path == "rotation" ? 4 : 3;
        std::size_t i = 0;
        // Finds the last keyframe at or before `time`; j is the one after it, or the same one at
        // the end. For example, times 0, 0.1, 0.2 with time 0.15 give i=1, j=2, f=0.5. Past the
        // last time, i = j, the span is 0, and the last value holds.
        while (i + 1 < count && times[i + 1] <= time) {
            ++i;
        }
        const std::size_t j = std::min(i + 1, count - 1);
        const double span = times[j] - times[i];
        const double f = span > 0 ? std::clamp((time - times[i]) / span, 0.0, 1.0) : 0.0;
        std::vector<double> out(n);
        for (std::size_t c = 0; c < n; ++c) {
            out[c] = values[i * n + c] * (1 - f) + values[j * n + c] * f;
        }
        // A linear blend of two unit quaternions is shorter than unit length, so it is rescaled.
        // For example, halfway between (0,0,0,1) and (0,0,1,0) is (0,0,0.5,0.5), length 0.707,
        // which becomes (0,0,0.707,0.707).
        if (n == 4) {
            const double len =
                std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2] + out[3] * out[3]);
            for (double& c : out) {
                c /= len;
            }
        }
        return out;
    }
    return {};
}

// Every mesh's corner positions in the document's world, by mesh name.
void Place(const tinygltf::Model& doc, const tinygltf::Animation* animation, double time, int node,
           const TMat4& parent, std::map<std::string, std::vector<TVec3>>& out) {
    const tinygltf::Node& n = doc.nodes.at(static_cast<std::size_t>(node));
    // The node's rest values apply unless a channel overrides them. Scale is not read.
    std::vector<double> t = n.translation;
    std::vector<double> r = n.rotation;
    if (animation != nullptr) {
        if (auto s = Sample(doc, *animation, node, "translation", time); !s.empty()) {
            t = s;
        }
        if (auto s = Sample(doc, *animation, node, "rotation", time); !s.empty()) {
            r = s;
        }
    }
    // parent * local, so the node's own transform applies before its ancestors'.
    const TMat4 world = Multiply(parent, Transform(t, r));
    if (n.mesh >= 0) {
        const tinygltf::Mesh& mesh = doc.meshes.at(static_cast<std::size_t>(n.mesh));
        for (const tinygltf::Primitive& p : mesh.primitives) {
            const int accessor = p.attributes.at("POSITION");
            const float* v = FloatData(doc, accessor);
            // Every POSITION corner of every primitive is appended under the mesh's name.
            for (std::size_t i = 0; i < doc.accessors[static_cast<std::size_t>(accessor)].count;
                 ++i) {
                out[mesh.name].push_back(Apply(world, {v[3 * i], v[3 * i + 1], v[3 * i + 2]}));
            }
        }
    }
    for (const int child : n.children) {
        Place(doc, animation, time, child, world, out);
    }
}

// Each axis must agree within 1e-4.
bool Near(const TVec3& a, const TVec3& b) {
    return std::fabs(a[0] - b[0]) < 1e-4 && std::fabs(a[1] - b[1]) < 1e-4 &&
           std::fabs(a[2] - b[2]) < 1e-4;
}

// The document's corners and the model's placed vertices, mesh by mesh, turned to Y up
// and +Z front, are the same points: every corner is a vertex and every vertex a corner.
void ExpectSamePlacement(const tinygltf::Model& doc, const tinygltf::Animation* animation,
                         double time, const T3DO& model) {
    std::map<std::string, std::vector<TVec3>> placed;
    // The walk starts at the first root of scene 0, with the identity as its parent.
    Place(doc, animation, time, doc.scenes.at(0).nodes.at(0), Identity(), placed);
    // The map is keyed by mesh name, so this count matches only when mesh names are distinct.
    ASSERT_EQ(placed.size(), static_cast<std::size_t>(model.Meshes().Count()));
    for (const T3DOMesh* mesh : model.Meshes()) {
        const std::vector<TVec3>& corners = placed[mesh->name];
        std::vector<TVec3> ours;
        for (const TVertex* v : mesh->GetVXs()) {
            // Swapping y and z alone would mirror the model; negating x as well keeps the
            // coordinates right-handed.
            ours.push_back({-v->px, v->pz, v->py}); // +Z up is +Y up, +Y front is +Z
        }
        // Containment is checked in both directions, so duplicate points do not affect the result.
        for (const TVec3& c : corners) {
            EXPECT_TRUE(
                std::any_of(ours.begin(), ours.end(), [&](const TVec3& o) { return Near(c, o); }))
                << mesh->name << " corner " << c[0] << " " << c[1] << " " << c[2] << " at " << time;
        }
        for (const TVec3& o : ours) {
            EXPECT_TRUE(std::any_of(corners.begin(), corners.end(),
                                    [&](const TVec3& c) { return Near(c, o); }))
                << mesh->name << " vertex " << o[0] << " " << o[1] << " " << o[2] << " at " << time;
        }
    }
}

class GltfExport : public ::testing::Test {
protected:
    void SetUp() override {
        // ProjectDir is set from the model's path before the model is loaded.
        ProjectDir = ProjectDirForModel(kDemo + "robot.3do");
        model_ = T3DO::CreateFromFile(kDemo + "robot.3do", 0);
        for (const std::string name : {"walk.key", "jump.key"}) {
            keys_.push_back(TKeyFile::CreateFromFile(kDemo + "key/" + name));
            // named_ holds raw pointers to keys owned by keys_. Growing keys_ moves the
            // unique_ptrs but not the keys themselves, so the pointers stay valid.
            named_.push_back({name, keys_.back().get()});
        }
        const std::string path = dir_.File("robot.glb");
        // The document is built, written as a binary .glb and loaded back, so every test reads
        // what was actually written.
        WriteGltf(BuildGltf(*model_, named_), path);
        tinygltf::TinyGLTF loader;
        std::string error;
        std::string warning;
        ASSERT_TRUE(loader.LoadBinaryFromFile(&doc_, &error, &warning, path)) << error;
        EXPECT_EQ(error, "");
    }

    TTempDir dir_;
    std::unique_ptr<T3DO> model_;
    std::vector<std::unique_ptr<TKeyFile>> keys_;
    std::vector<TNamedKey> named_;
    tinygltf::Model doc_;
};

TEST_F(GltfExport, HasARootEveryNodeAndAMeshNodePerMesh) {
    const int count = model_->hnodes().Count();
    // The nodes are one root, then one node per model node in model order at index i+1, then one
    // mesh node per mesh at the end.
    ASSERT_EQ(doc_.nodes.size(), static_cast<std::size_t>(1 + count + model_->Meshes().Count()));
    EXPECT_EQ(doc_.nodes[0].name, "Z_UP");
    for (int i = 0; i < count; ++i) {
        const T3DOHNode& node = *model_->hnodes().GetItem(i);
        EXPECT_EQ(doc_.nodes[static_cast<std::size_t>(i + 1)].name, node.hnodename);
    }
    EXPECT_EQ(doc_.nodes[1].name, "PELVIS");
    EXPECT_EQ(doc_.nodes.back().name, "R_FOOT_mesh");
    EXPECT_EQ(doc_.meshes.size(), static_cast<std::size_t>(model_->Meshes().Count()));
}

TEST_F(GltfExport, OneAnimationPerKeyWithAKeyframePerFrame) {
    ASSERT_EQ(doc_.animations.size(), 2U);
    for (std::size_t k = 0; k < 2; ++k) {
        const tinygltf::Animation& animation = doc_.animations[k];
        EXPECT_EQ(animation.name, named_[k].name);
        ASSERT_FALSE(animation.samplers.empty());
        const tinygltf::Accessor& times =
            doc_.accessors.at(static_cast<std::size_t>(animation.samplers[0].input));
        // One keyframe per frame, the last at (nframes - 1) / fps. For example, 30 frames at 15
        // fps end at 29/15, about 1.933 s.
        EXPECT_EQ(times.count, static_cast<std::size_t>(keys_[k]->nframes));
        EXPECT_NEAR(times.maxValues.at(0), (keys_[k]->nframes - 1) / double(keys_[k]->fps), 1e-6);
    }
}

TEST_F(GltfExport, TexturesAreEmbeddedAndUsed) {
    ASSERT_FALSE(doc_.images.empty());
    for (const tinygltf::Image& image : doc_.images) {
        EXPECT_EQ(image.mimeType, "image/png");
        // The loader decodes images, so each image's pixel data holds width * height * components
        // bytes.
        EXPECT_GT(image.width, 0); // decoded on reading
        EXPECT_EQ(image.image.size(),
                  static_cast<std::size_t>(image.width * image.height * image.component));
    }
    const bool textured =
        std::any_of(doc_.materials.begin(), doc_.materials.end(), [](const auto& m) {
            return m.pbrMetallicRoughness.baseColorTexture.index >= 0;
        });
    EXPECT_TRUE(textured);
    ASSERT_EQ(doc_.materials.size(), model_->Mats.size());
}

TEST_F(GltfExport, DefaultPoseIsTheModelsPlacement) {
    // Puts the model in its rest pose so it can be compared with the document at time 0 with no
    // animation.
    model_->SetDefaultOffsets();
    model_->OffsetMeshes();
    ExpectSamePlacement(doc_, nullptr, 0.0, *model_);
}

TEST_F(GltfExport, StandsOnPlusYAndFacesPlusZAsGltfViewersExpect) {
    // glTF's front is +Z with the asset's right hand at -X: a viewer's default camera, on
    // the +Z side, sees the robot's face, its right arm on the viewer's left.
    std::map<std::string, std::vector<TVec3>> placed;
    Place(doc_, nullptr, 0.0, doc_.scenes.at(0).nodes.at(0), Identity(), placed);
    // The plain average of a mesh's placed corners.
    const auto centre = [&](const std::string& name) {
        TVec3 sum{0, 0, 0};
        for (const TVec3& c : placed.at(name)) {
            for (std::size_t i = 0; i < 3; ++i) {
                sum[i] += c[i] / static_cast<double>(placed.at(name).size());
            }
        }
        return sum;
    };
    EXPECT_LT(centre("R_ARM")[0], 0.0);
    EXPECT_GT(centre("L_ARM")[0], 0.0);
    EXPECT_GT(centre("HEAD")[1], centre("PELVIS")[1]);
    // The feet reach forward of the shins.
    EXPECT_GT(centre("R_FOOT")[2], centre("R_SHIN")[2]);
}

TEST_F(GltfExport, AnimatedFramesPlaceLikePosing) {
    struct TCase {
        std::size_t key;
        int frame;
    };
    // frame / fps lands on that frame's own keyframe time. For example, frame 7 at 15 fps gives
    // about 0.467 s, so Sample mostly returns the keyframe itself.
    for (const TCase c : {TCase{0, 0}, TCase{0, 7}, TCase{0, 18}, TCase{1, 12}, TCase{1, 30}}) {
        SCOPED_TRACE(named_[c.key].name + " frame " + std::to_string(c.frame));
        keys_[c.key]->ApplyKey(*model_, c.frame);
        ExpectSamePlacement(doc_, &doc_.animations[c.key],
                            c.frame / static_cast<double>(keys_[c.key]->fps), *model_);
    }
}

// The quaternion turned into a matrix must equal RotationMatrix's result within 1e-12. TMatrix3 is
// read row-major (row*3+col) and the 4x4 column-major (col*4+row).
TEST(GltfRotation, QuaternionTurnsAsTheModelsMatrix) {
    const std::array<std::array<double, 3>, 5> angles{
        {{30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {20, -70, 110}, {-135, 200, 33}}};
    for (const auto& [pitch, yaw, roll] : angles) {
        TMatrix3 m{};
        RotationMatrix(m, pitch, yaw, roll);
        const std::array<double, 4> q = AngleQuaternion(pitch, yaw, roll);
        const TMat4 r = Transform({}, std::vector<double>(q.begin(), q.end()));
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                EXPECT_NEAR(r[static_cast<std::size_t>(col * 4 + row)],
                            m[static_cast<std::size_t>(row * 3 + col)], 1e-12)
                    << pitch << " " << yaw << " " << roll;
            }
        }
    }
}

TEST(GltfHierarchy, TreesOnly) {
    struct TCase {
        std::int32_t parent;
        std::int32_t mesh;
        std::string message;
    };
    // Three broken trees: a parent index 5 outside the model; A and B as each other's parent; and
    // a mesh index 3 outside the model. BuildGltf must throw with the exact message.
    for (const TCase& c : {TCase{5, -1, "Cannot export node B: its parent 5 is not in the model"},
                           TCase{1, -1, "Cannot export node A: its chain of parents loops"},
                           TCase{-1, 3, "Cannot export node B: its mesh 3 is not in the model"}}) {
        T3DO model;
        T3DOHNode a;
        a.hnodename = "A";
        a.mesh = -1;
        a.parent = 1;
        model.AddNode(a);
        T3DOHNode b;
        b.hnodename = "B";
        b.mesh = c.mesh;
        // The loop case points B at A (index 0) while A points at B (index 1). Otherwise B keeps
        // the case's parent.
        b.parent = c.parent == 1 ? 0 : c.parent;
        model.AddNode(b);
        // For the mesh case A is also made a root, so the bad mesh is the only fault left.
        if (c.parent == -1) {
            model.hnodes().GetItem(0)->parent = -1;
        }
        try {
            BuildGltf(model, {});
            // ADD_FAILURE records the failure and lets the loop go on to the next case.
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace
} // namespace spindrel
