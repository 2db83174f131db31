/*
 * Every enabling schedules one delayed call, and that call hides or destroys the entity depending
 * on isDiable.
 */
#include "mission/object_disabler.h"

#include "platform/core/entity.h"
#include "platform/fps/object_pool.h"

namespace game {

SL_DEFINE_COMPONENT(ObjectDisabler, sl::Behaviour) {
  b.Field("disableTime", &ObjectDisabler::disableTime);
  b.Field("isDiable", &ObjectDisabler::isDiable);
  // Registered under the same constant OnEnable schedules with, so the two names cannot drift
  // apart.
  b.Operation(ObjectDisabler::kObjectDisablerMethod, &ObjectDisabler::ObjectDisablerMethod);
}

void ObjectDisabler::OnEnable() {
  ScheduleCall(kObjectDisablerMethod, disableTime);
}

void ObjectDisabler::ObjectDisablerMethod() {
  if (isDiable)
    entity().SetActive(false);
  else
    sl::FrameworkUtility::Destroy(entity());  // back to the pool when it came from one
}

}  // namespace game
