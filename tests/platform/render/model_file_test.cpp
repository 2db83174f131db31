// Model files read into the engine's model data: glTF's right-handed
// placements mirrored into our axes, the puppet's nodes, parts, skin,
// materials and clips, what a file may not hold, a model read once and
// shared, and the skinned mesh renderer's wiring.

#include <tiny_gltf.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/core/scene_file.h"
#include "platform/render/mesh.h"
#include "platform/render/model_file.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/model_fixture.h"
#include "support/scenes.h"
#include "support/temp_dir.h"

namespace sl::render_test {
namespace {

using test::PuppetSpec;
using test::TempDir;

::testing::AssertionResult Near(glm::vec3 got, glm::vec3 want, float slack = 1e-4f) {
  // The slack bounds the straight-line distance, not each axis. A NaN in either vector makes the
  // comparison false and so counts as not near.
  if (glm::length(got - want) <= slack) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << got.x << ", " << got.y << ", " << got.z << ") is not (" << want.x << ", "
         << want.y << ", " << want.z << ")";
}

// Serves for points and directions alike. Applied twice it gives back the original, which the
// matrix checks below rely on.
glm::vec3 MirrorX(glm::vec3 v) {
  return {-v.x, v.y, v.z};
}

// A file written in glTF's own terms (no mirroring by the writer), so the
// reader's mirror is checked against plain glTF arithmetic: a parent turned
// and stretched, a child with a triangle and the skin's one joint, and a clip
// moving the child.
struct Plain {
  // The offsets differ on each axis, so a swapped axis or a wrong sign can't cancel out.
  glm::vec3 at_a{1, 2, 3}, at_b{0.5f, -1, 2};
  glm::quat turn_a =
      glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(0.3f, 0.5f, 0.8f)));
  glm::quat turn_b = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
  // Doubling y alone makes normals transform differently from points, so a reader that treated
  // them alike would be caught.
  glm::vec3 stretch_a{1, 2, 1};
  // Counter-clockwise seen from +z, which agrees with the normal (0, 0, 1) written for each
  // corner.
  glm::vec3 corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Where the clip moves B by its second key, in place of at_b; key_turn is the rotation at the
  // same time.
  glm::vec3 key{1, 0.5f, 0};
  glm::quat key_turn = glm::angleAxis(glm::radians(70.0f), glm::normalize(glm::vec3(1, 2, 3)));

  // glTF's order for a node: stretched first, then turned, then moved.
  glm::mat4 A() const {
    return glm::translate(glm::mat4(1), at_a) * glm::mat4_cast(turn_a) *
           glm::scale(glm::mat4(1), stretch_a);
  }
  // Relative to A, so B's place in the model is A() * B().
  glm::mat4 B() const { return glm::translate(glm::mat4(1), at_b) * glm::mat4_cast(turn_b); }

  // Writes the two nodes, the triangle, the skin and the clip as one binary file. Parts refer to
  // each other by index, so the order in which they are pushed matters. It returns void because
  // ASSERT_TRUE needs that.
  void Write(const std::filesystem::path& file) const {
    tinygltf::Model m;
    m.asset.version = "2.0";
    m.buffers.emplace_back();
    // Appends the floats to the file's single buffer, describes them by a new view and a new
    // accessor, and returns the accessor's index. Each call starts where the last one ended: the
    // positions take bytes 0 to 35, the normals start at 36. Everything written is a float, so
    // each offset stays a multiple of four.
    auto accessor = [&m](const std::vector<float>& f, int type) {
      std::vector<unsigned char>& data = m.buffers[0].data;
      tinygltf::BufferView v;
      v.buffer = 0;
      // Must be taken before the insert below, while the size is still the start of the new data.
      v.byteOffset = data.size();
      v.byteLength = f.size() * sizeof(float);
      const auto* bytes = reinterpret_cast<const unsigned char*>(f.data());
      data.insert(data.end(), bytes, bytes + v.byteLength);
      m.bufferViews.push_back(v);
      tinygltf::Accessor a;
      a.bufferView = static_cast<int>(m.bufferViews.size() - 1);
      a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
      a.type = type;
      // Counts elements, not floats: nine floats as VEC3 are three, sixteen as MAT4 are one.
      a.count = f.size() / static_cast<std::size_t>(tinygltf::GetNumComponentsInType(type));
      m.accessors.push_back(a);
      return static_cast<int>(m.accessors.size() - 1);
    };
    tinygltf::Node a, b;
    a.name = "A";
    a.translation = {at_a.x, at_a.y, at_a.z};
    // glTF writes the scalar part last, whereas glm's quaternion constructor takes it first.
    a.rotation = {turn_a.x, turn_a.y, turn_a.z, turn_a.w};
    a.scale = {stretch_a.x, stretch_a.y, stretch_a.z};
    // B's index in m.nodes, set just below. B is not listed as a root of the scene, so it is
    // reached through A alone.
    a.children = {1};
    b.name = "B";
    b.translation = {at_b.x, at_b.y, at_b.z};
    b.rotation = {turn_b.x, turn_b.y, turn_b.z, turn_b.w};
    b.mesh = 0;
    m.nodes = {a, b};
    m.scenes.emplace_back();
    m.scenes[0].nodes = {0};
    m.defaultScene = 0;
    std::vector<float> positions, normals;
    for (const glm::vec3& c : corners) positions.insert(positions.end(), {c.x, c.y, c.z});
    for (int i = 0; i < 3; ++i) normals.insert(normals.end(), {0, 0, 1});
    // No indices are given, so the three corners form the triangle in file order and the reader
    // has to supply the indices.
    tinygltf::Primitive p;
    p.attributes["POSITION"] = accessor(positions, TINYGLTF_TYPE_VEC3);
    p.attributes["NORMAL"] = accessor(normals, TINYGLTF_TYPE_VEC3);
    p.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.primitives.push_back(p);
    m.meshes.push_back(mesh);
    // The skin's joint is B; its inverse bind matrix undoes B's rest placement.
    tinygltf::Skin skin;
    skin.joints = {1};
    // Takes a point from model space into B's own space. glm and glTF both store matrices column
    // by column, so the sixteen floats go out as they lie in memory.
    const glm::mat4 ibm = glm::inverse(A() * B());
    skin.inverseBindMatrices = accessor(
        std::vector<float>(glm::value_ptr(ibm), glm::value_ptr(ibm) + 16), TINYGLTF_TYPE_MAT4);
    m.skins.push_back(skin);
    tinygltf::Animation anim;
    anim.name = "move";
    tinygltf::AnimationSampler move, turn;
    // Both samplers share one accessor of times, 0 and 2 seconds, which makes the clip 2 seconds
    // long.
    move.input = turn.input = accessor({0, 2}, TINYGLTF_TYPE_SCALAR);
    move.output = accessor({0, 0, 0, key.x, key.y, key.z}, TINYGLTF_TYPE_VEC3);
    // The first key is the identity turn, the second is key_turn.
    turn.output =
        accessor({0, 0, 0, 1, key_turn.x, key_turn.y, key_turn.z, key_turn.w}, TINYGLTF_TYPE_VEC4);
    anim.samplers = {move, turn};
    tinygltf::AnimationChannel c0, c1;
    // Sampler indices follow the order in anim.samplers: 0 moves, 1 turns. Both channels act on
    // node 1, which is B.
    c0.sampler = 0;
    c0.target_node = 1;
    c0.target_path = "translation";
    c1.sampler = 1;
    c1.target_node = 1;
    c1.target_path = "rotation";
    anim.channels = {c0, c1};
    m.animations.push_back(anim);
    tinygltf::TinyGLTF gltf;
    // The flags keep the buffer inside the file, leave out pretty printing and write the binary
    // form.
    ASSERT_TRUE(gltf.WriteGltfSceneToFile(&m, file.string(), false, true, false, true));
  }
};

// Each expectation is worked out from Plain's own matrices and mirrored only at the end, so it
// shares no step with the reader. With S as the mirror, a glTF matrix M should arrive as S M S.
TEST(ModelFile, MirrorsGltfsRightHandedPlacementsAlongX) {
  TempDir dir;
  const Plain plain;
  plain.Write(dir / "plain.glb");
  const ModelData model = ReadModelFile(dir / "plain.glb");
  ASSERT_EQ(model.nodes.size(), 2u);
  EXPECT_EQ(model.nodes[1].parent, 0);
  // A parent comes before its child, so one pass in this order can place each node on top of its
  // parent.
  EXPECT_EQ(model.order, (std::vector<int>{0, 1}));
  // B's placement and the triangle's corners are glTF's, with x negated.
  const glm::mat4 world = plain.A() * plain.B();
  const std::vector<glm::mat4> rest = model.RestMatrices();
  // Column 3 of a matrix is its translation.
  EXPECT_TRUE(Near(glm::vec3(rest[1][3]), MirrorX(glm::vec3(world[3]))));
  const glm::vec3 x_axis = MirrorX(glm::vec3(world * glm::vec4(1, 0, 0, 0)));
  // The reader's -x is glTF's +x, and a w of 0 leaves the translation out, so this compares the
  // turn and stretch alone.
  EXPECT_TRUE(Near(glm::vec3(rest[1] * glm::vec4(-1, 0, 0, 0)), x_axis))
      << "the mirrored axes map as the mirrored matrix does";
  ASSERT_EQ(model.parts.size(), 1u);
  const ModelPart& part = model.parts[0];
  // Its corners are therefore expected already placed in the model by A and B, not in B's own
  // space.
  EXPECT_FALSE(part.skinned) << "B carries the mesh but not the skin";
  ASSERT_EQ(part.vertices.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(Near(part.vertices[static_cast<std::size_t>(i)].position,
                     MirrorX(glm::vec3(world * glm::vec4(plain.corners[i], 1)))))
        << "corner " << i;
  // The inverse transpose keeps a normal at right angles to its surface under A's uneven stretch.
  // The matrix alone would tilt it.
  const glm::vec3 n =
      glm::normalize(glm::transpose(glm::inverse(glm::mat3(world))) * glm::vec3(0, 0, 1));
  EXPECT_TRUE(Near(part.vertices[0].normal, MirrorX(n)));
  // A mirror reverses the winding, so a counter-clockwise triangle would turn its back. Swapping
  // two corners restores the facing.
  EXPECT_EQ(part.indices, (std::vector<std::uint32_t>{0, 2, 1})) << "turned round";
  // The joint's model-space rest matrix times its inverse bind matrix is no move.
  ASSERT_TRUE(model.skin);
  // Both matrices are mirrored, and the two mirrors in the middle cancel, so the product is the
  // identity only if the reader treated both the same way.
  const glm::mat4 still = rest[1] * model.skin->inverseBind[0];
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(still[c][r], c == r ? 1 : 0, 1e-4) << c << "," << r;
  // Keys come mirrored too.
  ASSERT_EQ(model.clips.size(), 1u);
  const ModelClip& clip = model.clips[0];
  EXPECT_EQ(clip.name, "move");
  EXPECT_FLOAT_EQ(clip.duration, 2);
  ASSERT_EQ(clip.channels.size(), 2u);
  // Index 1 is the key at 2 seconds; a translation uses the first three parts of the vec4.
  EXPECT_TRUE(Near(glm::vec3(clip.channels[0].values[1]), MirrorX(plain.key)));
  // Mirroring along x keeps a quaternion's x and w and negates y and z: a turn about x looks the
  // same, while turns about y and z run the other way.
  const glm::vec4 q = clip.channels[1].values[1];
  EXPECT_NEAR(q.x, plain.key_turn.x, 1e-6);
  EXPECT_NEAR(q.y, -plain.key_turn.y, 1e-6);
  EXPECT_NEAR(q.z, -plain.key_turn.z, 1e-6);
  EXPECT_NEAR(q.w, plain.key_turn.w, 1e-6);
  // A mirrored turn moves a mirrored point where the turn moves the point, mirrored.
  const glm::vec3 p(0.2f, 0.7f, -0.4f);
  // The stored key is x, y, z, w, but glm's constructor wants w first.
  EXPECT_TRUE(Near(glm::quat(q.w, q.x, q.y, q.z) * MirrorX(p), MirrorX(plain.key_turn * p)));
}

// The puppet comes from a shared fixture that writes in the game's axes, so positions are compared
// here without a mirror.
TEST(ModelFile, ReadsThePuppetsNodesPartsSkinMaterialsAndClips) {
  TempDir dir;
  std::filesystem::create_directories(dir / "models");
  PuppetSpec spec;
  // Relative to the model's own folder, which is why the model goes into a subfolder.
  spec.picture = "../textures/cloth.png";
  test::WritePuppet(dir / "models/puppet.glb", spec);
  const ModelData model = ReadModelFile(dir / "models/puppet.glb");

  for (const char* name : {"Root", "Hips", "Arm", "Muzzle", "Body"})
    EXPECT_GE(model.FindNode(name), 0) << name;
  // An unknown name gives -1, not an error, so a result has to be checked before it is used as an
  // index.
  EXPECT_EQ(model.FindNode("Tail"), -1);
  EXPECT_EQ(model.nodes[static_cast<std::size_t>(model.FindNode("Muzzle"))].parent,
            model.FindNode("Arm"));
  const std::vector<glm::mat4> rest = model.RestMatrices();
  EXPECT_TRUE(Near(glm::vec3(rest[static_cast<std::size_t>(model.FindNode("Muzzle"))][3]),
                   test::kPuppetMuzzleAtRest))
      << "the arm reaches out to the right (+x)";

  ASSERT_EQ(model.parts.size(), 2u);
  EXPECT_TRUE(model.parts[0].skinned && model.parts[1].skinned);
  EXPECT_EQ(model.parts[0].material, 0);
  EXPECT_EQ(model.parts[1].material, 1);
  EXPECT_EQ(model.triangleCount(), 24u);
  // This counts within the skin's joint list, not among the nodes: entry 1 there is Arm, as the
  // check of skin->joints further down shows.
  EXPECT_EQ(model.parts[1].vertices[0].joints[0], 1) << "the arm follows the joint Arm";
  EXPECT_FLOAT_EQ(model.parts[1].vertices[0].weights[0], 1);
  float right = -1;
  for (const ModelVertex& v : model.parts[1].vertices) right = std::max(right, v.position.x);
  EXPECT_NEAR(right, 0.8f, 1e-5) << "the arm's far end is at +x, in the game's axes";

  ASSERT_TRUE(model.skin);
  EXPECT_EQ(model.skin->joints, (std::vector<int>{model.FindNode("Hips"), model.FindNode("Arm")}));

  ASSERT_EQ(model.materials.size(), 2u);
  EXPECT_EQ(model.materials[0].name, "Cloth");
  EXPECT_EQ(model.materials[0].color, spec.clothColour);
  EXPECT_EQ(model.materials[0].textureUri, "../textures/cloth.png");
  // The uri is kept as written, while the path is joined to the model's folder and tidied:
  // models/../textures becomes textures.
  EXPECT_EQ(model.materials[0].texture, (dir.path() / "textures/cloth.png").lexically_normal());
  EXPECT_EQ(model.materials[1].name, "Metal");
  EXPECT_TRUE(model.materials[1].texture.empty());

  ASSERT_EQ(model.clips.size(), 2u);
  // Ends the test on a missing clip, since the next line follows the pointer.
  ASSERT_NE(model.FindClip("wave"), nullptr);
  EXPECT_FLOAT_EQ(model.FindClip("wave")->duration, 0.5f);
  EXPECT_FLOAT_EQ(model.FindClip("idle")->duration, 1.0f);
  EXPECT_EQ(model.FindClip("run"), nullptr);
}

// Two tables are tried, one of whole files and one of single accessors, then a file that isn't
// there. Anything but a ModelFileError escapes and fails the test, so a parser's own exception may
// not leak out of the reader.
TEST(ModelFile, RefusesWhatTheEngineCannotDrawInOneLineNamingTheFile) {
  struct Case {
    const char* name;
    PuppetSpec spec;
    // Null means the puppet described by spec is written instead.
    const char* bytes;   // instead of a puppet
    const char* reason;  // after "FILE: "
  };
  // One joint past the limit. Its neighbour with 64 must load, which pins the limit from both
  // sides.
  PuppetSpec many;
  many.joints = 65;
  PuppetSpec most;
  most.joints = 64;
  PuppetSpec inside;
  // A data uri carries the picture in the file itself, so no path is left to resolve.
  inside.picture = "data:image/png;base64,iVBORw0KGgo=";
  const Case cases[] = {
      {"64 joints", most, nullptr, ""},
      {"65 joints", many, nullptr, "its skin has 65 joints, more than 64"},
      {"a picture inside", inside, nullptr,
       "material 0 \"Cloth\": its picture is inside the file; a model names its pictures by uri"},
      {"not glTF", {}, "a text, not a model", "not a glTF model: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::filesystem::path file = dir / "m.glb";
    if (c.bytes)
      test::WriteBytes(file, c.bytes);
    else
      test::WritePuppet(file, c.spec);
    std::string said;
    try {
      ReadModelFile(file);
    } catch (const ModelFileError& e) {
      said = e.what();
    }
    // An accepted file leaves said empty, so it has to skip the prefix check, which expects the
    // file's path.
    if (std::string_view(c.reason).empty()) {
      EXPECT_EQ(said, "");
      continue;
    }
    // Only the beginning is compared: for a file that isn't glTF, more text may follow the reason.
    EXPECT_TRUE(said.starts_with(file.string() + ": " + c.reason)) << said;
    EXPECT_EQ(said.find('\n'), std::string::npos) << said;
  }
  // Files that name more than they hold, as text: 12 bytes of buffer.
  struct Hostile {
    // Each row is meant to break one rule. A single VEC3 of floats takes exactly the 12 bytes
    // there are, so a count of 1 at offset 0 would fit; a count of 1000 asks for 12000 bytes.
    const char* accessor;  // the POSITION accessor
    const char* reason;
  };
  const Hostile hostile[] = {
      {R"({"bufferView": 0, "componentType": 5126, "count": 1000, "type": "VEC3"})",
       "mesh \"\" primitive 0's POSITION: an accessor reaches past its buffer view"},
      {R"({"bufferView": 0, "byteOffset": 4000000000, "componentType": 5126, "count": 1, "type": "VEC3"})",
       "mesh \"\" primitive 0's POSITION: an accessor reaches past its buffer view"},
      {R"({"componentType": 5126, "count": 100000000000, "type": "VEC3"})",
       "mesh \"\" primitive 0's POSITION is an accessor without data"},
      {R"({"bufferView": 7, "componentType": 5126, "count": 1, "type": "VEC3"})",
       "mesh \"\" primitive 0's POSITION names a buffer view the file does not have"},
      {R"({"bufferView": 0, "componentType": 5125, "count": 1, "type": "VEC3"})",
       "mesh \"\" primitive 0's POSITION is made of integers, not floats"},
  };
  for (const Hostile& h : hostile) {
    TempDir dir;
    const std::filesystem::path file = dir / "m.gltf";
    // The rest of the file stays the same for each row; just the accessor is put in.
    test::WriteBytes(file, std::string(R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
      "nodes": [{"mesh": 0}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
      "buffers": [{"byteLength": 12, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAA"}],
      "bufferViews": [{"buffer": 0, "byteLength": 12}], "accessors": [)") +
                               h.accessor + "]}");
    try {
      ReadModelFile(file);
      ADD_FAILURE() << "read " << h.accessor;
    } catch (const ModelFileError& e) {
      // Here the whole message is compared, not just its start.
      EXPECT_EQ(std::string(e.what()), file.string() + ": " + h.reason);
    }
  }
  TempDir dir;
  try {
    ReadModelFile(dir / "none.glb");
    ADD_FAILURE() << "read a file that is not there";
  } catch (const ModelFileError& e) {
    EXPECT_EQ(std::string(e.what()), (dir / "none.glb").string() + ": there is no such file");
  }
}

// Headless, a model is never read: a content folder naming one that is not
// there loads. Asked for, it is read once and shared by every mesh naming it.
TEST(ModelFile, IsReadOnlyWhenAskedForOnceAndShared) {
  TempDir dir;
  test::WriteContent(dir.path(), {{"S", std::string(test::kEmptyScene)}});
  test::WriteBytes(dir / "assets.json", R"({"Mesh": {"A": {"model": "models/puppet.glb"},
      "B": {"model": "models/puppet.glb"}, "Gone": {"model": "models/gone.glb"}}})");
  Engine engine;
  ASSERT_NO_THROW(Content::Load(engine, dir.path()));
  const Mesh* a = engine.assets().Find<Mesh>("A");
  const Mesh* b = engine.assets().Find<Mesh>("B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->model(), "models/puppet.glb");
  EXPECT_EQ(a->modelPath(), dir.path() / "models/puppet.glb") << "found where it was declared";
  // The failure must not be remembered: the same mesh loads below, once the file has been written.
  EXPECT_THROW(a->LoadModel(), ModelFileError) << "not written yet";
  std::filesystem::create_directories(dir / "models");
  test::WritePuppet(dir / "models/puppet.glb");
  const std::shared_ptr<const ModelData> first = a->LoadModel();
  ASSERT_NE(first, nullptr);
  // Compares the pointers, so two equal but separate readings would fail.
  EXPECT_EQ(b->LoadModel(), first) << "one reading for both";
  std::filesystem::remove(dir / "models/puppet.glb");
  // With the file gone, a second reading would throw, so this result can only be the earlier one.
  // Here first still holds the model.
  EXPECT_EQ(a->LoadModel(), first) << "kept";
  EXPECT_THROW(engine.assets().Find<Mesh>("Gone")->LoadModel(), ModelFileError);
  // Asking a built-in shape for a model is a mistake in the calling code, so it throws another
  // type than a file that can't be read.
  EXPECT_THROW(Mesh("Box", MeshShape::kBox).LoadModel(), std::logic_error);
}

// The mesh is checked when the scene is added, by its shape alone: "puppet.glb" is never written
// here, and a renderer that names it is still accepted.
TEST(SkinnedMeshRendererWiring, NeedsAModelMesh) {
  struct Case {
    const char* fields;
    const char* refusal;  // empty: accepted
  };
  const Case cases[] = {
      {R"({"mesh": {"asset": "Puppet"}})", ""},
      {R"({})",
       "S.json: objects[0]: SkinnedMeshRenderer of \"Figure\": the required reference \"mesh\" is "
       "null"},
      {R"({"mesh": {"asset": "Cube"}})",
       "S.json: objects[0]: SkinnedMeshRenderer of \"Figure\": its mesh \"Cube\" is a box; a "
       "skinned mesh renderer draws a model"},
  };
  for (const Case& c : cases) {
    Engine engine;
    // Both meshes go in before the scene text, which refers to them by name.
    engine.assets().Add(std::make_unique<Mesh>("Puppet", MeshShape::kModel, "puppet.glb"));
    engine.assets().Add(std::make_unique<Mesh>("Cube", MeshShape::kBox));
    std::string said;
    try {
      // The name "S" turns up as "S.json" at the start of the refusals.
      test::AddSceneText(engine, "S",
                         std::string(R"({"objects": [{"name": "Figure", "components": [)") +
                             R"({"type": "SkinnedMeshRenderer", "fields": )" + c.fields + "}]}]}");
    } catch (const SceneError& e) {
      said = e.what();
    }
    // Compares the full text, so an accepted case also fails if anything was said.
    EXPECT_EQ(said, c.refusal) << c.fields;
  }
}

}  // namespace
}  // namespace sl::render_test
