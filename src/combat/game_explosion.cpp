/*
 * Passes an explosion's sound on to the level manager; without one, this hook does nothing.
 */
#include "combat/game_explosion.h"

#include "mission/level_manager_script.h"

namespace game {

SL_DEFINE_COMPONENT(GameExplosion, sl::Explosion) {}

void GameExplosion::OnSoundNotPlayedOnCreate() {
  if (LevelManagerScript* level = LevelManagerScript::instance.get())
    level->PlayExplosionSoundEffect();
}

}  // namespace game
