/*
 * Forwards the game's static physics queries to the PhysicsWorld of the current Engine. The world
 * is looked up afresh on each call and nothing is kept here, so a query needs a current Engine and
 * sees whichever world belongs to it at that moment. Checking the arguments, normalising
 * directions and bringing moved colliders up to date all happen in PhysicsWorld.
 */
#include "platform/physics/physics.h"

#include <glm/geometric.hpp>

namespace sl {

std::optional<RaycastHit> Physics::Linecast(glm::vec3 from, glm::vec3 to, LayerMask mask,
                                            TriggerHits triggers) {
  // The offset serves as both direction and reach: from (0,0,0) to (3,0,4) it is (3,0,4) with
  // length 5, which the world turns into direction (0.6,0,0.8) over 5 metres. Two equal points
  // give a zero direction, which hits nothing.
  const glm::vec3 d = to - from;
  return PhysicsWorld::Current().Raycast(from, d, glm::length(d), mask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction,
                                           float max_distance, LayerMask mask,
                                           TriggerHits triggers) {
  return PhysicsWorld::Current().Raycast(origin, direction, max_distance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float max_distance, LayerMask mask,
                                            TriggerHits triggers) {
  return PhysicsWorld::Current().RaycastAll(origin, direction, max_distance, mask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                              float max_distance, LayerMask mask,
                                              TriggerHits triggers) {
  return PhysicsWorld::Current().SphereCast(origin, radius, direction, max_distance, mask,
                                            triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                               float max_distance, LayerMask mask,
                                               TriggerHits triggers) {
  return PhysicsWorld::Current().SphereCastAll(origin, radius, direction, max_distance, mask,
                                               triggers);
}

void Physics::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float max_distance,
                            std::vector<RaycastHit>& hits, LayerMask mask, TriggerHits triggers) {
  // The list comes before the mask here, which is what tells this overload from the one that
  // returns its hits.
  PhysicsWorld::Current().SphereCastAll(origin, radius, direction, max_distance, hits, mask,
                                        triggers);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                              TriggerHits triggers) {
  return PhysicsWorld::Current().OverlapSphere(center, radius, mask, triggers);
}

}  // namespace sl
