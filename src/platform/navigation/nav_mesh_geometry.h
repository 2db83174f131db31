#pragma once
// The world-space triangles a navigation mesh is built from: the static solid
// surfaces of a scene. A triangle (a, b, c) faces the way (b - a) x (c - a)
// points; only faces whose normal points up, no steeper than the settings'
// slope, are walked on, and every triangle blocks.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace sl {

struct NavMeshGeometry {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle, into `vertices`

  std::size_t triangleCount() const { return indices.size() / 3; }
  bool empty() const { return indices.empty(); }

  void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
  // A box of half extents `half` centred on `center`, turned by `rotation`,
  // its faces pointing outwards.
  void AddBox(glm::vec3 center, glm::vec3 half, glm::quat rotation = glm::quat(1, 0, 0, 0));
  // Triangles given in another space, placed into the world by `to_world`.
  void AddMesh(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices,
               const glm::mat4& to_world);
  void Append(const NavMeshGeometry& other);
};

}  // namespace sl
