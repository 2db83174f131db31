#pragma once
// Keeps a model turning slowly about its own downward axis, a fixed angle per
// frame (so the spin speed follows the frame rate), and turns it about the
// world's vertical axis while the pointer drags across it.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/input/pointer_event.h"

namespace game {

class SpinLogic : public sl::Behaviour {
  SL_COMPONENT(SpinLogic, sl::Behaviour)
  // Spin rate factor; drawn back towards 0.5 by 0.05 a frame.
  float f_difX = 0.5f;
  int i_direction = 1;  // 1 or -1
  float rotSpeed = 30;  // degrees per unit of "Mouse X"

  // Degrees per frame per unit of f_difX × i_direction.
  static constexpr float kSpinDegrees = 1.1f;
  static constexpr float kRelaxStep = 0.05f;

  void Update() override;
  void OnDrag(const sl::PointerEvent& event) override;
};

}  // namespace game
