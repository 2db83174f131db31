#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

// Hides its own object (the headshot logo) on request.
class HeadShotDisabler : public sl::Behaviour {
  SL_COMPONENT(HeadShotDisabler, sl::Behaviour)
  // Named as bound in the scenes: the operation carries the class's name.
  void Hide();
};

}  // namespace game
