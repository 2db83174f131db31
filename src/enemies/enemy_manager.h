#pragma once
// A list of enemies to pick one from at random.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class EnemyManager : public sl::Behaviour {
  SL_COMPONENT(EnemyManager, sl::Behaviour)
  std::vector<sl::Ref<sl::Entity>> Enemies;

  // Each entry equally likely; null for an empty list.
  sl::Entity* GetEnemy();
};

}  // namespace game
