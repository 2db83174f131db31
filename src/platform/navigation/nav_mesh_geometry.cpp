#include "platform/navigation/nav_mesh_geometry.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace sl {

void NavMeshGeometry::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavMeshGeometry::AddBox(glm::vec3 center, glm::vec3 half, glm::quat rotation) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                           (i & 4) ? half.z : -half.z);
    vertices.push_back(center + rotation * corner);
  }
  // Corner bits: 1 = +x, 2 = +y, 4 = +z; each face wound so its normal points out.
  static constexpr std::uint32_t kFaces[6][4] = {
      {0, 4, 6, 2},  // -x
      {1, 3, 7, 5},  // +x
      {0, 1, 5, 4},  // -y
      {2, 6, 7, 3},  // +y
      {0, 2, 3, 1},  // -z
      {4, 5, 7, 6},  // +z
  };
  for (const auto& f : kFaces)
    indices.insert(indices.end(),
                   {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
}

void NavMeshGeometry::AddMesh(const std::vector<glm::vec3>& mesh_vertices,
                              const std::vector<std::uint32_t>& mesh_indices,
                              const glm::mat4& to_world) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (const glm::vec3& v : mesh_vertices)
    vertices.push_back(glm::vec3(to_world * glm::vec4(v, 1)));
  // A mirroring placement (an odd number of negative scales) turns faces
  // inside out; swapping two corners turns them back.
  const bool mirrored = glm::determinant(glm::mat3(to_world)) < 0;
  for (std::size_t t = 0; t + 2 < mesh_indices.size(); t += 3) {
    const std::uint32_t a = mesh_indices[t], b = mesh_indices[t + 1], c = mesh_indices[t + 2];
    indices.insert(indices.end(), {base + a, base + (mirrored ? c : b), base + (mirrored ? b : c)});
  }
}

void NavMeshGeometry::Append(const NavMeshGeometry& other) {
  AddMesh(other.vertices, other.indices, glm::mat4(1));
}

}  // namespace sl
