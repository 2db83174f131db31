/*
 * Passes each gunshot on to the level manager's shared instance; without one, nothing is triggered
 * here.
 */
#include "enemies/enemy_gun.h"

#include "mission/level_manager_script.h"

namespace game {

SL_DEFINE_COMPONENT(EnemyGun, sl::AgentGun) {}

void EnemyGun::OnGunshot() {
  if (LevelManagerScript* level = LevelManagerScript::instance.get()) level->TriggerFireSound();
}

}  // namespace game
