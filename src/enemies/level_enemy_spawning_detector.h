#pragma once
// A trigger zone that wakes a group of enemies the first time the player
// walks in, then removes itself.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/physics/collider.h"

namespace game {

class LevelEnemySpawningDetector : public sl::Behaviour {
  SL_COMPONENT(LevelEnemySpawningDetector, sl::Behaviour)
  sl::Ref<sl::Entity> enemies;  // the group to wake

  void OnTriggerEnter(sl::Collider& other) override;
};

}  // namespace game
