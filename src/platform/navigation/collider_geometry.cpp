/*
 * Walks the physics world's static colliders, keeps those on the wanted layers and copies their
 * triangles into one geometry, reusing a single corner buffer that is cleared for each collider.
 */
#include "platform/navigation/collider_geometry.h"

#include <vector>

#include <glm/geometric.hpp>

#include "platform/physics/collider.h"

namespace sl {

NavMeshGeometry ColliderGeometry::Collect(Engine& engine, LayerMask layers) {
  NavMeshGeometry geometry;
  PhysicsWorld* world = engine.FindModule<PhysicsWorld>();
  if (!world) return geometry;
  std::vector<glm::vec3> corners;
  world->ForEachStaticCollider([&](Collider& collider) {
    if (!(layers & LayerBit(collider.layer()))) return;
    corners.clear();
    AppendTriangles(collider.worldShape(), corners);
    const bool surface = collider.kind() == ShapeKind::kMesh;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
      const glm::vec3 &a = corners[i], &b = corners[i + 1], &c = corners[i + 2];
      // A negative y means the normal points down, so swapping b and c turns it up.
      if (surface && glm::cross(b - a, c - a).y < 0)
        geometry.AddTriangle(a, c, b);
      else
        geometry.AddTriangle(a, b, c);
    }
  });
  return geometry;
}

}  // namespace sl
