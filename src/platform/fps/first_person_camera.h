#pragma once
// The player's first-person view. It sits on a child of the player object;
// pitch turns the view, yaw the view about the vertical axis.

#include <glm/vec2.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class FirstPersonCamera : public Behaviour {
  SL_COMPONENT(FirstPersonCamera, Behaviour)
  // Degrees: x pitch (down positive), y yaw.
  void SetEulerAngles(glm::vec2 pitch_yaw);
  glm::vec2 eulerAngles() const { return angles_; }

 private:
  glm::vec2 angles_{0, 0};
};

}  // namespace sl
