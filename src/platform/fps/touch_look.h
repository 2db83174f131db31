#pragma once
// Touch look: dragging on its object (a HUD area) turns the first-person
// camera. Degrees per pixel of drag are the rotation sensitivity; pitch is
// held between the limits so the view never flips over.

#include <glm/vec2.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/first_person_camera.h"

namespace sl {

class TouchLook : public Behaviour {
  SL_COMPONENT(TouchLook, Behaviour)
  // Degrees per pixel: x for horizontal drags (yaw), y for vertical ones (pitch).
  glm::vec2 rotationSensitivity{0.3f, 0.2f};
  // Degrees, down positive; minPitch stays at most maxPitch (not checked).
  float minPitch = -80;
  float maxPitch = 80;
  Ref<FirstPersonCamera> camera;

  // Dragging up looks up.
  void OnDrag(const PointerEvent& event) override;
};

}  // namespace sl
