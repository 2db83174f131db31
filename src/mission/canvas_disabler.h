#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

// Hides a canvas on request (a button or an animation moment).
class CanvasDisabler : public sl::Behaviour {
  SL_COMPONENT(CanvasDisabler, sl::Behaviour)
  sl::Ref<sl::Entity> canvas;
  void DisableCanvs();
};

}  // namespace game
