#pragma once
// Hides its object a fixed time after each enabling; hiding it early ends the
// wait, and the next enabling starts a new one.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class AutoDisabler : public sl::Behaviour {
  SL_COMPONENT(AutoDisabler, sl::Behaviour)
  float time = 2;

  void OnEnable() override;
  sl::Sequence HideLater();
};

}  // namespace game
