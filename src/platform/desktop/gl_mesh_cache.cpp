/*
 * Uploads meshes to the GPU on first use and hands back the stored copy afterwards. Get looks in
 * one of two maps, by shape or by model path, and on a miss sends the built or loaded data through
 * Upload. Upload makes a vertex array per part that joins the part's own vertices with the shared
 * instance buffer, and PointInstances later moves the instance offset.
 */
#include "platform/desktop/gl_mesh_cache.h"

#include <cstddef>

namespace sl {

// The instance buffer is only borrowed: it must exist before the first Get, and the destructor
// leaves it alone.
GlMeshCache::GlMeshCache(std::filesystem::path content_dir, GLuint instance_buffer)
    : content_dir_(std::move(content_dir)), instance_buffer_(instance_buffer) {}

GlMeshCache::~GlMeshCache() {
  auto release = [](GlMesh& m) {
    for (GlMeshPart& p : m.parts) {
      glDeleteVertexArrays(1, &p.vao);
      glDeleteBuffers(1, &p.vbo);
      glDeleteBuffers(1, &p.ebo);
    }
  };
  for (auto& [shape, m] : shapes_) release(m);
  for (auto& [file, m] : models_) release(m);
}

// Map entries do not move, so a returned reference outlives later insertions.
const GlMesh& GlMeshCache::Get(const Mesh& mesh) {
  if (mesh.shape() != MeshShape::kModel) {
    auto it = shapes_.find(mesh.shape());
    if (it == shapes_.end())
      it = shapes_.emplace(mesh.shape(), Upload(BuildShape(mesh.shape()))).first;
    return it->second;
  }
  auto it = models_.find(mesh.model());
  // Loading finishes before the entry is inserted, so a model that throws leaves nothing behind
  // and is tried again next time.
  if (it == models_.end())
    it = models_.emplace(mesh.model(), Upload(LoadModel(content_dir_ / mesh.model()))).first;
  return it->second;
}

GlMesh GlMeshCache::Upload(const MeshData& data) const {
  GlMesh out;
  out.triangles = data.triangleCount();
  for (const MeshPart& part : data.parts) {
    GlMeshPart p;
    glGenVertexArrays(1, &p.vao);
    glBindVertexArray(p.vao);
    glGenBuffers(1, &p.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, p.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(part.vertices.size() * sizeof(Vertex)),
                 part.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glGenBuffers(1, &p.ebo);
    // The element buffer binding is stored in the vertex array, so it must stay bound until that
    // array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(part.indices.size() * sizeof(std::uint32_t)),
                 part.indices.data(), GL_STATIC_DRAW);
    p.indexCount = static_cast<GLsizei>(part.indices.size());
    // PointInstances records whichever array buffer is bound, so the instance buffer has to
    // replace the vertex buffer first.
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    // Six attributes of four floats make up the 24 of kInstanceFloats; divisor 1 advances them
    // once per instance.
    for (GLuint a = 3; a <= 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    PointInstances(p, 0);
    out.parts.push_back(p);
  }
  glBindVertexArray(0);
  return out;
}

// The caller must have the instance buffer bound to GL_ARRAY_BUFFER. The part's vertex array stays
// bound afterwards. With a stride of 96 bytes, instance 10 starts at offset 960, and its attribute
// 5 at 992.
void GlMeshCache::PointInstances(const GlMeshPart& part, std::size_t offset) {
  glBindVertexArray(part.vao);
  const GLsizei stride = kInstanceFloats * sizeof(float);
  for (GLuint a = 3; a <= 8; ++a)
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + (a - 3) * 4 * sizeof(float)));
}

}  // namespace sl
