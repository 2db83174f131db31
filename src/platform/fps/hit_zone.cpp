/*
 * Passes hits on a body part to the damage handler that answers for it, and checks which
 * components take a one-argument message.
 */
#include "platform/fps/hit_zone.h"

#include "platform/core/entity.h"
#include "platform/fps/damage_mode.h"

namespace sl {

SL_DEFINE_COMPONENT(HitZone, Behaviour) {}

void HitZone::TakeHit(const DamageInfo& info) {
  if (DamageHandler* handler = DamageHandlerOf(entity())) handler->Damage(info);
}

HitZone* HitZone::On(const Entity& hit) {
  HitZone* zone = hit.GetComponent<HitZone>();
  return zone && zone->isActiveAndEnabled() ? zone : nullptr;
}

bool AnswersMessage(const Component& component, std::string_view name) {
  // A matching name is not enough: an operation with no parameter or two does not count.
  const OperationInfo* op = component.GetClass().FindOperation(name);
  return op && op->params.size() == 1;
}

}  // namespace sl
