#pragma once
// The scene's sun: light of one colour along its object's forward axis. The
// desktop renderer lights with the first enabled one it finds (a scene has
// one); without any it lights from above and behind the view.

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class DirectionalLight : public Behaviour {
  SL_COMPONENT(DirectionalLight, Behaviour)
  // Red, green, blue, each 0..1.
  glm::vec3 color{1, 0.96f, 0.9f};
  // Times the colour; 0 leaves only the ambient light.
  float intensity = 1;
};

}  // namespace sl
