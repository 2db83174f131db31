#pragma once
// A waypoint: walking through it moves the HUD arrow on to the next one.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class TargetPassDetector : public sl::Behaviour {
  SL_COMPONENT(TargetPassDetector, sl::Behaviour)
  bool isNext = false;  // set once passed

  void OnTriggerEnter(sl::Collider& other) override;
};

}  // namespace game
