#include "enemies/enemy_ai.h"

#include "mission/level_placement_manager.h"
#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(EnemyAI, sl::AgentAI) {}

void EnemyAI::OnKilled() {
  // A level without a placement manager counts nothing.
  if (sl::Entity* holder = sl::Engine::Get().FindWithTag("LevelPlacementManager"))
    if (auto* placement = holder->GetComponent<LevelPlacementManager>())
      placement->remainingEnemy -= 1;
}

}  // namespace game
