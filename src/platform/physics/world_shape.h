#pragma once
// A collider's shape as it stands in the world, with its object's position,
// rotation and scale applied: what navigation meshes and debug views read.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sl {

enum class ShapeKind { kBox, kSphere, kCapsule, kMesh };

struct WorldShape {
  ShapeKind kind = ShapeKind::kBox;
  // World centre of the box, sphere or capsule; the object's position for a mesh.
  glm::vec3 center{0.0f};
  // World rotation of the shape's own axes. A capsule runs along this
  // rotation's local y axis (its `direction` is folded in).
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 halfExtents{0.0f};  // box, along the rotation's axes, metres
  float radius = 0;             // sphere and capsule, metres
  float height = 0;             // capsule, end to end including both caps, metres
  // Mesh: world-space corners, three per triangle.
  std::vector<glm::vec3> triangles;
};

// Appends `shape` to `out` as world-space triangles, three corners a, b, c
// each: 12 for a box, a coarse tessellation (at most 2 cm inside the true
// surface for a 1 m radius) for spheres and capsules, the mesh's own
// triangles for a mesh. For the generated ones cross(b - a, c - a) points
// out of the shape.
void AppendTriangles(const WorldShape& shape, std::vector<glm::vec3>& out);

}  // namespace sl
