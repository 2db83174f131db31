/*
 * Assembles a model from named material slots and writes it out as a binary glTF file. The slot
 * lookup is the way in to the meshes: a part is bound to its joint and appended to the mesh that
 * shares its slot's position. WriteGlb first runs Check, so a broken mesh stops the export before
 * any file is touched, then fills one tinygltf model through Writer, which packs the data into a
 * single buffer and hands back accessor indices. Materials, nodes and skin refer to each other by
 * index, so the order in which they are pushed matters. Geometry, joints, markers and clip keys
 * all pass through Mirror, and triangles are rewound to match.
 */
#include "model.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

namespace art {

// Searches slots in order and returns the mesh at the same position in parts, so the two vectors
// must keep equal length and order. With two slots of one name the first wins.
Mesh& Model::operator[](const std::string& slot) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slot) return parts[i];
  throw std::runtime_error(name + " has no slot " + slot);
}

// The mesh comes by value, so binding it leaves the caller's copy unbound and reusable for another
// joint. The model must have a skeleton, since it is dereferenced without a test.
void Model::Add(const std::string& slot, Mesh m, const std::string& joint) {
  m.Bind((*skeleton)[joint]);
  (*this)[slot].Append(m);
}

std::size_t Model::Triangles() const {
  std::size_t n = 0;
  for (const Mesh& m : parts) n += m.Triangles();
  return n;
}

// Runs over the parts of all slots, since a limb may have its surface split between materials.
// Needs a skeleton, and parts added afterwards are not blended.
void Model::Blend(const std::string& child, const std::string& parent, vec3 axis, float radius,
                  float reach) {
  for (Mesh& m : parts) BlendAtJoint(m, *skeleton, child, parent, axis, radius, reach);
}

// Poses a fresh skeleton at time t and carries the marker along with its joint. The first marker
// of that name is used.
vec3 Model::MarkerAt(const std::string& marker, const Clip& clip, float t) const {
  for (const Marker& m : markers) {
    if (m.name != marker) continue;
    Pose pose(*skeleton);
    clip.pose(t, pose);
    const int j = (*skeleton)[m.joint];
    // The bind pose has joints placed but not turned, so the offset from the joint is a plain
    // subtraction. A marker at (0, 1.2, 0.5) on a joint bound at (0, 1, 0.1) sits at (0, 0.2, 0.4)
    // in the joint's own frame.
    const vec3 local = m.at - skeleton->joints()[size_t(j)].bind;
    return vec3(pose.World(j) * vec4(local, 1));
  }
  throw std::runtime_error(name + " has no marker " + marker);
}

namespace {

// glTF is right-handed with a model's right at -x: everything is mirrored
// along x on the way out.
vec3 Mirror(vec3 p) { return {-p.x, p.y, p.z}; }
// Mirroring along x keeps the turn about x and reverses the turns about y and z. A quarter turn
// about y, w 0.707 and y 0.707, becomes w 0.707 and y -0.707. The constructor takes w first.
quat Mirror(quat q) { return {q.w, q.x, -q.y, -q.z}; }

// Appends data to buffer 0 of the model it refers to, and wraps each block in a view and an
// accessor. It keeps only a reference, so the model must outlive it.
class Writer {
 public:
  explicit Writer(tinygltf::Model& g) : g_(g) {
    g_.buffers.emplace_back();
  }

  // Pads with zeros up to a multiple of four before the block starts, as accessors of 4-byte
  // components need aligned offsets. After three 16-bit indices the buffer holds 6 bytes, so the
  // next view begins at 8.
  int View(const void* data, std::size_t bytes, int target) {
    auto& buf = g_.buffers[0].data;
    while (buf.size() % 4) buf.push_back(0);
    tinygltf::BufferView v;
    v.buffer = 0;
    // Read after the padding and before the insert; at any other moment the offset would not name
    // the first byte of this block.
    v.byteOffset = buf.size();
    v.byteLength = bytes;
    v.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    buf.insert(buf.end(), p, p + bytes);
    g_.bufferViews.push_back(v);
    return static_cast<int>(g_.bufferViews.size() - 1);
  }

  // Stores a flat list as elements of `width` numbers, so 12 floats of width 3 make 4 elements.
  // The list's length must be a multiple of the width. `bounds` is asked for where glTF requires
  // min and max: positions and animation key times.
  int Floats(const std::vector<float>& f, int width, int type, int target, bool bounds) {
    tinygltf::Accessor a;
    a.bufferView = View(f.data(), f.size() * sizeof(float), target);
    a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    a.count = f.size() / static_cast<std::size_t>(width);
    a.type = type;
    if (bounds) {
      a.minValues.assign(static_cast<std::size_t>(width), 1e30);
      a.maxValues.assign(static_cast<std::size_t>(width), -1e30);
      for (std::size_t i = 0; i < f.size(); ++i) {
        // Position within the element, so each component gets its own minimum and maximum.
        const std::size_t c = i % static_cast<std::size_t>(width);
        a.minValues[c] = std::min(a.minValues[c], static_cast<double>(f[i]));
        a.maxValues[c] = std::max(a.maxValues[c], static_cast<double>(f[i]));
      }
    }
    g_.accessors.push_back(a);
    return static_cast<int>(g_.accessors.size() - 1);
  }

  // The same for whole numbers. `component` must describe T, because the bytes are copied as they
  // are and nothing converts them.
  template <typename T>
  int Ints(const std::vector<T>& v, int width, int type, int component, int target) {
    tinygltf::Accessor a;
    a.bufferView = View(v.data(), v.size() * sizeof(T), target);
    a.componentType = component;
    a.count = v.size() / static_cast<std::size_t>(width);
    a.type = type;
    g_.accessors.push_back(a);
    return static_cast<int>(g_.accessors.size() - 1);
  }

 private:
  tinygltf::Model& g_;
};

// Throws on the first broken rule, naming the model. The order counts: indices are proven to be in
// range before the triangle loop uses them to fetch vertices.
void Check(const Model& m) {
  if (m.skeleton && m.skeleton->size() > 64)
    throw std::runtime_error(m.name + ": more than 64 joints");
  for (std::size_t s = 0; s < m.parts.size(); ++s) {
    const Mesh& mesh = m.parts[s];
    if (mesh.idx.empty()) throw std::runtime_error(m.name + ": slot " + m.slots[s].name + " is empty");
    for (std::uint32_t i : mesh.idx)
      if (i >= mesh.v.size()) throw std::runtime_error(m.name + ": an index names no vertex");
    for (std::size_t t = 0; t + 2 < mesh.idx.size(); t += 3) {
      const Vertex &a = mesh.v[mesh.idx[t]], &b = mesh.v[mesh.idx[t + 1]], &c = mesh.v[mesh.idx[t + 2]];
      // The front normal by the mesh winding rule. Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0),
      // a face seen from above.
      const vec3 f = glm::cross(b.p - a.p, c.p - a.p);
      if (glm::length(f) < 1e-8f) continue;  // degenerate: no front to check
      // Compares against the sum of the three corner normals, so smooth shading may lean away from
      // the face as long as the sum stays on its front side. A sum exactly at right angles fails
      // too.
      if (glm::dot(f, a.n + b.n + c.n) <= 0)
        throw std::runtime_error(m.name + ": a face of slot " + m.slots[s].name +
                                 " is wound against its normals near (" + std::to_string(a.p.x) +
                                 ", " + std::to_string(a.p.y) + ", " + std::to_string(a.p.z) + ") - (" +
                                 std::to_string(b.p.x) + ", " + std::to_string(b.p.y) + ", " +
                                 std::to_string(b.p.z) + ") - (" + std::to_string(c.p.x) + ", " +
                                 std::to_string(c.p.y) + ", " + std::to_string(c.p.z) + ")");
    }
    if (m.skeleton)
      for (const Vertex& v : mesh.v) {
        // The tolerance allows for float rounding from blending. The joint test below covers all
        // four entries, including those whose weight is zero.
        const float sum = v.weights.x + v.weights.y + v.weights.z + v.weights.w;
        if (std::abs(sum - 1) > 1e-5f) throw std::runtime_error(m.name + ": weights do not add to 1");
        for (int k = 0; k < 4; ++k)
          if (v.joints[k] >= m.skeleton->size())
            throw std::runtime_error(m.name + ": a vertex names no joint");
      }
  }
}

}  // namespace

// Throws when a check fails, when a clip's pose function throws or when the file cannot be
// written. The model itself is not changed.
void WriteGlb(const Model& m, const std::filesystem::path& path) {
  Check(m);
  tinygltf::Model g;
  g.asset.version = "2.0";
  g.asset.generator = "strikeline-art";
  Writer w(g);
  const bool skinned = m.skeleton.has_value();

  // Materials, each naming its texture by a path beside the models folder.
  std::map<std::string, int> texture_of;
  // One sampler serves all textures. It repeats both ways because texture coordinates are in
  // metres and run well past 0..1.
  g.samplers.emplace_back();
  g.samplers[0].magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
  g.samplers[0].minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
  g.samplers[0].wrapS = TINYGLTF_TEXTURE_WRAP_REPEAT;
  g.samplers[0].wrapT = TINYGLTF_TEXTURE_WRAP_REPEAT;
  for (const Material& s : m.slots) {
    tinygltf::Material mat;
    mat.name = s.name;
    mat.pbrMetallicRoughness.baseColorFactor = {s.color.r, s.color.g, s.color.b, s.color.a};
    mat.pbrMetallicRoughness.roughnessFactor = s.roughness;
    mat.pbrMetallicRoughness.metallicFactor = s.metallic;
    if (s.color.a < 1) mat.alphaMode = "BLEND";
    if (!s.texture.empty()) {
      // Slots naming the same texture share one image and one texture entry. The map holds the
      // texture's index, not the image's.
      auto it = texture_of.find(s.texture);
      if (it == texture_of.end()) {
        tinygltf::Image img;
        img.name = s.texture;
        img.uri = "../textures/" + s.texture + ".png";
        img.mimeType = "image/png";
        g.images.push_back(img);
        tinygltf::Texture tex;
        tex.sampler = 0;
        tex.source = static_cast<int>(g.images.size() - 1);
        g.textures.push_back(tex);
        it = texture_of.emplace(s.texture, static_cast<int>(g.textures.size() - 1)).first;
      }
      mat.pbrMetallicRoughness.baseColorTexture.index = it->second;
    }
    g.materials.push_back(mat);
  }

  // One mesh, a primitive per slot.
  tinygltf::Mesh mesh;
  mesh.name = m.name;
  // Decides the width of the joint indices for all parts at once; the array filled below and the
  // component type given to the accessor must both follow it.
  const bool small_joints = skinned && m.skeleton->size() <= 255;
  for (std::size_t s = 0; s < m.parts.size(); ++s) {
    const Mesh& part = m.parts[s];
    std::vector<float> pos, nor, uv, wts;
    std::vector<std::uint8_t> j8;
    std::vector<std::uint16_t> j16;
    for (const Vertex& v : part.v) {
      // Normals are brought to unit length here, as glTF demands, so mesh code may leave them
      // scaled.
      const vec3 p = Mirror(v.p), n = Mirror(glm::normalize(v.n));
      pos.insert(pos.end(), {p.x, p.y, p.z});
      nor.insert(nor.end(), {n.x, n.y, n.z});
      // glTF's v runs down the image: the image's top is up on a wall.
      uv.insert(uv.end(), {v.uv.x, -v.uv.y});
      if (skinned) {
        // An entry without weight is written as joint 0, whatever index the vertex still carries.
        for (int k = 0; k < 4; ++k) {
          if (small_joints)
            j8.push_back(static_cast<std::uint8_t>(v.weights[k] > 0 ? v.joints[k] : 0));
          else
            j16.push_back(v.weights[k] > 0 ? v.joints[k] : 0);
        }
        wts.insert(wts.end(), {v.weights.x, v.weights.y, v.weights.z, v.weights.w});
      }
    }
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    // Materials were pushed in slot order, so the part's number is also its material's index.
    prim.material = static_cast<int>(s);
    prim.attributes["POSITION"] =
        w.Floats(pos, 3, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
    prim.attributes["NORMAL"] =
        w.Floats(nor, 3, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER, false);
    prim.attributes["TEXCOORD_0"] =
        w.Floats(uv, 2, TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER, false);
    if (skinned) {
      prim.attributes["JOINTS_0"] =
          small_joints ? w.Ints(j8, 4, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                TINYGLTF_TARGET_ARRAY_BUFFER)
                       : w.Ints(j16, 4, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                TINYGLTF_TARGET_ARRAY_BUFFER);
      prim.attributes["WEIGHTS_0"] =
          w.Floats(wts, 4, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER, false);
    }
    // The mirror turns fronts over: wind the other way.
    if (part.v.size() < 65536) {
      // Short indices while there are at most 65535 vertices. The highest index is then 65534,
      // which leaves 65535 free, a value glTF reserves for restarting primitives. Triangle 0, 1, 2
      // is written 0, 2, 1.
      std::vector<std::uint16_t> ix;
      for (std::size_t t = 0; t + 2 < part.idx.size(); t += 3)
        ix.insert(ix.end(), {static_cast<std::uint16_t>(part.idx[t]),
                             static_cast<std::uint16_t>(part.idx[t + 2]),
                             static_cast<std::uint16_t>(part.idx[t + 1])});
      prim.indices = w.Ints(ix, 1, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                            TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    } else {
      std::vector<std::uint32_t> ix;
      for (std::size_t t = 0; t + 2 < part.idx.size(); t += 3)
        ix.insert(ix.end(), {part.idx[t], part.idx[t + 2], part.idx[t + 1]});
      prim.indices = w.Ints(ix, 1, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                            TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    }
    mesh.primitives.push_back(prim);
  }
  g.meshes.push_back(mesh);

  // Nodes: the mesh first, then the joints in order, then the markers.
  tinygltf::Node mesh_node;
  mesh_node.name = m.name;
  mesh_node.mesh = 0;
  g.nodes.push_back(mesh_node);
  tinygltf::Scene scene;
  scene.name = m.name;
  scene.nodes.push_back(0);
  // The mesh is node 0, so joint j is node j + 1. Skin, markers and animation channels rely on
  // this, and nothing may be pushed between the mesh and the joints.
  const int first_joint = 1;
  if (skinned) {
    const Skeleton& sk = *m.skeleton;
    g.nodes[0].skin = 0;
    tinygltf::Skin skin;
    skin.name = m.name;
    std::vector<float> ibm;
    for (std::size_t j = 0; j < sk.size(); ++j) {
      tinygltf::Node n;
      n.name = sk.joints()[j].name;
      // A node's translation is relative to its parent, hence the rest offset here, while the
      // inverse bind matrix below uses the joint's place in the model.
      const vec3 t = Mirror(sk.Rest(static_cast<int>(j)));
      n.translation = {t.x, t.y, t.z};
      g.nodes.push_back(n);
      skin.joints.push_back(first_joint + static_cast<int>(j));
      const vec3 b = Mirror(sk.joints()[j].bind);
      // Undoes the bind placement, a pure translation. A joint at (0.1, 1, 0) mirrors to (-0.1, 1,
      // 0), so the matrix's last column is (0.1, -1, 0, 1). Both glm and glTF store columns first.
      const mat4 inv = glm::translate(mat4(1), -b);
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) ibm.push_back(inv[c][r]);
    }
    // A second pass, because linking needs the parent's node to exist already. Joints without a
    // parent hang from the scene.
    for (std::size_t j = 0; j < sk.size(); ++j) {
      const int p = sk.joints()[j].parent;
      if (p < 0)
        scene.nodes.push_back(first_joint + static_cast<int>(j));
      else
        g.nodes[static_cast<std::size_t>(first_joint + p)].children.push_back(
            first_joint + static_cast<int>(j));
    }
    skin.skeleton = first_joint;
    // Target 0, as these matrices are neither vertex nor index data.
    skin.inverseBindMatrices = w.Floats(ibm, 16, TINYGLTF_TYPE_MAT4, 0, false);
    g.skins.push_back(skin);
  }
  for (const Marker& mk : m.markers) {
    tinygltf::Node n;
    n.name = mk.name;
    // A marker with no joint hangs from the mesh node, where its model position serves as the
    // local one.
    int parent = 0;
    vec3 local = mk.at;
    if (!mk.joint.empty()) {
      const int j = (*m.skeleton)[mk.joint];
      parent = first_joint + j;
      local = mk.at - m.skeleton->joints()[size_t(j)].bind;
    }
    const vec3 t = Mirror(local);
    n.translation = {t.x, t.y, t.z};
    g.nodes.push_back(n);
    g.nodes[static_cast<std::size_t>(parent)].children.push_back(
        static_cast<int>(g.nodes.size() - 1));
  }
  g.scenes.push_back(scene);
  g.defaultScene = 0;

  // Clips: each joint that moves gets its channels, keys at 30 a second.
  for (const Clip& clip : m.clips) {
    // Clips need a skeleton; a static model must have none.
    const Skeleton& sk = *m.skeleton;
    const std::vector<float> times = KeyTimes(clip.length);
    std::vector<Pose> poses;
    for (float t : times) {
      Pose p(sk);
      // Pose functions may throw; the message gains the model, clip and time so the bad key can be
      // found.
      try {
        clip.pose(t, p);
      } catch (const std::exception& e) {
        throw std::runtime_error(m.name + ", clip " + clip.name + " at " + std::to_string(t) + " s: " + e.what());
      }
      poses.push_back(p);
    }
    tinygltf::Animation anim;
    anim.name = clip.name;
    // The key times are written once per clip, when the first sampler asks for them, and shared by
    // the rest.
    int input = -1;
    auto sampler = [&](const std::vector<float>& out, int width, int type) {
      if (input < 0) input = w.Floats(times, 1, TINYGLTF_TYPE_SCALAR, 0, true);
      tinygltf::AnimationSampler s;
      s.input = input;
      s.output = w.Floats(out, width, type, 0, false);
      s.interpolation = "LINEAR";
      anim.samplers.push_back(s);
      return static_cast<int>(anim.samplers.size() - 1);
    };
    auto channel = [&](int sampler_index, std::size_t joint, const char* path) {
      tinygltf::AnimationChannel c;
      c.sampler = sampler_index;
      c.target_node = first_joint + static_cast<int>(joint);
      c.target_path = path;
      anim.channels.push_back(c);
    };
    for (std::size_t j = 0; j < sk.size(); ++j) {
      // A joint gets a channel only if some key differs from its rest, since without one the
      // node's own transform applies. Comparing with rest rather than with the first key keeps a
      // constant offset.
      bool turns = false, moves = false, scales = false;
      const vec3 rest = sk.Rest(static_cast<int>(j));
      for (const Pose& p : poses) {
        const JointPose& x = p.local[j];
        // Both w = 1 and w = -1 mean no turn. The threshold drops turns that stay below roughly
        // 0.16 degrees over all keys.
        if (std::abs(std::abs(x.r.w) - 1) > 1e-6f) turns = true;
        if (glm::length(x.t - rest) > 1e-6f) moves = true;
        if (glm::length(x.s - vec3(1)) > 1e-6f) scales = true;
      }
      if (turns) {
        std::vector<float> out;
        quat prev(1, 0, 0, 0);
        for (const Pose& p : poses) {
          quat q = glm::normalize(Mirror(p.local[j].r));
          // q and -q are the same rotation, but blending between opposite signs may take the long
          // way round. Each key is therefore put on the side of the one before.
          if (glm::dot(q, prev) < 0) q = -q;
          prev = q;
          // glTF wants x, y, z, w, while glm's constructor starts with w.
          out.insert(out.end(), {q.x, q.y, q.z, q.w});
        }
        channel(sampler(out, 4, TINYGLTF_TYPE_VEC4), j, "rotation");
      }
      if (moves) {
        std::vector<float> out;
        for (const Pose& p : poses) {
          const vec3 t = Mirror(p.local[j].t);
          out.insert(out.end(), {t.x, t.y, t.z});
        }
        channel(sampler(out, 3, TINYGLTF_TYPE_VEC3), j, "translation");
      }
      if (scales) {
        std::vector<float> out;
        // Scale is not mirrored: stretching along an axis is the same on either side.
        for (const Pose& p : poses) out.insert(out.end(), {p.local[j].s.x, p.local[j].s.y, p.local[j].s.z});
        channel(sampler(out, 3, TINYGLTF_TYPE_VEC3), j, "scale");
      }
    }
    if (anim.channels.empty()) {
      // A clip that holds the rest pose still has its keys (and so its
      // length): the root's rotation at rest.
      std::vector<float> out;
      for (std::size_t k = 0; k < times.size(); ++k) out.insert(out.end(), {0.f, 0.f, 0.f, 1.f});
      channel(sampler(out, 4, TINYGLTF_TYPE_VEC4), 0, "rotation");
    }
    g.animations.push_back(anim);
  }

  tinygltf::TinyGLTF gltf;
  // Images stay outside as the relative paths set above, and the buffer goes inside the binary
  // file.
  if (!gltf.WriteGltfSceneToFile(&g, path.string(), /*embedImages=*/false, /*embedBuffers=*/true,
                                 /*prettyPrint=*/false, /*writeBinary=*/true))
    throw std::runtime_error("cannot write " + path.string());
}

}  // namespace art
