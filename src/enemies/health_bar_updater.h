#pragma once
// A bar that mirrors a 3D text label holding a number from 0 to 100.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/text_3d.h"

namespace game {

class HealthBarUpdater : public sl::Behaviour {
  SL_COMPONENT(HealthBarUpdater, sl::Behaviour)
  sl::Ref<sl::Text3D> HeathBarText;

  void Update() override;
};

}  // namespace game
