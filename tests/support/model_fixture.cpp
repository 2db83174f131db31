/*
 * Builds a small rigged glTF model and PNG pictures in memory and writes each to disk. The puppet
 * is laid out in game axes and mirrored along x only as its values enter the glTF model. The
 * writer class packs the numeric arrays into one shared buffer and hands back indices, by which
 * meshes, skins and animations refer to nodes and accessors, so those must be added first. The PNG
 * path needs no compressor: it wraps raw rows in stored deflate blocks and adds the checksums
 * itself.
 */
#include "support/model_fixture.h"

#include <tiny_gltf.h>

#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace sl::test {

namespace {

// Game axes to glTF's: the mirror x -> -x.
glm::vec3 Mirror(glm::vec3 v) {
  return {-v.x, v.y, v.z};
}
// Mirroring along x keeps a rotation's x and w and negates y and z: 90 degrees about +z, (0, 0,
// 0.707, 0.707), becomes (0, 0, -0.707, 0.707). The result is ordered x, y, z, w as glTF stores
// it, whereas glm's constructor takes w first.
std::vector<double> MirrorRotation(glm::quat q) {
  return {q.x, -q.y, -q.z, q.w};
}

// The joint is an index into the skin's joint list, not a node index.
struct Vertex {
  glm::vec3 position, normal;
  glm::vec2 uv;
  int joint;
};

// A quad facing cross(up, right), wound clockwise seen from its front, as the
// engine's unit shapes are.
void Quad(std::vector<Vertex>& v, std::vector<std::uint16_t>& idx, glm::vec3 centre,
          glm::vec3 right, glm::vec3 up, int joint) {
  // Right and up are half extents. With right along +x and up along +y the normal is -z, which is
  // why the box's back face passes x and y unchanged.
  const glm::vec3 n = glm::normalize(glm::cross(up, right));
  // Taken before the corners are added, so that the indices below point at this quad's own four
  // vertices.
  const auto base = static_cast<std::uint16_t>(v.size());
  v.push_back({centre - right - up, n, {0, 0}, joint});
  v.push_back({centre + right - up, n, {1, 0}, joint});
  v.push_back({centre + right + up, n, {1, 1}, joint});
  v.push_back({centre - right + up, n, {0, 1}, joint});
  for (std::uint16_t i : {0, 2, 1, 0, 3, 2}) idx.push_back(static_cast<std::uint16_t>(base + i));
}

// Faces share no vertices, so each keeps its flat normal: a box adds 24 vertices and 36 indices.
void Box(std::vector<Vertex>& v, std::vector<std::uint16_t>& idx, glm::vec3 lo, glm::vec3 hi,
         int joint) {
  const glm::vec3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  const glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
  Quad(v, idx, c - z, x, y, joint);   // back
  Quad(v, idx, c + z, -x, y, joint);  // front
  Quad(v, idx, c + x, z, y, joint);   // right
  Quad(v, idx, c - x, -z, y, joint);  // left
  Quad(v, idx, c + y, x, z, joint);   // top
  Quad(v, idx, c - y, x, -z, joint);  // bottom
}

// Collects the model; its single buffer is made in the constructor because each accessor appends
// to buffer 0.
class Writer {
 public:
  tinygltf::Model model;

  Writer() { model.buffers.emplace_back(); }

  template <class T>
  int Accessor(const std::vector<T>& items, int component_type, int type, int target = 0,
               bool with_bounds = false) {
    // Padding comes before the offset is recorded, so each view starts on a multiple of four, as
    // glTF's alignment rules need: a buffer of 5 bytes grows to 8 first.
    std::vector<unsigned char>& data = model.buffers[0].data;
    while (data.size() % 4) data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = items.size() * sizeof(T);
    view.target = target;
    const auto* bytes = reinterpret_cast<const unsigned char*>(items.data());
    data.insert(data.end(), bytes, bytes + view.byteLength);
    model.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(model.bufferViews.size() - 1);
    a.componentType = component_type;
    a.type = type;
    // The vectors are flat, so elements are counted from bytes: 72 floats read as VEC3 are 288 /
    // (4 * 3) = 24 elements.
    a.count = items.size() * sizeof(T) /
              (static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(component_type)) *
               static_cast<std::size_t>(tinygltf::GetNumComponentsInType(type)));
    // Bounds are read as floats, so ask for them only with float data. glTF requires them for
    // positions and for animation key times.
    if (with_bounds) {
      const int n = tinygltf::GetNumComponentsInType(type);
      const float* f = reinterpret_cast<const float*>(items.data());
      a.minValues.assign(static_cast<std::size_t>(n), 1e30);
      a.maxValues.assign(static_cast<std::size_t>(n), -1e30);
      for (std::size_t i = 0; i < a.count; ++i)
        for (int c = 0; c < n; ++c) {
          const double value = f[i * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)];
          a.minValues[static_cast<std::size_t>(c)] =
              std::min(a.minValues[static_cast<std::size_t>(c)], value);
          a.maxValues[static_cast<std::size_t>(c)] =
              std::max(a.maxValues[static_cast<std::size_t>(c)], value);
        }
    }
    model.accessors.push_back(a);
    return static_cast<int>(model.accessors.size() - 1);
  }

  // Takes the placement relative to the parent, in game axes, and returns the node's index. A
  // negative parent puts the node at the top of scene 0, which must already exist. Identity values
  // are left out because they are glTF's defaults.
  int Node(const std::string& name, int parent, glm::vec3 t, glm::quat r = glm::quat(1, 0, 0, 0)) {
    tinygltf::Node n;
    n.name = name;
    const glm::vec3 m = Mirror(t);
    if (t != glm::vec3(0)) n.translation = {m.x, m.y, m.z};
    if (r != glm::quat(1, 0, 0, 0)) n.rotation = MirrorRotation(r);
    model.nodes.push_back(n);
    const int index = static_cast<int>(model.nodes.size() - 1);
    if (parent >= 0)
      model.nodes[static_cast<std::size_t>(parent)].children.push_back(index);
    else
      model.scenes[0].nodes.push_back(index);
    return index;
  }
};

bool KeepUri(const std::string*, const std::string*, const tinygltf::Image*, bool, std::string*,
             void*) {
  return false;  // not written: the uri stays as it is
}

}  // namespace

void WritePuppet(const std::filesystem::path& file, const PuppetSpec& spec) {
  Writer w;
  w.model.asset.version = "2.0";
  w.model.asset.generator = "strikeline tests";
  w.model.scenes.emplace_back();
  w.model.defaultScene = 0;

  const int root = w.Node("Root", -1, {0, 0, 0});
  // Offsets from each parent: the arm rests at (0.3, 1.4, 0) in the model and the muzzle at (0.8,
  // 1.4, 0), matching the header's constant.
  const glm::vec3 hips_at(0, 1, 0), arm_at(0.3f, 0.4f, 0), muzzle_at(0.5f, 0, 0);
  const int hips = w.Node("Hips", root, hips_at);
  const int arm = w.Node("Arm", hips, arm_at);
  if (spec.muzzle) w.Node("Muzzle", arm, muzzle_at);
  std::vector<int> joints = {hips, arm};
  for (int j = 2; j < spec.joints; ++j)
    joints.push_back(
        w.Node("Extra" + std::to_string(j), root, {0, 0.01f * static_cast<float>(j), 0}));
  // Cuts the list when fewer than two joints are asked for: one keeps only Hips, zero or less
  // leaves none. The Arm node itself stays, so the clips still have their target.
  joints.resize(static_cast<std::size_t>(std::max(spec.joints, 0)));

  // The joints' rest placements in the model's space, in game axes; their
  // inverses are the inverse bind matrices, written mirrored.
  std::vector<glm::mat4> rest = {glm::translate(glm::mat4(1), hips_at),
                                 glm::translate(glm::mat4(1), hips_at + arm_at)};
  for (int j = 2; j < spec.joints; ++j)
    rest.push_back(glm::translate(glm::mat4(1), glm::vec3(0, 0.01f * static_cast<float>(j), 0)));
  // Must stay parallel to the joint list, since the inverse bind matrices are matched to joints by
  // position.
  rest.resize(joints.size());

  std::vector<Vertex> torso_v, arm_v;
  std::vector<std::uint16_t> torso_i, arm_i;
  // Both boxes are given in model space at rest, not relative to their joints. The arm runs from
  // its joint at x 0.3 to the muzzle at x 0.8, centred on y 1.4.
  Box(torso_v, torso_i, {-0.2f, 0.9f, -0.15f}, {0.2f, 1.5f, 0.15f}, 0);
  Box(arm_v, arm_i, {0.3f, 1.35f, -0.05f}, {0.8f, 1.45f, 0.05f}, 1);

  tinygltf::Mesh mesh;
  mesh.name = "Body";
  for (int part = 0; part < 2; ++part) {
    const std::vector<Vertex>& v = part == 0 ? torso_v : arm_v;
    // A copy, because the winding is swapped in place: the triangle 0, 2, 1 becomes 0, 1, 2.
    std::vector<std::uint16_t> idx = part == 0 ? torso_i : arm_i;
    // Ours wind clockwise; mirrored, glTF's fronts wind counter-clockwise.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) std::swap(idx[t + 1], idx[t + 2]);
    std::vector<float> pos, nor, uv, weights;
    std::vector<std::uint8_t> js;
    for (const Vertex& x : v) {
      const glm::vec3 p = Mirror(x.position), n = Mirror(x.normal);
      pos.insert(pos.end(), {p.x, p.y, p.z});
      nor.insert(nor.end(), {n.x, n.y, n.z});
      // The quads count v from the bottom, glTF from the top, so v is flipped.
      uv.insert(uv.end(), {x.uv.x, 1 - x.uv.y});
      // With a single joint the arm's index 1 would be out of range, so its vertices follow joint
      // 0 instead. Each vertex hangs wholly on one joint; the other three slots have zero weight.
      const int j = spec.joints > x.joint ? x.joint : 0;
      js.insert(js.end(), {static_cast<std::uint8_t>(j), 0, 0, 0});
      weights.insert(weights.end(), {1, 0, 0, 0});
    }
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    // Relies on the materials being appended later in the same order as the parts.
    prim.material = part;
    prim.attributes["POSITION"] = w.Accessor(pos, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                             TINYGLTF_TARGET_ARRAY_BUFFER, true);
    prim.attributes["NORMAL"] = w.Accessor(nor, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                           TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["TEXCOORD_0"] = w.Accessor(uv, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                               TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
    if (spec.joints > 0) {
      prim.attributes["JOINTS_0"] = w.Accessor(js, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                               TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
      prim.attributes["WEIGHTS_0"] = w.Accessor(weights, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    prim.indices = w.Accessor(idx, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                              TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    mesh.primitives.push_back(prim);
  }
  w.model.meshes.push_back(mesh);
  const int body = w.Node("Body", -1, {0, 0, 0});
  w.model.nodes[static_cast<std::size_t>(body)].mesh = 0;

  if (spec.joints > 0) {
    tinygltf::Skin skin;
    skin.name = "Skeleton";
    skin.joints = joints;
    std::vector<float> ibm;
    for (const glm::mat4& m : rest) {
      // The arm's rest x of 0.3 gives -0.3 in the inverse, and the sign change below makes it 0.3,
      // the correct offset for a joint mirrored to x -0.3.
      glm::mat4 inv = glm::inverse(m);
      // Conjugated by the mirror: entries with one index on x change sign.
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
          if ((c == 0) != (r == 0)) inv[c][r] = -inv[c][r];
      // glm lays matrices out column by column, the order glTF expects, so the 16 floats are
      // copied as they are.
      ibm.insert(ibm.end(), glm::value_ptr(inv), glm::value_ptr(inv) + 16);
    }
    skin.inverseBindMatrices = w.Accessor(ibm, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4);
    w.model.skins.push_back(skin);
    w.model.nodes[static_cast<std::size_t>(body)].skin = 0;
  }

  for (int m = 0; m < 2; ++m) {
    tinygltf::Material material;
    material.name = m == 0 ? "Cloth" : "Metal";
    const glm::vec4 c = m == 0 ? spec.clothColour : spec.metalColour;
    material.pbrMetallicRoughness.baseColorFactor = {c.r, c.g, c.b, c.a};
    material.pbrMetallicRoughness.roughnessFactor = 0.8;
    material.pbrMetallicRoughness.metallicFactor = 0;
    // Only the first material can carry a picture, so the image and the texture are both index 0.
    if (m == 0 && !spec.picture.empty()) {
      tinygltf::Image image;
      image.uri = spec.picture;
      w.model.images.push_back(image);
      tinygltf::Texture texture;
      texture.source = 0;
      w.model.textures.push_back(texture);
      material.pbrMetallicRoughness.baseColorTexture.index = 0;
    }
    w.model.materials.push_back(material);
  }

  for (const PuppetSpec::Clip& c : spec.clips) {
    tinygltf::Animation anim;
    anim.name = c.name;
    // Three keys make one swing: a clip of 0.5 seconds and 90 degrees has 0 degrees at 0, 90 at
    // 0.25 and 0 again at 0.5.
    const std::vector<float> times = {0, c.duration / 2, c.duration};
    std::vector<float> rotations;
    for (float angle : {0.0f, c.angle, 0.0f}) {
      const std::vector<double> q =
          MirrorRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
      for (double x : q) rotations.push_back(static_cast<float>(x));
    }
    tinygltf::AnimationSampler sampler;
    sampler.input = w.Accessor(times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 0, true);
    sampler.output = w.Accessor(rotations, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4);
    sampler.interpolation = "LINEAR";
    anim.samplers.push_back(sampler);
    tinygltf::AnimationChannel channel;
    channel.sampler = 0;
    channel.target_node = arm;
    channel.target_path = "rotation";
    anim.channels.push_back(channel);
    w.model.animations.push_back(anim);
  }

  // Rounds the length up to a multiple of four, as a binary glTF chunk needs: 5 becomes 8, while 8
  // stays 8.
  w.model.buffers[0].data.resize((w.model.buffers[0].data.size() + 3) / 4 * 4);
  tinygltf::TinyGLTF gltf;
  gltf.SetImageWriter(&KeepUri, nullptr);
  // The flags keep pictures outside the file, embed the buffer, skip pretty printing and choose
  // the binary form.
  if (!gltf.WriteGltfSceneToFile(&w.model, file.string(), false, true, false, true))
    throw std::runtime_error(file.string() + ": the puppet cannot be written");
}

namespace {

// The CRC-32 that PNG uses, one bit at a time. Inverting on entry and on exit lets an earlier
// result be passed back in to continue over more data.
std::uint32_t Crc(const unsigned char* data, std::size_t n, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// Most significant byte first, as PNG's fields and zlib's closing checksum are stored.
void Put32(std::string& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>(v >> s & 0xFF));
}

// The length counts only the data, while the checksum covers the four-letter type as well.
void Chunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  Put32(out, Crc(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
}

}  // namespace

void WritePng(const std::filesystem::path& file, int width, int height,
              const std::function<glm::u8vec4(int x, int y)>& pixel) {
  // Rows, each after its filter byte (none), stored without compression.
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      const glm::u8vec4 p = pixel(x, y);
      raw.append({static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b),
                  static_cast<char>(p.a)});
    }
  }
  // The two-byte zlib header; read as one big-endian number it must divide by 31, and 0x7801 is 31
  // * 991.
  std::string z = {0x78, 0x01};
  // Adler-32 over the unwrapped rows, not over the block headers. Bytes are read as unsigned so
  // that values above 127 add rather than subtract.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes, its length being 16 bits: 70000 bytes become blocks
  // of 65535 and 4465, the second marked last. The test for zero still writes one final block when
  // there are no rows.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n >= raw.size();
    z.push_back(last ? 1 : 0);
    // Unlike the PNG fields, the length goes low byte first, followed by its complement: 4465, or
    // 0x1171, is written 71 11 8E EE.
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>(~n >> 8 & 0xFF));
    z.append(raw, at, n);
    if (last) break;
  }
  Put32(z, b << 16 | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  header.append({8, 6, 0, 0, 0});  // 8 bits, RGBA
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  std::ofstream out(file, std::ios::binary);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // A file that could not be opened also fails here, since the stream keeps its failed state.
  if (!out) throw std::runtime_error(file.string() + ": the picture cannot be written");
}

}  // namespace sl::test
