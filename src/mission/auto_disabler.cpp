/*
 * Starts a timed sequence on enabling, which waits the configured seconds and then deactivates the
 * whole object.
 */
#include "mission/auto_disabler.h"

#include "platform/core/entity.h"

namespace game {

SL_DEFINE_COMPONENT(AutoDisabler, sl::Behaviour) {
  b.Field("time", &AutoDisabler::time);
}

void AutoDisabler::OnEnable() {
  StartSequence(HideLater());
}

sl::Sequence AutoDisabler::HideLater() {
  co_await sl::WaitSeconds(time);
  entity().SetActive(false);
}

}  // namespace game
