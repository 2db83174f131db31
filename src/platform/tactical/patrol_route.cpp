/*
 * Lists a route in the tactical map while it is enabled and reads waypoints live from the child
 * objects, so moving, adding or removing a child changes the route at once.
 */
#include "platform/tactical/patrol_route.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/tactical/tactical_map.h"

namespace sl {

SL_DEFINE_COMPONENT(PatrolRoute, Behaviour) {}

void PatrolRoute::OnEnable() {
  TacticalMap::Current().Add(*this);
}

void PatrolRoute::OnDisable() {
  TacticalMap::Current().Remove(*this);
}

glm::vec3 PatrolRoute::waypoint(std::size_t index) const {
  const std::size_t n = waypointCount();
  // Also keeps the modulo below from dividing by zero.
  if (n == 0) return transform().position();
  return entity().child(index % n)->transform().position();
}

// Ties go to the lower index. An empty route gives 0, which waypoint() turns into the route's own
// position.
std::size_t PatrolRoute::NearestWaypoint(glm::vec3 point) const {
  std::size_t best = 0;
  float best_d = 0;
  for (std::size_t i = 0; i < waypointCount(); ++i) {
    const float d = glm::distance(point, waypoint(i));
    if (i == 0 || d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

}  // namespace sl
