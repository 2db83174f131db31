/*
 * Keeps the captain's latest order and point until they are replaced or cleared. captain() checks
 * leading() on each call, so a dead or disabled captain reads as none.
 */
#include "platform/tactical/squad_follower.h"

#include "platform/core/entity.h"
#include "platform/tactical/agent_ai.h"
#include "platform/tactical/squad_captain.h"

namespace sl {

SL_DEFINE_COMPONENT(SquadFollower, Behaviour) {
  b.Field("formationOffset", &SquadFollower::formationOffset);
}

void SquadFollower::Awake() {
  ai_ = entity().GetComponent<AgentAI>();
}

SquadCaptain* SquadFollower::captain() const {
  SquadCaptain* c = captain_.get();
  return c && c->leading() ? c : nullptr;
}

// The point depends on the order: SquadCaptain passes the threat for suppressing and the place to
// go for flanking.
void SquadFollower::Give(SquadOrder order, glm::vec3 point) {
  order_ = order;
  order_point_ = point;
}

}  // namespace sl
