#pragma once
// A piece of user interface that stands in the world: its object's pictures,
// texts and controls, and those of every object under it, are drawn over the
// object's world position, `size` metres wide and high as seen from the
// camera, facing the screen, before the screen's own interface (an enemy's
// health bar under the HUD). Objects under it fill its rectangle. Nothing of
// it is drawn while its position is behind the camera, or without a camera.

#include <glm/vec2.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class WorldCanvas : public Behaviour {
  SL_COMPONENT(WorldCanvas, Behaviour)
  glm::vec2 size{0.8f, 0.1f};  // metres: width, height
};

}  // namespace sl
