#pragma once

#include <glm/vec3.hpp>

namespace sl {

class Collider;
class RigidBody;
class Entity;

// One hit of a ray, line or sphere cast.
struct RaycastHit {
  Collider* collider = nullptr;
  // The rigid body the collider belongs to (its own object's or a parent's), or null.
  RigidBody* rigidBody = nullptr;
  // World point on the collider's surface. A sphere cast's hit at distance 0
  // (overlapping its start) reports the cast's origin.
  glm::vec3 point{0.0f};
  // Unit surface normal at the point, facing the caster; for a hit at
  // distance 0, the reverse of the cast direction.
  glm::vec3 normal{0.0f};
  // Metres from the origin along the cast (for a sphere cast: how far the
  // sphere's centre travelled before it touched).
  float distance = 0;

  Entity& entity() const;
};

}  // namespace sl
