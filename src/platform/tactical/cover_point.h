#pragma once
// A place to hide behind: the object's position on the ground, its forward
// axis pointing at the side the cover shelters from (the wall or crate in
// front). An agent counts it as cover from a threat only when a line from the
// threat to the point at crouch height is blocked; the facing only ranks
// candidates. One agent holds a point at a time.

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class AgentAI;

class CoverPoint : public Behaviour {
  SL_COMPONENT(CoverPoint, Behaviour)
  float crouchHeight = 1.0f;  // m above the point that the cover must hide [Limits: > 0]

  void OnEnable() override;
  void OnDisable() override;

  glm::vec3 position() const;
  glm::vec3 facing() const;  // unit, horizontal
  glm::vec3 crouchPoint() const;

  // The agent holding it; null when free (or its holder is gone).
  AgentAI* holder() const { return holder_.get(); }
  bool FreeFor(const AgentAI& agent) const;
  // False when another agent holds it.
  bool Claim(AgentAI& agent);
  void Release(const AgentAI& agent);

 private:
  Ref<AgentAI> holder_;
};

}  // namespace sl
