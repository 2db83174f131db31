#pragma once
// A patrol route: the object's children, in order, are its waypoints (their
// world positions at the time of asking); an agent walks them and starts over
// at the first.

#include <cstddef>

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class PatrolRoute : public Behaviour {
  SL_COMPONENT(PatrolRoute, Behaviour)

  void OnEnable() override;
  void OnDisable() override;

  std::size_t waypointCount() const { return entity().childCount(); }
  // Wraps round: waypoint(count) is waypoint(0). The route's own position
  // when it has no waypoints.
  glm::vec3 waypoint(std::size_t index) const;
  // The waypoint nearest to `point`.
  std::size_t NearestWaypoint(glm::vec3 point) const;
};

}  // namespace sl
