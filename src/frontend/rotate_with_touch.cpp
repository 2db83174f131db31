/*
 * Turns the drag's horizontal axis reading into a rotation per event, with no state kept between
 * events.
 */
#include "frontend/rotate_with_touch.h"

#include <glm/vec3.hpp>

#include "platform/core/transform.h"
#include "platform/input/input_system.h"

namespace game {

SL_DEFINE_COMPONENT(rotateWithTouch, sl::Behaviour) {
  b.Field("rotSpeed", &rotateWithTouch::rotSpeed);
}

void rotateWithTouch::OnDrag(const sl::PointerEvent& /*event*/) {
  const float mouse_x = sl::InputSystem::Get().Axis(sl::InputSystem::kPointerX);
  // A reading of 0.5 at speed 60 turns by -30 degrees.
  transform().Rotate(glm::vec3(0, -(mouse_x * rotSpeed), 0), true);
}

}  // namespace game
