#pragma once
// The first-person framework's body for tracers and other light projectiles:
// it flies in a straight line at its velocity, moved once per physics step.
// It has no mass, no gravity and no collisions; a projectile that must hit
// things needs a physics body.

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class ProjectileBody : public Behaviour {
  SL_COMPONENT(ProjectileBody, Behaviour)
  glm::vec3 velocity{0.0f};  // world units per second of game time

  void FixedUpdate() override;
};

}  // namespace sl
