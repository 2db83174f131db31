#pragma once
// The simulated side of one moving rigid body, kept by PhysicsWorld: a Bullet
// rigid body whose compound shape holds the solid colliders on the body's own
// object. Absent (null body) while the body is kinematic.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_shapes.h"

namespace sl {

struct BodyProxy {
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<BulletShape> parts;
  glm::mat4 placed{0.0f};  // the object's localToWorld after the last write-back or teleport
  std::uint64_t seen = 0;  // Transform::writeCount() then
};

}  // namespace sl
