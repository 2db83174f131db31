#pragma once
// The physics side of one collider, kept by PhysicsWorld.

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/bullet_shapes.h"

namespace sl {

class RigidBody;

struct ColliderProxy {
  // Its world transform is the object's position and rotation with the
  // shape's offset folded in; the user pointer is the Collider.
  btCollisionObject object;
  BulletShape shape;
  glm::mat4 placed{0.0f};  // the object's localToWorld when last placed
  std::uint64_t seen = 0;  // Transform::writeCount() when last placed
  glm::vec3 scale{0.0f};   // the lossy scale the shape was built for
  RigidBody* body = nullptr;
  std::uint64_t id = 0;  // creation order
  int group = 0;         // collision filter group in Bullet's world; 0 while out of it
};

}  // namespace sl
