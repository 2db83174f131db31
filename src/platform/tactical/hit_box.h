#pragma once
// A part of an agent's body that bullets can hit (its collider is on the same
// object, under the agent): damage it takes goes on to the agent's health,
// times the part's multiplier (a head counts more than a leg).

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/damage_handler.h"
#include "platform/fps/messages.h"

namespace sl {

class AgentHealth;

class HitBox : public Behaviour {
  SL_COMPONENT(HitBox, Behaviour)
  static constexpr OpName kDamage = messages::kDamage;

  float damageMultiplier = 1;  // [Limits: >= 0]
  Ref<AgentHealth> health;     // the agent's; found among the parents when unset

  void Awake() override;
  // The "Damage" message with one real.
  void Damage(float amount);
  void Hit(const DamageInfo& info);
};

}  // namespace sl
