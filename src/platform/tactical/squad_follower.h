#pragma once
// A squad member: outside a fight it keeps its place in its captain's
// formation; in one it carries out the captain's last order (flank or
// suppress) before fighting on its own. Its captain sets it up.

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/tactical/ai_types.h"

namespace sl {

class AgentAI;
class SquadCaptain;

class SquadFollower : public Behaviour {
  SL_COMPONENT(SquadFollower, Behaviour)
  // Its place behind the captain, in the captain's frame (x right, z forward),
  // m; given by the captain from the member's place in its list.
  glm::vec3 formationOffset{0.0f};

  void Awake() override;

  AgentAI* ai() const { return ai_.get(); }
  // The captain that leads it, while that captain is alive.
  SquadCaptain* captain() const;
  SquadOrder order() const { return order_; }
  glm::vec3 orderPoint() const { return order_point_; }
  void Give(SquadOrder order, glm::vec3 point);
  void Clear() { order_ = SquadOrder::kNone; }

 private:
  friend class SquadCaptain;
  Ref<AgentAI> ai_;
  Ref<SquadCaptain> captain_;
  SquadOrder order_ = SquadOrder::kNone;
  glm::vec3 order_point_{0.0f};
};

}  // namespace sl
