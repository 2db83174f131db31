#include "mission/head_shot_disabler.h"

#include "platform/core/entity.h"

namespace game {

SL_DEFINE_COMPONENT(HeadShotDisabler, sl::Behaviour) {
  // C++ cannot name a member after its class, so the bound name is given here.
  b.Operation("HeadShotDisabler", &HeadShotDisabler::Hide);
}

void HeadShotDisabler::Hide() {
  entity().SetActive(false);
}

}  // namespace game
