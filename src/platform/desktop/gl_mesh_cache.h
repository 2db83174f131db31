#pragma once
// The GPU copies of meshes: each procedural shape once, each model once
// (read when first drawn through Mesh::LoadModel, so shared with every mesh
// and reader of the same file). Every part's vertex array also reads
// per-instance data from the renderer's instance buffer, at an offset the
// renderer points it to before each draw. A skinned part's vertices carry
// four joints and weights (attributes 9 and 10) for the skinned program.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec3.hpp>

#include "platform/desktop/mesh_data.h"
#include "platform/render/model_file.h"

namespace sl {

struct GlMeshPart {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ebo = 0;
  GLsizei indexCount = 0;
  bool skinned = false;
  int material = -1;  // the model's own material for the part; -1 for none
};

struct GlMesh {
  std::vector<GlMeshPart> parts;
  std::size_t triangles = 0;
  // A model's data (null for a shape): its own materials, its skin.
  std::shared_ptr<const ModelData> model;
  // A sphere around every vertex, in the mesh's own space (for a skinned
  // model, its rest pose).
  glm::vec3 centre{0};
  float radius = 0;
};

class GlMeshCache {
 public:
  // Floats per instance: a 4 × 4 matrix, a colour, four material floats.
  static constexpr int kInstanceFloats = 24;

  GlMeshCache(std::filesystem::path content_dir, GLuint instance_buffer);
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // Throws DesktopError when a model file cannot be read.
  const GlMesh& Get(const Mesh& mesh);
  // Points a part's instance attributes at `offset` bytes into the instance buffer.
  static void PointInstances(const GlMeshPart& part, std::size_t offset);

 private:
  GlMesh Upload(const MeshData& data) const;
  GlMesh Upload(std::shared_ptr<const ModelData> model) const;
  void FinishPart(GlMeshPart& part, const std::vector<std::uint32_t>& indices) const;

  std::filesystem::path content_dir_;
  GLuint instance_buffer_;
  std::map<MeshShape, GlMesh> shapes_;
  std::map<std::filesystem::path, GlMesh> models_;
};

}  // namespace sl
