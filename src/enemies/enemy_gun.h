#pragma once
// The gun of the game's tactical agents: a shot with a bullet sound set is
// heard as one of the level's gunfire sounds, from the level manager, rather
// than the clip itself.

#include "platform/core/class_builder.h"
#include "platform/tactical/agent_gun.h"

namespace game {

class EnemyGun : public sl::AgentGun {
  SL_COMPONENT(EnemyGun, sl::AgentGun)

 protected:
  void OnGunshot() override;
};

}  // namespace game
