#pragma once
// The AI base of the game's tactical agents: the package's, whose kill step
// also lowers the level's remaining-enemy count by exactly one (no floor).

#include "platform/core/class_builder.h"
#include "platform/tactical/agent_ai.h"

namespace game {

class EnemyAI : public sl::AgentAI {
  SL_COMPONENT(EnemyAI, sl::AgentAI)

 protected:
  void OnKilled() override;
};

}  // namespace game
