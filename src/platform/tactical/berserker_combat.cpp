/*
 * Charges until the target is both seen and within closeDistance, measured on the ground plane so
 * that height differences do not count.
 */
#include "platform/tactical/berserker_combat.h"

#include <glm/geometric.hpp>

#include "platform/tactical/agent_ai.h"

namespace sl {

void BerserkerCombat::Step(AgentAI& ai, double now) {
  ai.LeaveCover();
  const glm::vec3 here = ai.transform().position();
  const float d = glm::distance(glm::vec2(here.x, here.z), glm::vec2(ai.threat_.x, ai.threat_.z));
  // Being close is not enough: while the target is unseen it keeps moving.
  if (ai.sees_ && d <= ai.closeDistance)
    ai.Halt();
  else
    ai.MoveTo(ai.threat_, true, now);
  ai.fire_ = ai.sees_;
}

}  // namespace sl
