/*
 * Holds a mesh as a vertex list and an index list and hands it to the base class as scaled
 * corners, three per triangle. Setters check the lists before storing them and then call
 * ShapeChanged, so a throw leaves the old mesh in place. The two lists may arrive separately, so
 * they can disagree for a while, and DescribeScaled copes with that.
 */
#include "platform/physics/mesh_collider.h"

#include <string>

#include "platform/core/class_info.h"

namespace sl {
namespace {

void Check(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles) {
  if (triangles.size() % 3 != 0)
    throw ValueError("triangles has " + std::to_string(triangles.size()) +
                     " indices, not a multiple of 3");
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    const int index = triangles[i];
    // With 4 vertices the indices 0 to 3 pass and 4 throws; with no vertices yet, any index from 0
    // up passes, so triangles may be set first.
    if (index < 0 || (!vertices.empty() && index >= static_cast<int>(vertices.size())))
      throw ValueError("triangles[" + std::to_string(i) + "] is " + std::to_string(index) +
                       ", not a vertex index (there are " + std::to_string(vertices.size()) +
                       " vertices)");
  }
}

}  // namespace

SL_DEFINE_COMPONENT(MeshCollider, Collider) {
  b.Property("vertices", &MeshCollider::vertices, &MeshCollider::SetVertices)
      .Within(-kMaxColliderReach, kMaxColliderReach);
  b.Property("triangles", &MeshCollider::triangles, &MeshCollider::SetTriangles);
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles) {
  Check(vertices, triangles);
  // Check lets this through for the single setters; here both lists come together, so no vertices
  // are still to follow.
  if (vertices.empty() && !triangles.empty())
    throw ValueError("triangles name " + std::to_string(triangles.size()) +
                     " indices but there are no vertices");
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ShapeChanged();
}

void MeshCollider::SetVertices(std::vector<glm::vec3> vertices) {
  Check(vertices, triangles_);
  vertices_ = std::move(vertices);
  ShapeChanged();
}

void MeshCollider::SetTriangles(std::vector<int> triangles) {
  Check(vertices_, triangles);
  triangles_ = std::move(triangles);
  ShapeChanged();
}

void MeshCollider::DescribeScaled(WorldShape& shape, glm::vec3 scale) const {
  shape.triangles.reserve(triangles_.size());
  const int n = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    // Left out, not refused: the lists are set one at a time.
    if (triangles_[i] >= n || triangles_[i + 1] >= n || triangles_[i + 2] >= n) continue;
    for (int k = 0; k < 3; ++k) shape.triangles.push_back(vertices_[triangles_[i + k]] * scale);
  }
}

}  // namespace sl
