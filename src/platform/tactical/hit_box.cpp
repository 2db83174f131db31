/*
 * Scales damage by the part's multiplier and hands it to the agent's health: 10 at a multiplier of
 * 2 arrives as 20. With no health found, damage is dropped.
 */
#include "platform/tactical/hit_box.h"

#include "platform/core/entity.h"
#include "platform/tactical/agent_health.h"

namespace sl {

SL_DEFINE_COMPONENT(HitBox, Behaviour) {
  b.Field("damageMultiplier", &HitBox::damageMultiplier);
  b.Field("health", &HitBox::health);
  b.Operation(HitBox::kDamage, &HitBox::Damage);
}

void HitBox::Awake() {
  if (health) return;
  // The nearest ancestor with a health wins; this object itself is not searched.
  for (Entity* e = entity().parent(); e && !health; e = e->parent())
    health = e->GetComponent<AgentHealth>();
}

void HitBox::Damage(float amount) {
  if (health) health->Damage(amount * damageMultiplier);
}

void HitBox::Hit(const DamageInfo& info) {
  Damage(info.amount);
}

}  // namespace sl
