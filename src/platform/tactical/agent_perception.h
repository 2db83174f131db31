#pragma once
// What an agent notices. Sight: a target inside the view cone (about the
// object's forward axis) and sight range, with a line from the eyes to the
// target's aim point that meets the target first or nothing at all; walls,
// crates and other agents block it. Hearing: gunshots and explosions on the
// noise board within the noise's own reach and the agent's hearing range, in
// any direction, each heard once.
//
// It has no per-frame hook: the agent's AI asks it, once a frame.

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/physics/physics_world.h"

namespace sl {

class AgentPerception : public Behaviour {
  SL_COMPONENT(AgentPerception, Behaviour)
  float sightRange = 40;      // m [Limits: >= 0]
  float fieldOfView = 120;    // degrees, the whole cone [Limits: 0 to 360]
  Ref<Entity> eyes;           // where it looks from; eyeHeight above the object when unset
  float eyeHeight = 1.6f;     // m [Limits: >= 0]
  float targetHeight = 1.4f;  // m above a target's position that it looks at [Limits: >= 0]
  LayerMask sightLayers = kAllLayers;  // what blocks (or is) a sight line
  float hearingRange = 50;             // m [Limits: >= 0]

  void Start() override;

  glm::vec3 EyePosition() const;
  glm::vec3 AimPointOf(const Entity& target) const;
  bool InViewCone(glm::vec3 point) const;
  // The whole sight test; one line cast when the target is in the cone and range.
  bool CanSee(const Entity& target) const;
  // The interest point of the nearest noise heard since the last call, not
  // made by the agent itself (its own tree); none when nothing was heard.
  std::optional<glm::vec3> Listen();

 private:
  std::uint64_t heard_up_to_ = 0;
  bool listening_ = false;
};

}  // namespace sl
