/*
 * Reaches a hit's entity through its collider, which must be set.
 */
#include "platform/physics/raycast_hit.h"

#include "platform/physics/collider.h"

namespace sl {

Entity& RaycastHit::entity() const {
  return collider->entity();
}

}  // namespace sl
