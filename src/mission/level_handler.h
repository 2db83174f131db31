#pragma once
// Puts the player at the level's start point and view, and switches the
// level's optional props.

#include <glm/vec2.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class LevelHandler : public sl::Behaviour {
  SL_COMPONENT(LevelHandler, sl::Behaviour)
  sl::Ref<sl::Entity> Player;  // its first child carries the first-person camera
  sl::Ref<sl::Entity> playerPos;
  glm::vec2 playerEulerAngle{0, 0};  // degrees: x pitch, y yaw
  sl::Ref<sl::Entity> keysUIHolder;
  bool isDoorOpen = false;
  sl::Ref<sl::Entity> door;
  bool isHeliShown = false;
  sl::Ref<sl::Entity> helicopter;
  bool PlayerAssignedPosition = false;
  int bombCounter = 0;

  void Start() override;
};

}  // namespace game
