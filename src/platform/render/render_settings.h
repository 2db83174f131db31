#pragma once
// The scene's light that comes from everywhere (ambient) and its fog. The
// desktop renderer takes the first enabled one it finds; without any there
// is a dim ambient light and no fog.
//
// Fog is linear in the distance from the camera: none nearer than fogStart,
// all fog colour from fogEnd on.

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class RenderSettings : public Behaviour {
  SL_COMPONENT(RenderSettings, Behaviour)
  glm::vec3 ambientColor{0.35f, 0.37f, 0.42f};
  bool fog = false;
  glm::vec3 fogColor{0.62f, 0.68f, 0.75f};
  // Metres; fogStart stays below fogEnd (not checked).
  float fogStart = 20;
  float fogEnd = 120;
};

}  // namespace sl
