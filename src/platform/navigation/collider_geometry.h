#pragma once
// The navigation mesh's default geometry: the static solid colliders of the
// physics world (not triggers, without a rigid body, enabled on objects
// active in the hierarchy; the open scene's and the kept objects'), as world
// triangles. Built only when the physics kind is (sl_physics).

#include "platform/core/engine.h"
#include "platform/navigation/nav_mesh_geometry.h"
#include "platform/physics/physics_world.h"

namespace sl {

class ColliderGeometry {
 public:
  ColliderGeometry() = delete;

  // Nothing when the Engine has no physics world yet. Mesh colliders are
  // surfaces with no set facing, so each of their triangles is turned to face
  // up; boxes, spheres and capsules face outwards as they are.
  static NavMeshGeometry Collect(Engine& engine, LayerMask layers);
  static NavMeshGeometry Collect(Engine& engine) { return Collect(engine, kAllLayers); }
};

}  // namespace sl
