#pragma once
// Ray, sphere and overlap queries against Bullet's world, turned into hits on
// our colliders: one hit per collider, colliders containing the start (or
// overlapping a sphere's start) left out or, for all-hits sphere casts,
// reported at distance 0, all-hits results sorted by distance.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>

#include "platform/physics/raycast_hit.h"

namespace sl {

class Collider;

struct CastFilter {
  int groups = 0;              // Bullet collision filter groups to look at
  std::uint32_t layers = ~0u;  // layer mask
};

class CastQuery {
 public:
  explicit CastQuery(btCollisionWorld& world) : world_(world) {}

  // `direction` unit length, `distance` > 0 (a sphere cast's may be 0).
  std::optional<RaycastHit> RayNearest(glm::vec3 origin, glm::vec3 direction, float distance,
                                       CastFilter filter) const;
  std::vector<RaycastHit> RayAll(glm::vec3 origin, glm::vec3 direction, float distance,
                                 CastFilter filter) const;
  std::vector<RaycastHit> Sphere(glm::vec3 origin, float radius, glm::vec3 direction,
                                 float distance, CastFilter filter, bool all) const;
  // The same into `hits` (emptied first), which keeps its storage.
  void Sphere(glm::vec3 origin, float radius, glm::vec3 direction, float distance,
              CastFilter filter, bool all, std::vector<RaycastHit>& hits) const;
  // The sphere cast against `target` alone (a collider in the world; the
  // caller checks that the filter takes it): a hit at distance 0 when the
  // start sphere overlaps it, else where the sphere first touches it within
  // `distance`, as Sphere reports them. No broad phase.
  std::optional<RaycastHit> SphereAgainst(const btCollisionObject& target, glm::vec3 origin,
                                          float radius, glm::vec3 direction, float distance) const;
  // Colliders whose shapes overlap `object`'s shape (which need not be in the
  // world), each once, unsorted; `accept` sees each candidate first.
  void Overlapping(const btCollisionObject& object, CastFilter filter,
                   const std::function<bool(Collider&)>& accept, std::vector<Collider*>& out) const;

 private:
  btCollisionWorld& world_;
};

}  // namespace sl
