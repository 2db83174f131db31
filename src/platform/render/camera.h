#pragma once
// A view into the scene. Headless it is data: the field of view and the
// enabled flag; the desktop build draws through the enabled cameras.

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class Camera : public Behaviour {
  SL_COMPONENT(Camera, Behaviour)
  // The tag that marks the scene's main camera.
  static constexpr std::string_view kMainTag = "MainCamera";

  // The first enabled camera on an object tagged "MainCamera" and active in
  // the hierarchy; null when there is none.
  static Camera* Main();

  // Vertical, in degrees; its limits keep the view drawable.
  float fieldOfView = 60;
  // Metres from the camera; near also stays below far (not checked).
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
};

}  // namespace sl
