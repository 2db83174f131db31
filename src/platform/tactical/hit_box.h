#pragma once
// A part of an agent's body that bullets can hit (its collider is on the same
// object, under the agent): damage it takes goes on to the agent's health,
// times the part's multiplier (a head counts more than a leg). It takes the
// "Damage" message and, as the framework's hit zone, the damage-handler
// delivery of the framework's bullets alike.

#include "platform/core/class_builder.h"
#include "platform/fps/damage_handler.h"
#include "platform/fps/hit_zone.h"
#include "platform/fps/messages.h"

namespace sl {

class AgentHealth;

class HitBox : public HitZone {
  SL_COMPONENT(HitBox, HitZone)
  static constexpr OpName kDamage = messages::kDamage;

  float damageMultiplier = 1;  // [Limits: >= 0]
  Ref<AgentHealth> health;     // the agent's; found among the parents when unset

  void Awake() override;
  // The "Damage" message with one real.
  void Damage(float amount);
  // A framework bullet's damage-handler delivery, weighed the same way.
  void TakeHit(const DamageInfo& info) override;
};

}  // namespace sl
