#include "frontend/spin_logic.h"

#include <glm/vec3.hpp>

#include "platform/core/transform.h"
#include "platform/input/input_system.h"

namespace game {

SL_DEFINE_COMPONENT(SpinLogic, sl::Behaviour) {
  b.Field("f_difX", &SpinLogic::f_difX);
  b.Field("i_direction", &SpinLogic::i_direction);
  b.Field("rotSpeed", &SpinLogic::rotSpeed);
}

void SpinLogic::Update() {
  if (f_difX > 0.5f) f_difX -= kRelaxStep;
  if (f_difX < 0.5f) f_difX += kRelaxStep;
  // About the local downward axis: a negative turn about local up.
  const float degrees = f_difX * static_cast<float>(i_direction) * kSpinDegrees;
  transform().Rotate(glm::vec3(0, -degrees, 0));
}

void SpinLogic::OnDrag(const sl::PointerEvent& /*event*/) {
  // Drags reach disabled behaviours too; a disabled spin ignores them.
  if (!enabled()) return;
  const float mouse_x = sl::InputSystem::Get().Axis(sl::InputSystem::kPointerX);
  transform().Rotate(glm::vec3(0, -(mouse_x * rotSpeed), 0), true);
}

}  // namespace game
