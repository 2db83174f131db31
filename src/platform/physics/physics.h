#pragma once
// The game's physics queries, on the current Engine's world (PhysicsWorld).
// Casts report solid colliders only unless `triggers` says kCollide, never a
// collider (box, sphere or capsule) that the start point lies inside, and for
// a sphere cast none that the start sphere overlaps, except that SphereCastAll
// reports those at distance 0. All-hits results are sorted by distance, one
// hit per collider.

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

namespace sl {

class Physics {
 public:
  Physics() = delete;

  // The first collider on the segment from `from` to `to`.
  static std::optional<RaycastHit> Linecast(glm::vec3 from, glm::vec3 to,
                                            LayerMask mask = kAllLayers,
                                            TriggerHits triggers = TriggerHits::kIgnore);
  static std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                           float max_distance, LayerMask mask = kAllLayers,
                                           TriggerHits triggers = TriggerHits::kIgnore);
  static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float max_distance, LayerMask mask = kAllLayers,
                                            TriggerHits triggers = TriggerHits::kIgnore);
  static std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                              float max_distance, LayerMask mask = kAllLayers,
                                              TriggerHits triggers = TriggerHits::kIgnore);
  static std::vector<RaycastHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                               float max_distance, LayerMask mask = kAllLayers,
                                               TriggerHits triggers = TriggerHits::kIgnore);
  // Into `hits`, emptied first and keeping its storage.
  static void SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float max_distance,
                            std::vector<RaycastHit>& hits, LayerMask mask = kAllLayers,
                            TriggerHits triggers = TriggerHits::kIgnore);
  static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                              LayerMask mask = kAllLayers,
                                              TriggerHits triggers = TriggerHits::kIgnore);
};

}  // namespace sl
