#pragma once
// The health of the game's tactical agents: the package's death with the
// game's rules in it, in this order: the package's kill step; the body's
// "open-door" marker hidden; with an EnemyController, its body's
// "close -door" marker hidden and its gun dropped; the level's death sound;
// the AI kill step (EnemyAI counts the death); health off.

#include "platform/core/class_builder.h"
#include "platform/tactical/agent_health.h"

namespace game {

class EnemyHealth : public sl::AgentHealth {
  SL_COMPONENT(EnemyHealth, sl::AgentHealth)

 protected:
  void OnDeath() override;
};

}  // namespace game
