/*
 * Runs ray, sphere and overlap queries on a Bullet world and turns the reports into RaycastHit
 * values. Each world query hands Bullet a collector that screens candidates by group and layer,
 * then gathers colliders or Found records. Fractions become distances afterwards, and normals are
 * refined and turned against the cast. A sphere cast tests for overlap at its start first, then
 * sweeps past whatever it found there. The sphere casts share static scratch vectors, so one must
 * be done with them before the next begins.
 */
#include "platform/physics/cast_query.h"

#include <algorithm>

#include "platform/core/entity.h"
#include "platform/core/stable_sort.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_proxy.h"
#include "platform/physics/physics_world.h"

namespace sl {
namespace {

// The cast is unchecked, so an object passed here must carry its Collider as user pointer. The
// probes built for sphere casts carry none.
Collider* ColliderOf(const btCollisionObject* object) {
  return static_cast<Collider*>(object->getUserPointer());
}

// Stands in for Bullet's own group and mask test: only the proxy's group is compared, its mask
// plays no part. A filter whose groups are left at 0 accepts nothing.
bool Accepts(const CastFilter& filter, const btBroadphaseProxy* proxy) {
  if (!(proxy->m_collisionFilterGroup & filter.groups)) return false;
  const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return (filter.layers & LayerBit(c->entity().layer())) != 0;
}

struct Found {
  const btCollisionObject* object;
  btScalar fraction;
  btVector3 normal;
};

// Keeps the nearest hit of each collider (a mesh reports one per triangle).
void Keep(std::vector<Found>& found, const btCollisionObject* object, btScalar fraction,
          const btVector3& normal) {
  // For one mesh reporting fractions 0.6, 0.4 and 0.5, the single entry ends at 0.4 with that
  // triangle's normal. On a tie the earlier report stays.
  for (Found& f : found)
    if (f.object == object) {
      if (fraction < f.fraction) {
        f.fraction = fraction;
        f.normal = normal;
      }
      return;
    }
  found.push_back(Found{object, fraction, normal});
}

// Bullet tells with each hit which space its normal is in. A local one is only rotated, since a
// direction must not pick up the object's position.
btVector3 WorldNormal(const btVector3& normal, bool in_world, const btCollisionObject* object) {
  return in_world ? normal : object->getWorldTransform().getBasis() * normal;
}

class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const btVector3& from, CastFilter filter, bool all)
      : from_(from), filter_(filter), all_(all) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter_, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool in_world) override {
    // A collider around the start is passed over. Returning the fraction unchanged leaves the ray
    // at its current length, so colliders beyond this one can still be found.
    if (ShapeContains(*r.m_collisionObject, from_)) return m_closestHitFraction;
    const btVector3 n = WorldNormal(r.m_hitNormalLocal, in_world, r.m_collisionObject);
    if (all_) {
      Keep(found, r.m_collisionObject, r.m_hitFraction, n);
      // The fraction stays at its starting value, so a near hit doesn't shorten the ray and hide
      // the colliders behind it.
      return m_closestHitFraction;
    }
    // No comparison is needed: Bullet reports ray hits only when nearer than m_closestHitFraction,
    // which is why that value must be lowered along with each stored hit.
    best = Found{r.m_collisionObject, r.m_hitFraction, n};
    m_closestHitFraction = r.m_hitFraction;
    // hasHit() looks at this pointer, and RayNearest reads `best` only when it is set.
    m_collisionObject = r.m_collisionObject;
    return r.m_hitFraction;
  }
  std::vector<Found> found;  // all hits
  Found best{};              // the nearest, when m_collisionObject is set

 private:
  btVector3 from_;
  CastFilter filter_;
  bool all_;
};

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  // A null `accept` takes every candidate that passes the filter. The object, the predicate and
  // the output list are held by pointer or reference and must outlive the collector.
  OverlapCollector(const btCollisionObject& self, CastFilter filter,
                   const std::function<bool(Collider&)>* accept, std::vector<Collider*>& out)
      : self_(self), filter_(filter), accept_(accept), out_(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!Accepts(filter_, proxy)) return false;
    if (!accept_) return true;
    return (*accept_)(*ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet can report points that are still a small gap apart. Only touching (0) or penetrating
    // (negative) points count as overlap.
    if (point.getDistance() > 0) return 0;
    // The queried object may come as either half of the pair, so the other one is picked by
    // address.
    const btCollisionObject* other =
        a->getCollisionObject() == &self_ ? b->getCollisionObject() : a->getCollisionObject();
    Collider* c = ColliderOf(other);
    // One pair of shapes can give several contact points, and a mesh one or more per triangle, so
    // the list is searched before adding.
    if (std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
    return 0;
  }

 private:
  const btCollisionObject& self_;
  CastFilter filter_;
  const std::function<bool(Collider&)>* accept_;
  std::vector<Collider*>& out_;
};

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  // Clears the shared list, so results of an earlier cast can't leak in. `skip` is held by
  // reference and must stay unchanged during the sweep.
  SweepCollector(CastFilter filter, const std::vector<Collider*>& skip, bool all,
                 std::vector<Found>& found)
      : found(found), filter_(filter), skip_(skip), all_(all) {
    found.clear();
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!Accepts(filter_, proxy)) return false;
    Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // Colliders overlapping the start sphere are kept out of the sweep, which would otherwise
    // report them a second time or let them block the nearest hit.
    return std::find(skip_.begin(), skip_.end(), c) == skip_.end();
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool in_world) override {
    const btVector3 n = WorldNormal(r.m_hitNormalLocal, in_world, r.m_hitCollisionObject);
    if (all_) {
      Keep(found, r.m_hitCollisionObject, r.m_hitFraction, n);
      return m_closestHitFraction;
    }
    // Fractions arriving as 0.5, 0.7 and 0.3 leave only the hit at 0.3. A later hit at an equal
    // fraction replaces the earlier one.
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    found.assign(1, Found{r.m_hitCollisionObject, r.m_hitFraction, n});
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  std::vector<Found>& found;

 private:
  CastFilter filter_;
  const std::vector<Collider*>& skip_;
  bool all_;
};

// What a sphere cast gathers on the way, kept from one cast to the next so
// that a steady stream of casts allocates nothing once these have grown. Casts
// run on the engine's one thread and call nothing that casts again.
std::vector<Collider*>& OverlapScratch() {
  static std::vector<Collider*> overlapping;
  return overlapping;
}
std::vector<Found>& SweepScratch() {
  static std::vector<Found> found;
  return found;
}

RaycastHit MakeHit(Collider* c, float distance, glm::vec3 point, glm::vec3 normal) {
  RaycastHit hit;
  hit.collider = c;
  hit.rigidBody = c->attachedRigidBody();
  hit.distance = distance;
  hit.point = point;
  hit.normal = normal;
  return hit;
}

// A unit normal facing against the cast; a degenerate one reads as the reverse
// of the cast direction.
glm::vec3 FacingNormal(const btVector3& n, glm::vec3 direction) {
  glm::vec3 v = ToGlm(n);
  const float length = glm::length(v);
  // Written as a negated comparison so that a NaN length also takes this branch instead of
  // reaching the division.
  if (!(length > 1e-6f)) return -direction;
  v /= length;
  // A cast along (0, 0, 1) that meets a normal of (0, 0, 2) gets (0, 0, -1), so both faces of a
  // mesh triangle answer with a normal towards the caster.
  return glm::dot(v, direction) > 0 ? -v : v;
}

RaycastHit RayHit(const Found& f, glm::vec3 origin, glm::vec3 direction, float distance) {
  // Fractions run from 0 to 1 over the whole cast: 0.25 of a distance of 8 gives 2. This is a true
  // distance only because `direction` has unit length.
  const float d = static_cast<float>(f.fraction) * distance;
  const glm::vec3 point = origin + direction * d;
  // Bullet's ray against a curved shape leaves the normal a few mrad off.
  const btVector3 n = CurvedNormal(*f.object, ToBullet(point), f.normal);
  return MakeHit(ColliderOf(f.object), d, point, FacingNormal(n, direction));
}

void SortByDistance(std::vector<RaycastHit>& hits) {
  StableSort(hits, [](const RaycastHit& a, const RaycastHit& b) {
    // Equal distances, common among the start overlaps at 0, are ordered by entry into the world,
    // so the result doesn't depend on the order in which Bullet reports.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->worldOrder() < b.collider->worldOrder();
  });
}

}  // namespace

std::optional<RaycastHit> CastQuery::RayNearest(glm::vec3 origin, glm::vec3 direction,
                                                float distance, CastFilter filter) const {
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction * distance);
  RayCollector collector(from, filter, false);
  world_.rayTest(from, to, collector);
  if (!collector.hasHit()) return std::nullopt;
  return RayHit(collector.best, origin, direction, distance);
}

std::vector<RaycastHit> CastQuery::RayAll(glm::vec3 origin, glm::vec3 direction, float distance,
                                          CastFilter filter) const {
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction * distance);
  RayCollector collector(from, filter, true);
  world_.rayTest(from, to, collector);
  std::vector<RaycastHit> hits;
  hits.reserve(collector.found.size());
  for (const Found& f : collector.found) hits.push_back(RayHit(f, origin, direction, distance));
  SortByDistance(hits);
  return hits;
}

std::vector<RaycastHit> CastQuery::Sphere(glm::vec3 origin, float radius, glm::vec3 direction,
                                          float distance, CastFilter filter, bool all) const {
  std::vector<RaycastHit> hits;
  Sphere(origin, radius, direction, distance, filter, all, hits);
  return hits;
}

// Works in two steps: colliders overlapping the start sphere are gathered first, then the sweep
// looks for the others. With `all` false the overlapping ones are left out of the result, and at
// most one hit is returned.
void CastQuery::Sphere(glm::vec3 origin, float radius, glm::vec3 direction, float distance,
                       CastFilter filter, bool all, std::vector<RaycastHit>& hits) const {
  btSphereShape sphere(radius);
  // The probe only lends the sphere a place for the contact test and is never added to the world.
  // It points at the local sphere, so both live just for this call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(origin)));
  std::vector<Collider*>& overlapping = OverlapScratch();
  // Overlapping appends to its output, so the scratch list has to be emptied here.
  overlapping.clear();
  Overlapping(probe, filter, nullptr, overlapping);

  hits.clear();
  if (all) {
    // These hits have no single touching point, so they report the sphere's centre and a normal
    // straight back along the cast.
    for (Collider* c : overlapping) hits.push_back(MakeHit(c, 0, origin, -direction));
  }
  // At distance 0 there is no path to sweep, and the overlaps alone make up the answer.
  if (distance > 0) {
    SweepCollector collector(filter, overlapping, all, SweepScratch());
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + direction * distance));
    world_.convexSweepTest(&sphere, from, to, collector, 0);
    for (const Found& f : collector.found) {
      // Example: from x = 0 along +x with radius 0.5 and distance 10, a fraction of 0.35 puts the
      // centre at 3.5. With normal (-1, 0, 0) the touching point is at x = 4.
      const float d = static_cast<float>(f.fraction) * distance;
      const glm::vec3 centre = origin + direction * d;
      const glm::vec3 n =
          FacingNormal(CurvedNormal(*f.object, ToBullet(centre), f.normal), direction);
      // The touching point lies one radius from the centre, against the normal.
      hits.push_back(MakeHit(ColliderOf(f.object), d, centre - n * radius, n));
    }
  }
  if (all) SortByDistance(hits);
}

std::optional<RaycastHit> CastQuery::SphereAgainst(const btCollisionObject& target,
                                                   glm::vec3 origin, float radius,
                                                   glm::vec3 direction, float distance) const {
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
  probe.setWorldTransform(from);
  auto* object = const_cast<btCollisionObject*>(&target);

  struct Touch : btCollisionWorld::ContactResultCallback {
    bool touched = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      if (point.getDistance() <= 0) touched = true;
      return 0;
    }
  } touch;
  // The contact test only when the start sphere reaches the collider's box.
  btVector3 low, high;
  object->getCollisionShape()->getAabb(object->getWorldTransform(), low, high);
  const btVector3 start = ToBullet(origin);
  // The point of the box closest to the start. For a start at (3, 0, 0) and a box from -1 to 1 it
  // is (1, 0, 0), squared distance 4: a radius of 1.5 (2.25) skips the contact test, a radius of 2
  // runs it.
  const btVector3 nearest_point(btClamped(start.x(), low.x(), high.x()),
                                btClamped(start.y(), low.y(), high.y()),
                                btClamped(start.z(), low.z(), high.z()));
  if ((nearest_point - start).length2() <= radius * radius)
    world_.contactPairTest(&probe, object, touch);
  // Must come before the sweep: a start overlap wins over anything found further along and is
  // reported even when the distance is 0.
  if (touch.touched) return MakeHit(ColliderOf(object), 0, origin, -direction);
  if (!(distance > 0)) return std::nullopt;

  std::vector<Found>& found = SweepScratch();
  found.clear();
  struct Nearest : btCollisionWorld::ConvexResultCallback {
    explicit Nearest(std::vector<Found>& out) : found(out) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool in_world) override {
      // A mesh target can report several triangles, so hits farther than the best so far are
      // dropped.
      if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
      found.assign(1, Found{r.m_hitCollisionObject, r.m_hitFraction,
                            WorldNormal(r.m_hitNormalLocal, in_world, r.m_hitCollisionObject)});
      m_closestHitFraction = r.m_hitFraction;
      return r.m_hitFraction;
    }
    std::vector<Found>& found;
  } nearest(found);
  const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + direction * distance));
  btCollisionWorld::objectQuerySingle(&sphere, from, to, object, object->getCollisionShape(),
                                      object->getWorldTransform(), nearest, 0);
  if (found.empty()) return std::nullopt;
  const Found& f = found.front();
  // From here the hit is worked out as in Sphere: the centre at first touch, then one radius back
  // against the normal.
  const float d = static_cast<float>(f.fraction) * distance;
  const glm::vec3 centre = origin + direction * d;
  const glm::vec3 n = FacingNormal(CurvedNormal(*f.object, ToBullet(centre), f.normal), direction);
  return MakeHit(ColliderOf(object), d, centre - n * radius, n);
}

void CastQuery::Overlapping(const btCollisionObject& object, CastFilter filter,
                            const std::function<bool(Collider&)>& accept,
                            std::vector<Collider*>& out) const {
  // An empty std::function throws when called, so it is passed on as null, which the collector
  // reads as accepting everything. `out` isn't cleared, and colliders already in it aren't added
  // again.
  OverlapCollector collector(object, filter, accept ? &accept : nullptr, out);
  world_.contactTest(const_cast<btCollisionObject*>(&object), collector);
}

}  // namespace sl
