#pragma once
// The GPU copies of meshes: each procedural shape once, each model file once
// (read when first drawn, relative to the content folder). Every part's
// vertex array also reads per-instance data from the renderer's instance
// buffer, at an offset the renderer points it to before each draw.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/desktop/mesh_data.h"

namespace sl {

struct GlMeshPart {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ebo = 0;
  GLsizei indexCount = 0;
};

struct GlMesh {
  std::vector<GlMeshPart> parts;
  std::size_t triangles = 0;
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

  std::filesystem::path content_dir_;
  GLuint instance_buffer_;
  std::map<MeshShape, GlMesh> shapes_;
  std::map<std::string, GlMesh> models_;
};

}  // namespace sl
