#pragma once
// On an enemy bullet: the bullet never outlives half a second.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class EnemyBulletAIDestroyer : public sl::Behaviour {
  SL_COMPONENT(EnemyBulletAIDestroyer, sl::Behaviour)
  static constexpr double kLifetime = 0.5;  // s

  void Start() override;
};

}  // namespace game
