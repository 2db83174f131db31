/*
 * Uploads meshes to OpenGL at their first use and keeps them until the cache is destroyed,
 * built-in shapes by shape and model files by path. Get finds or builds an entry; the two Upload
 * overloads make a vertex array for each part, set up its vertex attributes, and hand over to
 * FinishPart for the indices and the per-instance attributes. Those read from one instance buffer
 * shared by all parts, and PointInstances moves a part's view of it to another batch.
 */
#include "platform/desktop/gl_mesh_cache.h"

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>

#include "platform/desktop/desktop_error.h"

namespace sl {

namespace {

// A sphere around the points: their box's centre, and the farthest point from it.
template <class Points>
void Bound(const Points& points, GlMesh& out) {
  // `points` is a function that passes each position to the callback it is given. It runs twice,
  // since the radius can be measured only once the box's centre is known. Without points, centre
  // and radius keep their initial values.
  glm::vec3 lo(1e30f), hi(-1e30f);
  bool any = false;
  points([&](glm::vec3 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    any = true;
  });
  if (!any) return;
  out.centre = (lo + hi) * 0.5f;
  float r = 0;
  points([&](glm::vec3 p) { r = std::max(r, glm::length(p - out.centre)); });
  out.radius = r;
}

}  // namespace

// The instance buffer belongs to the caller: it is bound into each uploaded part, and the
// destructor leaves it alone.
GlMeshCache::GlMeshCache(std::filesystem::path content_dir, GLuint instance_buffer)
    : content_dir_(std::move(content_dir)), instance_buffer_(instance_buffer) {}

// Needs the OpenGL context to be current still.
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

// A first use uploads and leaves no vertex array bound, so bind the part's array after this call
// and not before.
const GlMesh& GlMeshCache::Get(const Mesh& mesh) {
  if (mesh.shape() != MeshShape::kModel) {
    auto it = shapes_.find(mesh.shape());
    if (it == shapes_.end())
      it = shapes_.emplace(mesh.shape(), Upload(BuildShape(mesh.shape()))).first;
    return it->second;
  }
  auto it = models_.find(mesh.modelPath());
  if (it == models_.end()) {
    std::shared_ptr<const ModelData> model;
    try {
      model = mesh.LoadModel(content_dir_);
    } catch (const ModelFileError& e) {
      // Nothing has been stored at this point, so a later Get for the same path tries the file
      // again.
      throw DesktopError(e.what());
    }
    it = models_.emplace(mesh.modelPath(), Upload(std::move(model))).first;
  }
  return it->second;
}

// The part's vertex array must be bound, since it records both the index buffer and the attributes
// set here.
void GlMeshCache::FinishPart(GlMeshPart& p, const std::vector<std::uint32_t>& indices) const {
  glGenBuffers(1, &p.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  p.indexCount = static_cast<GLsizei>(indices.size());
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  for (GLuint a = 3; a <= 8; ++a) {
    glEnableVertexAttribArray(a);
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
    glVertexAttribDivisor(a, 1);
  }
  // PointInstances takes its buffer from GL_ARRAY_BUFFER, which is why the instance buffer is
  // bound above.
  PointInstances(p, 0);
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
    // This binds another GL_ARRAY_BUFFER, so the vertex attributes above must be set first.
    FinishPart(p, part.indices);
    out.parts.push_back(p);
  }
  // Unbound so that a later index buffer binding does not end up in the last part's array.
  glBindVertexArray(0);
  Bound(
      [&data](auto&& f) {
        for (const MeshPart& part : data.parts)
          for (const Vertex& v : part.vertices) f(v.position);
      },
      out);
  return out;
}

GlMesh GlMeshCache::Upload(std::shared_ptr<const ModelData> model) const {
  GlMesh out;
  out.triangles = model->triangleCount();
  for (const ModelPart& part : model->parts) {
    GlMeshPart p;
    // Both are needed: a part marked as skinned in a model without a skin is drawn as a rigid one,
    // with attributes 9 and 10 left off.
    p.skinned = part.skinned && model->skin.has_value();
    p.material = part.material;
    glGenVertexArrays(1, &p.vao);
    glBindVertexArray(p.vao);
    glGenBuffers(1, &p.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, p.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(part.vertices.size() * sizeof(ModelVertex)),
                 part.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(ModelVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ModelVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ModelVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ModelVertex, uv)));
    if (p.skinned) {
      // Joint indices as floats: exact for 0 to 63, and GLSL 3.30 indexes the
      // uniform array with them as ints.
      glEnableVertexAttribArray(9);
      glVertexAttribPointer(9, 4, GL_UNSIGNED_SHORT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(ModelVertex, joints)));
      glEnableVertexAttribArray(10);
      glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(ModelVertex, weights)));
    }
    FinishPart(p, part.indices);
    out.parts.push_back(p);
  }
  glBindVertexArray(0);
  // The sphere is taken from the stored vertex positions, before joints move them.
  Bound(
      [&model](auto&& f) {
        for (const ModelPart& part : model->parts)
          for (const ModelVertex& v : part.vertices) f(v.position);
      },
      out);
  // Moved last, because the loops above still read through `model`. The mesh then shares ownership
  // of the model data.
  out.model = std::move(model);
  return out;
}

// `offset` is in bytes from the buffer's start. Attributes 3 to 8 take four floats each, 24 in
// all, so attribute 5 starts 32 bytes into an instance. The instance buffer must be bound to
// GL_ARRAY_BUFFER when this is called, and the part's vertex array stays bound afterwards.
void GlMeshCache::PointInstances(const GlMeshPart& part, std::size_t offset) {
  glBindVertexArray(part.vao);
  const GLsizei stride = kInstanceFloats * sizeof(float);
  for (GLuint a = 3; a <= 8; ++a)
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + (a - 3) * 4 * sizeof(float)));
}

}  // namespace sl
