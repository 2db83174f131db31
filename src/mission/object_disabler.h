#pragma once
// Hides or removes its object a fixed time after each enabling (pooled
// effects are enabled again and re-arm it).

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class ObjectDisabler : public sl::Behaviour {
  SL_COMPONENT(ObjectDisabler, sl::Behaviour)
  static constexpr sl::OpName kObjectDisablerMethod{"ObjectDisablerMethod"};
  float disableTime = 2;  // seconds after enabling
  bool isDiable = false;  // true: hide the object; false: remove it

  void OnEnable() override;
  void ObjectDisablerMethod();
};

}  // namespace game
