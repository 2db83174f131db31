#pragma once
// Turns a model about the world's vertical axis, through its own position,
// while the pointer drags across it. Follows drags even when disabled.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/input/pointer_event.h"

namespace game {

class rotateWithTouch : public sl::Behaviour {
  SL_COMPONENT(rotateWithTouch, sl::Behaviour)
  float rotSpeed = 60;  // degrees per unit of "Mouse X"

  void OnDrag(const sl::PointerEvent& event) override;
};

}  // namespace game
