#pragma once
// A static triangle mesh in the object's local space (scaled with it):
// `vertices` and `triangles`, three indices into `vertices` per triangle.
// Casts hit both faces of a triangle. A mesh is a surface: nothing is inside
// it, so a trigger mesh sees only what touches its triangles, and it takes no
// part in a moving (non-kinematic) rigid body's simulation.
//
// The setters throw ValueError for a triangle list whose length is not a
// multiple of 3, a negative index, or (once both lists are non-empty) an
// index past the vertices; scene files report it with its place.

#include <vector>

#include "platform/physics/collider.h"

namespace sl {

class MeshCollider : public Collider {
  SL_COMPONENT(MeshCollider, Collider)

  ShapeKind kind() const override { return ShapeKind::kMesh; }
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);
  void SetVertices(std::vector<glm::vec3> vertices);
  void SetTriangles(std::vector<int> triangles);

 protected:
  void DescribeScaled(WorldShape& shape, glm::vec3 scale) const override;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace sl
