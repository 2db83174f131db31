/*
 * Turns a glTF file, text or binary, into a MeshData of triangle lists in this program's own axes.
 * LoadModel parses the file and walks the node tree of one scene; AddNode multiplies the
 * transforms on the way down and AddMesh bakes the result into each vertex, so no hierarchy
 * survives in the output. ReadFloats and ReadIndices unpack accessors into tightly packed vectors.
 * Their .at() lookups throw std::out_of_range for a bad reference, which LoadModel turns into a
 * DesktopError.
 */
#include <tiny_gltf.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "platform/desktop/desktop_error.h"
#include "platform/desktop/mesh_data.h"

namespace sl {

namespace {

// Reads `count` items of `width` floats from an accessor (floats only, as
// glTF writes positions, normals and texture coordinates).
std::vector<float> ReadFloats(const tinygltf::Model& model, int accessor_index, int width,
                              const std::string& file) {
  const tinygltf::Accessor& a = model.accessors.at(static_cast<std::size_t>(accessor_index));
  if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
    throw DesktopError(file + ": a vertex attribute is not made of floats");
  // An accessor without a buffer view holds -1 here; the cast makes that a huge index, so .at()
  // throws.
  const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(a.bufferView));
  const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
  // A byteStride of 0 means the items are packed: 12 bytes apart for width 3. Interleaved
  // attributes give their own stride.
  const std::size_t stride =
      view.byteStride ? view.byteStride : sizeof(float) * static_cast<std::size_t>(width);
  const std::size_t start = view.byteOffset + a.byteOffset;
  // The last item needs only its own bytes, not a whole stride: 10 items of width 3 at stride 32
  // end at start + 288 + 12.
  if (start + stride * (a.count ? a.count - 1 : 0) +
          sizeof(float) * static_cast<std::size_t>(width) >
      buffer.data.size())
    throw DesktopError(file + ": an accessor reaches past its buffer");
  std::vector<float> out(a.count * static_cast<std::size_t>(width));
  for (std::size_t i = 0; i < a.count; ++i)
    std::memcpy(&out[i * static_cast<std::size_t>(width)], buffer.data.data() + start + i * stride,
                sizeof(float) * static_cast<std::size_t>(width));
  return out;
}

std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, int accessor_index,
                                       const std::string& file) {
  const tinygltf::Accessor& a = model.accessors.at(static_cast<std::size_t>(accessor_index));
  const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(a.bufferView));
  const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
  // The size in bytes doubles as the type check: any other component type gives 0 and is refused.
  const std::size_t size = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT     ? 4
                           : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                           : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE  ? 1
                                                                                       : 0;
  if (size == 0) throw DesktopError(file + ": indices are not unsigned integers");
  const std::size_t stride = view.byteStride ? view.byteStride : size;
  const std::size_t start = view.byteOffset + a.byteOffset;
  // An empty accessor skips the check, as count - 1 would wrap around.
  if (a.count && start + stride * (a.count - 1) + size > buffer.data.size())
    throw DesktopError(file + ": an accessor reaches past its buffer");
  std::vector<std::uint32_t> out(a.count);
  for (std::size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = buffer.data.data() + start + i * stride;
    // Zeroed first because a narrow index fills only the low bytes: 34 12 in hex, read with size
    // 2, gives 0x1234.
    std::uint32_t v = 0;
    std::memcpy(&v, p, size);  // little-endian, as glTF is
    out[i] = v;
  }
  return out;
}

glm::mat4 NodeMatrix(const tinygltf::Node& node) {
  // A full matrix replaces translation, rotation and scale. Both glTF and glm store it column by
  // column, so the elements copy over in order.
  if (node.matrix.size() == 16) {
    glm::mat4 m;
    for (int i = 0; i < 16; ++i)
      glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  // Builds translation * rotation * scale, so scale acts first; a missing part counts as identity.
  // With translation (1, 0, 0) and scale 2, the point (1, 0, 0) lands at (3, 0, 0).
  glm::mat4 m(1);
  if (node.translation.size() == 3)
    m[3] =
        glm::vec4(static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                  static_cast<float>(node.translation[2]), 1);
  // glTF stores x, y, z, w while the glm constructor takes w first, hence element 3 in front.
  if (node.rotation.size() == 4)
    m = m * glm::mat4_cast(glm::quat(
                static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  if (node.scale.size() == 3)
    m = m * glm::mat4(glm::vec4(static_cast<float>(node.scale[0]), 0, 0, 0),
                      glm::vec4(0, static_cast<float>(node.scale[1]), 0, 0),
                      glm::vec4(0, 0, static_cast<float>(node.scale[2]), 0), glm::vec4(0, 0, 0, 1));
  return m;
}

void AddMesh(const tinygltf::Model& model, const tinygltf::Mesh& mesh, const glm::mat4& place,
             const std::string& file, MeshData& out) {
  // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1), a
  // normal along (1, 1, 0) becomes one along (0.5, 1, 0).
  const glm::mat3 normal_place = glm::transpose(glm::inverse(glm::mat3(place)));
  for (const tinygltf::Primitive& prim : mesh.primitives) {
    // An unset mode (-1) counts as triangles, the glTF default. Strips, fans, lines and points are
    // passed over.
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
    auto pos = prim.attributes.find("POSITION");
    if (pos == prim.attributes.end()) continue;
    const std::vector<float> p = ReadFloats(model, pos->second, 3, file);
    std::vector<float> n, uv;
    if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end())
      n = ReadFloats(model, it->second, 3, file);
    if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end())
      uv = ReadFloats(model, it->second, 2, file);
    MeshPart part;
    const std::size_t count = p.size() / 3;
    for (std::size_t i = 0; i < count; ++i) {
      Vertex v;
      v.position = glm::vec3(place * glm::vec4(p[3 * i], p[3 * i + 1], p[3 * i + 2], 1));
      v.normal =
          n.size() >= 3 * count
              ? glm::normalize(normal_place * glm::vec3(n[3 * i], n[3 * i + 1], n[3 * i + 2]))
              : glm::vec3(0, 1, 0);
      // glTF is right-handed with the model's right at -x; ours is
      // left-handed with it at +x: mirror x, keeping the front at +z.
      v.position.x = -v.position.x;
      v.normal.x = -v.normal.x;
      // Flips v, which glTF counts from the top of the picture: 0.25 becomes 0.75. Texture
      // coordinates too few for the vertices are ignored as a whole, as normals are above.
      v.uv = uv.size() >= 2 * count ? glm::vec2(uv[2 * i], 1 - uv[2 * i + 1]) : glm::vec2(0);
      part.vertices.push_back(v);
    }
    if (prim.indices >= 0) {
      part.indices = ReadIndices(model, prim.indices, file);
    } else {
      // Without indices the vertices are taken in order, three to a triangle.
      for (std::size_t i = 0; i < count; ++i) part.indices.push_back(static_cast<std::uint32_t>(i));
    }
    // Indices are relative to this primitive's own vertices, so they are checked against its
    // count, not the whole model's.
    for (std::uint32_t i : part.indices)
      if (i >= count) throw DesktopError(file + ": an index names no vertex");
    // Drops an incomplete last triangle: 8 indices become 6.
    part.indices.resize(part.indices.size() / 3 * 3);
    // The mirror leaves glTF's counter-clockwise fronts so; ours wind clockwise.
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3)
      std::swap(part.indices[t + 1], part.indices[t + 2]);
    out.parts.push_back(std::move(part));
  }
}

void AddNode(const tinygltf::Model& model, int index, const glm::mat4& parent,
             const std::string& file, MeshData& out, int depth) {
  // The depth limit ends the recursion when a node is listed among its own descendants. A child
  // index out of range is skipped, not reported.
  if (index < 0 || static_cast<std::size_t>(index) >= model.nodes.size() || depth > 64) return;
  const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
  const glm::mat4 place = parent * NodeMatrix(node);
  if (node.mesh >= 0 && static_cast<std::size_t>(node.mesh) < model.meshes.size())
    AddMesh(model, model.meshes[static_cast<std::size_t>(node.mesh)], place, file, out);
  for (int child : node.children) AddNode(model, child, place, file, out, depth + 1);
}

}  // namespace

MeshData LoadModel(const std::filesystem::path& path) {
  const std::string file = path.string();
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string error, warning;
  const bool binary = path.extension() == ".glb";
  const bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file)
                         : loader.LoadASCIIFromFile(&model, &error, &warning, file);
  if (!ok)
    throw DesktopError(file + ": not a glTF model: " + (error.empty() ? "unreadable" : error));
  MeshData out;
  try {
    if (!model.scenes.empty()) {
      // Without a default scene (-1) the first one is loaded; other scenes are not read.
      const auto scene = static_cast<std::size_t>(model.defaultScene >= 0 ? model.defaultScene : 0);
      for (int root : model.scenes.at(scene).nodes)
        AddNode(model, root, glm::mat4(1), file, out, 0);
    } else {
      // With no scene there are no placements to follow, so each mesh is taken once,
      // untransformed.
      for (const tinygltf::Mesh& mesh : model.meshes) AddMesh(model, mesh, glm::mat4(1), file, out);
    }
  } catch (const std::out_of_range&) {
    throw DesktopError(file + ": the model names an accessor, view or buffer it does not have");
  }
  // Reached when no primitive was a triangle list with positions, as in a file of lines or points
  // alone.
  if (out.parts.empty()) throw DesktopError(file + ": the model has no triangles");
  return out;
}

}  // namespace sl
