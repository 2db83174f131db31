/*
 * Reads a glTF file into a ModelData in the engine's own convention: x mirrored, v flipped and
 * triangles wound clockwise. ReadModelFile lets tinygltf parse the bytes, then runs ReadNodes,
 * ReadSkin, ReadMaterials, ReadParts and ReadClips in turn, each filling part of one ModelData.
 * The order matters, since placing the parts needs the node tree and the skin that earlier steps
 * stored. The accessor data those steps use comes through ItemsOf, which checks its bounds before
 * a byte is read. A step that meets something it cannot use throws a Refusal, which becomes a
 * ModelFileError naming the file. SharedModel sits on top and lets callers that name one file
 * share one copy while somebody holds it.
 */
#include "platform/render/model_file.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace sl {

namespace fs = std::filesystem;

// The scale acts first, then the rotation, then the translation. With scale 2, a quarter turn
// about z and translation (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then
// (5, 2, 0).
glm::mat4 ModelNode::LocalMatrix() const {
  return glm::translate(glm::mat4(1), translation) * glm::mat4_cast(rotation) *
         glm::scale(glm::mat4(1), scale);
}

// Names need not be unique in a file: the lowest index wins. -1 means no node has the name.
int ModelData::FindNode(std::string_view name) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer reaches into `clips`, so it is good only as long as this ModelData lives and its
// clips are not changed.
const ModelClip* ModelData::FindClip(std::string_view name) const {
  for (const ModelClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// A mesh placed by two nodes counts twice, because each placing makes parts of its own.
std::size_t ModelData::triangleCount() const {
  std::size_t n = 0;
  for (const ModelPart& p : parts) n += p.indices.size() / 3;
  return n;
}

// Each node's matrix from its own space to the model's, with the nodes at rest. It relies on
// `order` listing parents before children, so that a parent's entry is final by the time a child
// multiplies by it.
std::vector<glm::mat4> ModelData::RestMatrices() const {
  std::vector<glm::mat4> out(nodes.size(), glm::mat4(1));
  for (int n : order) {
    const ModelNode& node = nodes[static_cast<std::size_t>(n)];
    out[static_cast<std::size_t>(n)] =
        node.parent < 0 ? node.LocalMatrix()
                        : out[static_cast<std::size_t>(node.parent)] * node.LocalMatrix();
  }
  return out;
}

namespace {

// Why a file cannot be read: the reader's own reasons, which Read turns into
// "FILE: REASON".
struct Refusal {
  std::string reason;
};

// Being noreturn, it lets the code after a failed check count on the check having passed.
[[noreturn]] void Refuse(std::string reason) {
  throw Refusal{std::move(reason)};
}

// glTF's x against ours: the mirror x -> -x.
glm::vec3 Mirror(glm::vec3 v) {
  return {-v.x, v.y, v.z};
}
// The same mirror for a rotation: the x part of the axis stays, y and z change sign. A quarter
// turn about y, w 0.707 and y 0.707, becomes y -0.707, the turn the other way, while a turn about
// x is unchanged.
glm::quat Mirror(glm::quat q) {
  return {q.w, q.x, -q.y, -q.z};
}
// M A M, M the mirror: entries with exactly one index on x change sign.
glm::mat4 Mirror(const glm::mat4& a) {
  glm::mat4 m = a;
  // m[0][0] would change sign twice and so stays; m[3][0], the x of the translation, changes once.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if ((c == 0) != (r == 0)) m[c][r] = -m[c][r];
  return m;
}

// An accessor's items, checked against its view and buffer.
struct Items {
  const unsigned char* data = nullptr;
  std::size_t count = 0;
  std::size_t stride = 0;
  int components = 0;
  int componentType = 0;
  int componentSize = 0;
  bool normalized = false;
};

// Finds where an accessor's bytes lie by following accessor, view and buffer, and refuses at the
// first link that does not hold. `what` names the thing being read, for the message. The result
// points into the model's buffer, so it must not outlive `model`.
Items ItemsOf(const tinygltf::Model& model, int index, const std::string& what) {
  if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size())
    Refuse(what + " names accessor " + std::to_string(index) + ", which the file does not have");
  const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
  if (a.sparse.isSparse) Refuse(what + " is a sparse accessor, which the engine does not read");
  Items items;
  items.count = a.count;
  items.components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  items.componentType = a.componentType;
  items.componentSize =
      tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  items.normalized = a.normalized;
  if (items.components <= 0 || items.componentSize <= 0)
    Refuse(what + " has an accessor of an unknown type");
  const std::size_t size =
      static_cast<std::size_t>(items.components) * static_cast<std::size_t>(items.componentSize);
  // Without a view glTF means zeros (for a sparse accessor to fill); the
  // engine reads neither.
  if (a.bufferView < 0) Refuse(what + " is an accessor without data");
  if (static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size())
    Refuse(what + " names a buffer view the file does not have");
  const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size())
    Refuse(what + " names a buffer the file does not have");
  const std::vector<unsigned char>& buffer =
      model.buffers[static_cast<std::size_t>(view.buffer)].data;
  // The offset is compared first so that the subtraction cannot wrap below zero; adding offset and
  // length instead could overflow.
  if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
    Refuse(what + ": a buffer view reaches past its buffer");
  // A stride of 0 means the items are packed, so three floats lie 12 bytes apart.
  items.stride = view.byteStride ? view.byteStride : size;
  if (items.stride < size) Refuse(what + ": a buffer view's stride is shorter than its items");
  // An empty accessor leaves `data` null, which the readers never touch as their loops do not run.
  // It also has to leave before the check below, where count - 1 would wrap. That check, for
  // 12-byte items 16 apart in a view of 48 bytes, gives (48 - 12) / 16 = 2, so three items fit,
  // the last ending at byte 44, and a fourth is refused.
  if (a.count == 0) return items;
  // Within the view: the last item ends at offset + stride * (count - 1) + size.
  if (a.byteOffset > view.byteLength || size > view.byteLength - a.byteOffset ||
      (a.count - 1) > (view.byteLength - a.byteOffset - size) / items.stride)
    Refuse(what + ": an accessor reaches past its buffer view");
  items.data = buffer.data() + view.byteOffset + a.byteOffset;
  return items;
}

// One number of one item, widened to a double, which holds every 32-bit unsigned integer exactly,
// so indices survive the trip. The caller keeps `item` and `component` in range. Values are copied
// out with memcpy because the bytes need not be aligned for their type.
double Component(const Items& items, std::size_t item, int component) {
  const unsigned char* p =
      items.data + item * items.stride +
      static_cast<std::size_t>(component) * static_cast<std::size_t>(items.componentSize);
  // Little-endian, as glTF is.
  switch (items.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      std::memcpy(&f, p, sizeof f);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return items.normalized ? p[0] / 255.0 : p[0];
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      const auto v = static_cast<std::int8_t>(p[0]);
      // A signed byte reaches -128, and -128 / 127 falls just below -1, so it is held at -1; the
      // short below is treated the same way.
      return items.normalized ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, p, sizeof v);
      return items.normalized ? v / 65535.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      std::int16_t v;
      std::memcpy(&v, p, sizeof v);
      return items.normalized ? std::max(v / 32767.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      std::uint32_t v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    default:
      return 0;
  }
}

// Floats of `width` components an item, or integers glTF lets stand for them
// (normalized).
std::vector<float> ReadFloats(const tinygltf::Model& model, int index, int width,
                              const std::string& what) {
  const Items items = ItemsOf(model, index, what);
  if (items.components != width)
    Refuse(what + " has " + std::to_string(items.components) + " numbers an item, not " +
           std::to_string(width));
  // Plain integers are refused because nothing says what they scale to; normalized ones come back
  // as fractions, a byte of 255 as 1.
  if (items.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !items.normalized)
    Refuse(what + " is made of integers, not floats");
  std::vector<float> out(items.count * static_cast<std::size_t>(width));
  for (std::size_t i = 0; i < items.count; ++i)
    for (int c = 0; c < width; ++c)
      out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] =
          static_cast<float>(Component(items, i, c));
  return out;
}

// Unsigned integers of `width` components an item (indices, joints).
std::vector<std::uint32_t> ReadUnsigned(const tinygltf::Model& model, int index, int width,
                                        const std::string& what) {
  const Items items = ItemsOf(model, index, what);
  if (items.components != width)
    Refuse(what + " has " + std::to_string(items.components) + " numbers an item, not " +
           std::to_string(width));
  // Signed and float types are refused here, so the cast below never meets a negative number.
  if (items.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
      items.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
      items.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
    Refuse(what + " is not made of unsigned integers");
  std::vector<std::uint32_t> out(items.count * static_cast<std::size_t>(width));
  for (std::size_t i = 0; i < items.count; ++i)
    for (int c = 0; c < width; ++c)
      out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] =
          static_cast<std::uint32_t>(Component(items, i, c));
  return out;
}

std::string NodeName(const tinygltf::Model& model, std::size_t i) {
  const std::string& name = model.nodes[i].name;
  return "node " + std::to_string(i) + (name.empty() ? "" : " \"" + name + "\"");
}

// Fills the nodes in file order, so that an index in the file is also an index into out.nodes,
// then links parents and works out `order`. Once it returns, every child index has been checked
// and the nodes form trees without loops, which RestMatrices and ReadParts count on.
void ReadNodes(const tinygltf::Model& model, ModelData& out) {
  out.nodes.resize(model.nodes.size());
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    const tinygltf::Node& n = model.nodes[i];
    ModelNode& node = out.nodes[i];
    node.name = n.name;
    glm::vec3 t(0), s(1);
    glm::quat r(1, 0, 0, 0);
    // A node gives either a matrix or separate parts. The matrix is split into parts: the last
    // column is the translation, the lengths of the first three are the scale, and what remains
    // after dividing by them is the rotation. glTF and glm both store matrices column by column,
    // so the numbers copy straight over.
    if (n.matrix.size() == 16) {
      glm::mat4 m;
      for (int k = 0; k < 16; ++k)
        glm::value_ptr(m)[k] = static_cast<float>(n.matrix[static_cast<std::size_t>(k)]);
      t = glm::vec3(m[3]);
      s = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
           glm::length(glm::vec3(m[2]))};
      // A column of length 0 would make the division below produce numbers that are not finite.
      if (s.x <= 0 || s.y <= 0 || s.z <= 0) Refuse(NodeName(model, i) + " has a flat matrix");
      r = glm::normalize(glm::quat_cast(
          glm::mat3(glm::vec3(m[0]) / s.x, glm::vec3(m[1]) / s.y, glm::vec3(m[2]) / s.z)));
    } else {
      if (n.translation.size() == 3)
        t = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
             static_cast<float>(n.translation[2])};
      // glTF writes a rotation as x, y, z, w while glm's constructor takes w first, hence index 3
      // in front.
      if (n.rotation.size() == 4)
        r = glm::normalize(
            glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
      if (n.scale.size() == 3)
        s = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
             static_cast<float>(n.scale[2])};
    }
    // Scale needs no mirroring, as a scale along the axes is the same on both sides. Mirroring
    // translation and rotation alone therefore gives a LocalMatrix that is the file's matrix
    // mirrored on both sides, and products down the tree stay consistent.
    node.translation = Mirror(t);
    node.rotation = Mirror(r);
    node.scale = s;
  }
  for (std::size_t i = 0; i < model.nodes.size(); ++i)
    for (int child : model.nodes[i].children) {
      if (child < 0 || static_cast<std::size_t>(child) >= model.nodes.size())
        Refuse(NodeName(model, i) + " names child " + std::to_string(child) +
               ", which the file does not have");
      ModelNode& c = out.nodes[static_cast<std::size_t>(child)];
      // One parent at most keeps each node from being placed twice. A node listed as its own child
      // is refused here with the same message.
      if (c.parent >= 0 || static_cast<std::size_t>(child) == i)
        Refuse(NodeName(model, static_cast<std::size_t>(child)) + " has two parents");
      c.parent = static_cast<int>(i);
    }
  // Parents first: the roots, then each node's children after it.
  std::vector<std::vector<int>> children(out.nodes.size());
  for (std::size_t i = 0; i < out.nodes.size(); ++i)
    if (out.nodes[i].parent >= 0)
      children[static_cast<std::size_t>(out.nodes[i].parent)].push_back(static_cast<int>(i));
  for (std::size_t i = 0; i < out.nodes.size(); ++i)
    if (out.nodes[i].parent < 0) out.order.push_back(static_cast<int>(i));
  // Walks `order` while adding to it, so it goes by index: a push_back may move the storage under
  // an iterator. If node 0 has child 2 and node 2 has child 1, the list grows from 0 to 0, 2 and
  // then 0, 2, 1. It ends because a node has one parent and so is added once at most.
  for (std::size_t k = 0; k < out.order.size(); ++k)
    for (int c : children[static_cast<std::size_t>(out.order[k])]) out.order.push_back(c);
  // In a ring each node has a parent, so none of them is a root or reached from one, and the list
  // comes out short.
  if (out.order.size() != out.nodes.size()) Refuse("its nodes are their own ancestors");
}

// A model without a skin leaves out.skin unset, and AddPrimitives tests for that. Joints are kept
// in the skin's own order, because a vertex names a joint by its place in that list and not by
// node index.
void ReadSkin(const tinygltf::Model& model, ModelData& out) {
  if (model.skins.empty()) return;
  if (model.skins.size() > 1)
    Refuse("it has " + std::to_string(model.skins.size()) + " skins; a model has one at most");
  const tinygltf::Skin& s = model.skins[0];
  if (s.joints.size() > kMaxModelJoints)
    Refuse("its skin has " + std::to_string(s.joints.size()) + " joints, more than " +
           std::to_string(kMaxModelJoints));
  if (s.joints.empty()) Refuse("its skin has no joints");
  ModelSkin skin;
  for (int j : s.joints) {
    if (j < 0 || static_cast<std::size_t>(j) >= model.nodes.size())
      Refuse("its skin names node " + std::to_string(j) + ", which the file does not have");
    skin.joints.push_back(j);
  }
  // Without matrices in the file each joint keeps the identity, which is what glTF prescribes.
  skin.inverseBind.assign(skin.joints.size(), glm::mat4(1));
  if (s.inverseBindMatrices >= 0) {
    const std::vector<float> m =
        ReadFloats(model, s.inverseBindMatrices, 16, "the skin's inverse bind matrices");
    // More matrices than joints are accepted and the extra ones ignored.
    if (m.size() / 16 < skin.joints.size())
      Refuse("the skin has fewer inverse bind matrices than joints");
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
      glm::mat4 ibm;
      std::memcpy(glm::value_ptr(ibm), &m[j * 16], sizeof(float) * 16);
      skin.inverseBind[j] = Mirror(ibm);
    }
  }
  out.skin = std::move(skin);
}

// Takes the name, the base colour and the base colour picture of each material. Materials keep
// their file order, since a part refers to them by index. The picture itself is not opened here;
// only where it should be is worked out.
void ReadMaterials(const tinygltf::Model& model, const fs::path& file, ModelData& out) {
  for (std::size_t i = 0; i < model.materials.size(); ++i) {
    const tinygltf::Material& m = model.materials[i];
    ModelMaterial material;
    material.name = m.name;
    const std::string what =
        "material " + std::to_string(i) + (m.name.empty() ? "" : " \"" + m.name + "\"");
    const std::vector<double>& f = m.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4)
      material.color = {static_cast<float>(f[0]), static_cast<float>(f[1]),
                        static_cast<float>(f[2]), static_cast<float>(f[3])};
    const int t = m.pbrMetallicRoughness.baseColorTexture.index;
    if (t >= 0) {
      if (static_cast<std::size_t>(t) >= model.textures.size())
        Refuse(what + " names a texture the file does not have");
      // A glTF texture is one step removed from its picture: the material names a texture, and the
      // texture names the image.
      const int source = model.textures[static_cast<std::size_t>(t)].source;
      if (source < 0 || static_cast<std::size_t>(source) >= model.images.size())
        Refuse(what + " names a picture the file does not have");
      const tinygltf::Image& image = model.images[static_cast<std::size_t>(source)];
      if (image.uri.empty() || image.uri.starts_with("data:"))
        Refuse(what + ": its picture is inside the file; a model names its pictures by uri");
      material.textureUri = image.uri;
      // The uri is relative to the model's own folder. For "models/soldier.glb" and
      // "../skins/a.png" the path becomes "skins/a.png"; this is done on the text alone, without
      // asking the disk.
      material.texture = (file.parent_path() / image.uri).lexically_normal();
    }
    out.materials.push_back(std::move(material));
  }
}

// Adds one ModelPart for each primitive of the node's mesh, and nothing for a node without one.
// Unskinned vertices are moved by the node's rest matrix into the model's space; skinned ones stay
// in the mesh's space, since the joints are what places them.
void AddPrimitives(const tinygltf::Model& model, int node_index, const std::vector<glm::mat4>& rest,
                   ModelData& out) {
  const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(node_index)];
  if (node.mesh < 0) return;
  if (static_cast<std::size_t>(node.mesh) >= model.meshes.size())
    Refuse(NodeName(model, static_cast<std::size_t>(node_index)) +
           " names a mesh the file does not have");
  const tinygltf::Mesh& mesh = model.meshes[static_cast<std::size_t>(node.mesh)];
  // ReadSkin allows a single skin, so 0 is the only index that can be right, and only if it was
  // read.
  if (node.skin > 0 || (node.skin == 0 && !out.skin))
    Refuse(NodeName(model, static_cast<std::size_t>(node_index)) +
           " names a skin the file does not have");
  const glm::mat4& place = rest[static_cast<std::size_t>(node_index)];
  // Normals need the inverse transpose to stay at right angles to a surface that is scaled
  // unevenly: under scale (2, 1, 1) the normal (1, 1, 0) turns into (0.5, 1, 0), not (2, 1, 0).
  // Its length is put right afterwards.
  const glm::mat3 normal_place = glm::transpose(glm::inverse(glm::mat3(place)));
  for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
    const tinygltf::Primitive& prim = mesh.primitives[p];
    const std::string what = "mesh \"" + mesh.name + "\" primitive " + std::to_string(p);
    // -1 is tinygltf's value for a mode that was not set, and glTF's default mode is triangles.
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
      Refuse(what + " is not made of triangles");
    auto attribute = [&](const char* name) {
      auto it = prim.attributes.find(name);
      return it == prim.attributes.end() ? -1 : it->second;
    };
    const int position = attribute("POSITION");
    if (position < 0) Refuse(what + " has no POSITION");
    const std::vector<float> pos = ReadFloats(model, position, 3, what + "'s POSITION");
    const std::size_t count = pos.size() / 3;
    std::vector<float> normals, uvs, weights;
    std::vector<std::uint32_t> joints;
    if (int a = attribute("NORMAL"); a >= 0) normals = ReadFloats(model, a, 3, what + "'s NORMAL");
    if (int a = attribute("TEXCOORD_0"); a >= 0)
      uvs = ReadFloats(model, a, 2, what + "'s TEXCOORD_0");
    // All three are needed: a mesh with joints and weights but on a node without a skin is treated
    // as a rigid one.
    const bool skinned =
        node.skin == 0 && attribute("JOINTS_0") >= 0 && attribute("WEIGHTS_0") >= 0;
    if (skinned) {
      joints = ReadUnsigned(model, attribute("JOINTS_0"), 4, what + "'s JOINTS_0");
      weights = ReadFloats(model, attribute("WEIGHTS_0"), 4, what + "'s WEIGHTS_0");
    }
    // The loop below indexes these arrays by vertex number, so a shorter one would be read past
    // its end. NORMAL and TEXCOORD_0 may be absent, which leaves them empty.
    if ((!normals.empty() && normals.size() != count * 3) ||
        (!uvs.empty() && uvs.size() != count * 2) ||
        (skinned && (joints.size() != count * 4 || weights.size() != count * 4)))
      Refuse(what + "'s attributes do not have one item a vertex each");
    ModelPart part;
    part.node = node_index;
    part.material = prim.material;
    part.skinned = skinned;
    // The size is cast to int so that -1, no material, passes; compared as unsigned it would look
    // like a huge index.
    if (prim.material >= static_cast<int>(model.materials.size()))
      Refuse(what + " names a material the file does not have");
    part.vertices.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      ModelVertex& v = part.vertices[i];
      // Positions are mirrored before `place` is applied, because `place` was built from nodes
      // that are already mirrored.
      v.position = Mirror(glm::vec3(pos[3 * i], pos[3 * i + 1], pos[3 * i + 2]));
      if (!normals.empty())
        v.normal = Mirror(glm::vec3(normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]));
      // glTF measures v down from the top of the picture, while here it runs up from the bottom,
      // so 0.25 becomes 0.75.
      if (!uvs.empty()) v.uv = {uvs[2 * i], 1 - uvs[2 * i + 1]};
      if (skinned) {
        for (int k = 0; k < 4; ++k) {
          const std::uint32_t j = joints[4 * i + static_cast<std::size_t>(k)];
          // Checked for all four slots, whatever their weight, so that a joint index can be used
          // without another test. A skin has no more than kMaxModelJoints joints, which also
          // bounds the value narrowed below.
          if (j >= out.skin->joints.size())
            Refuse(what + " names joint " + std::to_string(j) + " of a skin of " +
                   std::to_string(out.skin->joints.size()));
          v.joints[k] = static_cast<std::uint16_t>(j);
          v.weights[k] = weights[4 * i + static_cast<std::size_t>(k)];
        }
      } else {
        v.position = glm::vec3(place * glm::vec4(v.position, 1));
        v.normal = normal_place * v.normal;
      }
      // A zero normal is left as it is, since normalizing it would divide by zero.
      if (glm::length(v.normal) > 0) v.normal = glm::normalize(v.normal);
    }
    if (int a = prim.indices; a >= 0) {
      part.indices = ReadUnsigned(model, a, 1, what + "'s indices");
    } else {
      // Without indices the vertices are taken in order, three to a triangle, so the rest of the
      // code has one case to handle.
      part.indices.resize(count);
      for (std::size_t i = 0; i < count; ++i) part.indices[i] = static_cast<std::uint32_t>(i);
    }
    for (std::uint32_t i : part.indices)
      if (i >= count) Refuse(what + " has an index that names no vertex");
    // Drops an unfinished triangle at the end: 8 indices become 6. Swapping the last two of each
    // triangle then turns 0, 1, 2 into 0, 2, 1.
    part.indices.resize(part.indices.size() / 3 * 3);
    // The mirror leaves glTF's counter-clockwise fronts so; ours wind clockwise.
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3)
      std::swap(part.indices[t + 1], part.indices[t + 2]);
    out.parts.push_back(std::move(part));
  }
}

// Decides which nodes contribute parts and in which order. With scenes in the file only nodes
// reached from the chosen scene are drawn, though the others stay in out.nodes. The rest matrices
// are worked out once for all of them.
void ReadParts(const tinygltf::Model& model, ModelData& out) {
  const std::vector<glm::mat4> rest = out.RestMatrices();
  if (model.scenes.empty()) {
    // No scene: every mesh as it stands, in file order.
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
      if (model.nodes[i].mesh >= 0) AddPrimitives(model, static_cast<int>(i), rest, out);
    return;
  }
  // A file that names no default scene gets its first one.
  const auto scene = static_cast<std::size_t>(model.defaultScene >= 0 ? model.defaultScene : 0);
  if (scene >= model.scenes.size()) Refuse("its default scene is not in the file");
  // Depth first, each node before its children; the tree was checked, so
  // the walk ends.
  std::vector<int> stack(model.scenes[scene].nodes.rbegin(), model.scenes[scene].nodes.rend());
  // Roots and children go on the stack in reverse so that they come off in file order. With roots
  // 0 and 3, and 1 and 2 under node 0, the visits run 0, 1, 2, 3.
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    if (n < 0 || static_cast<std::size_t>(n) >= model.nodes.size())
      Refuse("its scene names node " + std::to_string(n) + ", which the file does not have");
    AddPrimitives(model, n, rest, out);
    const std::vector<int>& children = model.nodes[static_cast<std::size_t>(n)].children;
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
}

// Turns each animation into a clip whose channels hold one vec4 for each key time, mirrored like
// the nodes they move. A channel's node index is the file's own, which fits out.nodes. An
// animation with nothing but skipped channels still becomes a clip, one without channels.
void ReadClips(const tinygltf::Model& model, ModelData& out) {
  for (std::size_t a = 0; a < model.animations.size(); ++a) {
    const tinygltf::Animation& anim = model.animations[a];
    ModelClip clip;
    clip.name = anim.name;
    const std::string what = "animation \"" + anim.name + "\"";
    for (std::size_t c = 0; c < anim.channels.size(); ++c) {
      const tinygltf::AnimationChannel& ch = anim.channels[c];
      ModelChannel channel;
      if (ch.target_path == "translation")
        channel.path = ModelChannelPath::kTranslation;
      else if (ch.target_path == "rotation")
        channel.path = ModelChannelPath::kRotation;
      else if (ch.target_path == "scale")
        channel.path = ModelChannelPath::kScale;
      else
        continue;  // morph weights: the engine has no morph targets
      if (ch.target_node < 0 || static_cast<std::size_t>(ch.target_node) >= model.nodes.size())
        Refuse(what + " moves a node the file does not have");
      if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= anim.samplers.size())
        Refuse(what + " names a sampler it does not have");
      const tinygltf::AnimationSampler& s = anim.samplers[static_cast<std::size_t>(ch.sampler)];
      // An absent interpolation means LINEAR. Cubic spline keys are refused; they store three
      // values a key, which the count check below would not fit.
      if (s.interpolation == "STEP")
        channel.step = true;
      else if (!s.interpolation.empty() && s.interpolation != "LINEAR")
        Refuse(what + " has " + s.interpolation + " keys; the engine samples LINEAR and STEP keys");
      channel.node = ch.target_node;
      channel.times = ReadFloats(model, s.input, 1, what + "'s key times");
      const int width = channel.path == ModelChannelPath::kRotation ? 4 : 3;
      const std::vector<float> v = ReadFloats(model, s.output, width, what + "'s key values");
      // Times and values are paired by index, so their counts must agree. An empty channel is
      // refused too, as the max_element below needs at least one key.
      if (v.size() / static_cast<std::size_t>(width) != channel.times.size() ||
          channel.times.empty())
        Refuse(what + " has a channel with " + std::to_string(channel.times.size()) +
               " key times and " + std::to_string(v.size() / static_cast<std::size_t>(width)) +
               " values");
      // Written as !(t >= 0) so that NaN, which fails every comparison, is refused along with
      // negative times; the upper limit also stops infinity.
      for (float t : channel.times)
        if (!(t >= 0) || t > 1e6f) Refuse(what + " has a key time that is not a time");
      for (std::size_t k = 0; k < channel.times.size(); ++k) {
        const float* p = &v[k * static_cast<std::size_t>(width)];
        switch (channel.path) {
          case ModelChannelPath::kTranslation:
            channel.values.emplace_back(Mirror(glm::vec3(p[0], p[1], p[2])), 0);
            break;
          case ModelChannelPath::kScale:
            channel.values.emplace_back(p[0], p[1], p[2], 0);
            break;
          case ModelChannelPath::kRotation: {
            // The file's x, y, z, w goes into glm's w-first constructor, and the mirrored result
            // is stored as x, y, z, w again. Translation and scale leave the fourth number 0.
            const glm::quat q = Mirror(glm::quat(p[3], p[0], p[1], p[2]));
            channel.values.emplace_back(q.x, q.y, q.z, q.w);
            break;
          }
        }
      }
      // The clip lasts as long as its longest channel: channels ending at 1.5 and 2 seconds give
      // 2. The largest time is searched for, since nothing here checks that the keys are in order.
      clip.duration =
          std::max(clip.duration, *std::max_element(channel.times.begin(), channel.times.end()));
      clip.channels.push_back(std::move(channel));
    }
    out.clips.push_back(std::move(clip));
  }
}

// File access for the loader: buffers are read, pictures are not (the
// loader keeps their uris), and paths are taken as they are (no shell
// expansion).
bool FileExists(const std::string& file, void*) {
  // The overload taking an error code reports a failure as false instead of throwing through the
  // loader.
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}
std::string ExpandFilePath(const std::string& file, void*) {
  return file;
}
bool IsPicture(const std::string& file) {
  std::string ext = fs::path(file).extension().string();
  // Lower case first, so ".PNG" counts as well. The unsigned char parameter matters because
  // tolower is undefined for negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* p : {".png", ".jpg", ".jpeg", ".webp", ".ktx2", ".dds", ".bmp", ".gif"})
    if (ext == p) return true;
  return false;
}
// Replaces whatever `out` held. False means the file did not open or a read error came up on the
// way; an empty file is a success with no bytes.
bool ReadBytes(const fs::path& file, std::vector<unsigned char>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}
// A picture is turned down without adding to `err`, while a buffer that cannot be read leaves its
// reason there for the final message.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file,
                   void*) {
  if (IsPicture(file)) return false;  // pictures are the window's to read
  if (!ReadBytes(file, *out)) {
    if (err) *err += "cannot read " + file + "\n";
    return false;
  }
  return true;
}
bool WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&,
                    void*) {
  if (err) *err += "the model reader writes nothing\n";
  return false;
}
// Returning true tells the loader that the picture was dealt with, so parsing goes on although no
// pixels were stored.
bool KeepPicture(tinygltf::Image*, const int, std::string*, std::string*, int, int,
                 const unsigned char*, int, void*) {
  return true;  // not decoded: the material keeps the picture's uri
}

// Makes the loader's messages fit on one line: "a\nb\n" becomes "a b".
std::string Flatten(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

// Reads the file anew on each call and either returns a complete model or throws; a Refusal never
// leaves this function. Callers that want to share the result go through SharedModel.
ModelData ReadModelFile(const fs::path& file) {
  const std::string name = file.string();
  std::vector<unsigned char> bytes;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) throw ModelFileError(name + ": there is no such file");
  if (!ReadBytes(file, bytes)) throw ModelFileError(name + ": the file cannot be read");
  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, nullptr});
  loader.SetImageLoader(&KeepPicture, nullptr);
  tinygltf::Model model;
  std::string error, warning;
  // The loader is given bytes, not a path, so it needs the folder to find buffers kept in files
  // beside the model.
  const std::string base = file.parent_path().string();
  // The content decides, not the extension: a binary glTF file starts with these four letters, and
  // anything else is parsed as JSON text.
  const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
  const bool ok = binary
                      ? loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                                    static_cast<unsigned int>(bytes.size()), base)
                      : loader.LoadASCIIFromString(&model, &error, &warning,
                                                   reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<unsigned int>(bytes.size()), base);
  if (!ok)
    throw ModelFileError(name + ": not a glTF model: " +
                         (error.empty() ? std::string("unreadable") : Flatten(error)));
  ModelData out;
  out.file = file;
  try {
    // ReadNodes has to come first, as ReadParts takes the rest matrices from its `order`. ReadSkin
    // must precede ReadParts, which checks joint numbers against the skin.
    ReadNodes(model, out);
    ReadSkin(model, out);
    ReadMaterials(model, file, out);
    ReadParts(model, out);
    ReadClips(model, out);
  } catch (const Refusal& r) {
    throw ModelFileError(name + ": " + r.reason);
  }
  // A file can be well formed and still place no mesh, for example when its scene holds only empty
  // nodes.
  if (out.parts.empty()) throw ModelFileError(name + ": the model has no triangles");
  return out;
}

// The table holds weak pointers, so it does not keep a model in memory: once the last holder lets
// go, the next call reads the file again. If the read throws, nothing has been stored and a later
// call starts afresh.
std::shared_ptr<const ModelData> SharedModel(const fs::path& file) {
  static std::mutex mutex;
  static std::map<fs::path, std::weak_ptr<const ModelData>> models;
  // "models/./a.glb" and "models/a.glb" share one entry. The path is tidied as text only, so a
  // relative and an absolute path to the same file remain two entries.
  const fs::path key = file.lexically_normal();
  {
    const std::lock_guard<std::mutex> lock(mutex);
    if (auto it = models.find(key); it != models.end())
      if (auto shared = it->second.lock()) return shared;
  }
  // Read outside the lock: two threads reading one file at once make two
  // copies, the later one kept.
  auto read = std::make_shared<const ModelData>(ReadModelFile(file));
  // Another thread may have stored its copy during the read. If that copy is still held it is
  // returned and this one dropped, so both callers end up with the same data; an expired slot is
  // simply filled again.
  const std::lock_guard<std::mutex> lock(mutex);
  std::weak_ptr<const ModelData>& slot = models[key];
  if (auto shared = slot.lock()) return shared;
  slot = read;
  return read;
}

}  // namespace sl
