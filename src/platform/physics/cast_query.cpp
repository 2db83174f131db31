/*
 * Answers ray casts, sphere casts and overlap tests against the Bullet world and turns what Bullet
 * reports into hits on colliders. A cast walks the broadphase, a collector filters each object and
 * gathers fractions of the cast with world normals, and the query then scales the fractions to
 * distances and turns the normals against the cast. Rays meet boxes, spheres and capsules by
 * direct formulas, while sphere casts first gather what the sphere overlaps at its start and then
 * sweep. Sphere casts share scratch vectors, so one must be finished before the next begins.
 */
#include "platform/physics/cast_query.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/entity.h"
#include "platform/core/stable_sort.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_proxy.h"
#include "platform/physics/physics_world.h"

namespace sl {
namespace {

// Relies on the user pointer of each object tested here being its Collider; callers use the result
// without a null check.
Collider* ColliderOf(const btCollisionObject* object) {
  return static_cast<Collider*>(object->getUserPointer());
}

// Group and layer must both match. The group comes first, so an object refused by its group never
// has its user pointer read.
bool Accepts(const CastFilter& filter, const btBroadphaseProxy* proxy) {
  if (!(proxy->m_collisionFilterGroup & filter.groups)) return false;
  const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return (filter.layers & LayerBit(c->entity().layer())) != 0;
}

// One raw hit: `fraction` runs from 0 at the start of the cast to 1 at its end, and `normal` is in
// world space but not yet turned against the cast.
struct Found {
  const btCollisionObject* object;
  btScalar fraction;
  btVector3 normal;
};

// Keeps the nearest hit of each collider (a mesh reports one per triangle).
void Keep(std::vector<Found>& found, const btCollisionObject* object, btScalar fraction,
          const btVector3& normal) {
  // The order of reports does not matter: triangles of one mesh at 0.6, 0.4 and 0.5 leave a single
  // entry at 0.4 with that triangle's normal.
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

btVector3 WorldNormal(const btVector3& normal, bool in_world, const btCollisionObject* object) {
  // Only the rotation is applied, since a normal is a direction and must not take up the object's
  // position.
  return in_world ? normal : object->getWorldTransform().getBasis() * normal;
}

// Takes ray hits in one of two modes. For the nearest hit it lowers m_closestHitFraction with each
// one, which cuts off anything farther; for all hits it leaves the fraction alone, so that a near
// collider does not hide those behind it.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const btVector3& from, CastFilter filter, bool all)
      : from_(from), filter_(filter), all_(all) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter_, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool in_world) override {
    // A shape that holds the ray's start is passed over. Returning the unchanged fraction lets the
    // ray go on to what lies beyond.
    if (ShapeContains(*r.m_collisionObject, from_)) return m_closestHitFraction;
    const btVector3 n = WorldNormal(r.m_hitNormalLocal, in_world, r.m_collisionObject);
    if (all_) {
      Keep(found, r.m_collisionObject, r.m_hitFraction, n);
      return m_closestHitFraction;
    }
    // No comparison is made here: DirectRay hands over a directly computed hit only when it is
    // nearer than m_closestHitFraction.
    best = Found{r.m_collisionObject, r.m_hitFraction, n};
    m_closestHitFraction = r.m_hitFraction;
    // hasHit() looks at this pointer, so without it RayNearest would report nothing.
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

// Where a ray (local to a shape: from `o` along `d`, fraction 0 to 1) first
// meets a box, a sphere or a capsule from outside, and the local normal
// there. The physics library meets these shapes by a general convex cast;
// worked out directly they cost a fraction of it, and casts are most of what
// a level's enemies and the player's aim ask of the physics.
struct LocalHit {
  btScalar fraction;
  btVector3 normal;
};

// Solves |o + t d| = r for t, with b standing for half the usual linear term. As `d` spans the
// whole ray, t is already the cast fraction. For o = (-3, 0, 0), d = (10, 0, 0) and r = 1: a =
// 100, b = -30, c = 8, disc = 100, so t = (30 - 10) / 100 = 0.2 and the normal is (-1, 0, 0).
std::optional<LocalHit> RaySphere(const btVector3& o, const btVector3& d, btScalar r) {
  const btScalar a = d.length2();
  const btScalar b = o.dot(d);
  const btScalar c = o.length2() - r * r;
  if (c <= 0 || a <= 0) return std::nullopt;  // from inside, or no ray
  const btScalar disc = b * b - a * c;
  if (disc < 0) return std::nullopt;
  // The smaller root is where the ray enters; the larger one is where it leaves.
  const btScalar t = (-b - std::sqrt(disc)) / a;
  if (t < 0 || t > 1) return std::nullopt;
  return LocalHit{t, (o + d * t) / r};
}

// Cuts the ray by the pair of faces on each axis: it is inside the box from the last entry to the
// first exit. For half extents of 1, o = (-3, 0.5, 0) and d = (4, 0, 0), x gives 0.5 to 1 and the
// other axes set no limit, so the hit is at 0.5 with normal (-1, 0, 0).
std::optional<LocalHit> RayBox(const btVector3& o, const btVector3& d, const btVector3& half) {
  btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    // Nearly parallel to these faces: the ray is either between them all the way or misses the
    // box, and dividing by d[i] would give no usable limit.
    if (btFabs(d[i]) < btScalar(1e-12)) {
      if (btFabs(o[i]) > half[i]) return std::nullopt;
      continue;
    }
    btScalar near = (-half[i] - o[i]) / d[i], far = (half[i] - o[i]) / d[i];
    btScalar sign = -1;
    // Travelling towards the negative side the ray comes in through the positive face, so the
    // limits swap and the normal points the other way.
    if (near > far) {
      std::swap(near, far);
      sign = 1;
    }
    if (near > enter) {
      enter = near;
      axis = i;
      side = sign;
    }
    leave = std::min(leave, far);
  }
  // In turn: no axis gave an entry, the ray left one pair of faces before entering another, the
  // entry lies behind the start (which includes starting inside), or it lies past the end.
  if (axis < 0 || enter > leave || enter < 0 || enter > 1) return std::nullopt;
  btVector3 normal(0, 0, 0);
  normal[axis] = side;
  return LocalHit{enter, normal};
}

// The surface is a cylinder side plus the outer halves of two spheres, and the nearest valid hit
// on these parts wins. `half` reaches from the middle to a cap's centre, not to the capsule's tip.
std::optional<LocalHit> RayCapsule(const btVector3& o, const btVector3& d, int up, btScalar r,
                                   btScalar half) {
  std::optional<LocalHit> best;
  const auto keep = [&best](std::optional<LocalHit> hit) {
    if (hit && (!best || hit->fraction < best->fraction)) best = hit;
  };
  // The side: a cylinder about the up axis, between the caps.
  btVector3 o2 = o, d2 = d;
  // Dropping the component along the axis leaves a circle in the plane across it, solved as in
  // RaySphere.
  o2[up] = 0;
  d2[up] = 0;
  const btScalar a = d2.length2();
  // Zero when the ray runs along the axis; then only the caps can be met.
  if (a > 0) {
    const btScalar b = o2.dot(d2);
    const btScalar c = o2.length2() - r * r;
    const btScalar disc = b * b - a * c;
    // A start within the endless cylinder (c <= 0) can enter the capsule only through a cap, so
    // the side is left out.
    if (c > 0 && disc >= 0) {
      const btScalar t = (-b - std::sqrt(disc)) / a;
      const btScalar along = o[up] + d[up] * t;
      // The circle test knows no ends, so a point beyond the caps' centres is dropped here.
      if (t >= 0 && t <= 1 && btFabs(along) <= half) keep(LocalHit{t, (o2 + d2 * t) / r});
    }
  }
  // The caps: spheres at either end.
  for (const btScalar end : {half, -half}) {
    btVector3 centre(0, 0, 0);
    centre[up] = end;
    if (auto hit = RaySphere(o - centre, d, r)) {
      const btScalar along = o[up] + d[up] * hit->fraction;
      // Only a sphere's outer half is capsule surface. With r = 0.5 and half = 1 the upper sphere
      // spans 0.5 to 1.5, and a hit on it at 0.8 belongs to the cylinder's stretch and is dropped.
      if (end > 0 ? along >= half : along <= -half) keep(hit);
    }
  }
  return best;
}

// The world's broadphase walk of a ray, meeting boxes, spheres and capsules
// directly and every other shape as the library does.
class DirectRay : public btBroadphaseRayCallback {
 public:
  DirectRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
      : from_(from), to_(to), result_(result) {
    from_pose_.setIdentity();
    from_pose_.setOrigin(from);
    to_pose_.setIdentity();
    to_pose_.setOrigin(to);
    btVector3 dir = to - from;
    dir.normalize();
    // The broadphase tests its boxes with these fields, so they must be filled before the walk. A
    // ray from the origin to (3, 0, 4) has direction (0.6, 0, 0.8), a large number in place of 1 /
    // 0 for y, and m_lambda_max 5, its length.
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1 : 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at the very start.
    if (result_.m_closestHitFraction == btScalar(0)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    // Both ends go into the shape's frame. The pose only turns and moves, so lengths keep their
    // ratio and a fraction found there holds in the world too.
    const btVector3 o = pose.invXform(from_);
    const btVector3 d = pose.invXform(to_) - o;
    std::optional<LocalHit> hit;
    switch (shape->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        // Bullet keeps a box's half extents reduced by its collision margin; this call gives the
        // full size back.
        hit = RayBox(o, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        hit = RaySphere(o, d, static_cast<const btSphereShape*>(shape)->getRadius());
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        hit =
            RayCapsule(o, d, capsule->getUpAxis(), capsule->getRadius(), capsule->getHalfHeight());
        break;
      }
      default:
        // The library reports to the collector itself, possibly several times for one object, as
        // with the triangles of a mesh.
        btCollisionWorld::rayTestSingle(from_pose_, to_pose_, object, shape, pose, result_);
        return true;
    }
    // In nearest mode this drops whatever lies behind the best hit so far, and of two equal hits
    // the first one met stays.
    if (hit && hit->fraction < result_.m_closestHitFraction) {
      const btVector3 normal = pose.getBasis() * hit->normal.normalized();
      btCollisionWorld::LocalRayResult local(object, nullptr, normal, hit->fraction);
      // `true` says the normal is already in world space, so the collector does not rotate it
      // again.
      result_.addSingleResult(local, true);
    }
    return true;
  }

 private:
  btVector3 from_, to_;
  btTransform from_pose_, to_pose_;
  btCollisionWorld::RayResultCallback& result_;
};

void RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result) {
  // Does the work of the world's own ray test, but with DirectRay deciding how each object on the
  // way is met.
  DirectRay ray(from, to, result);
  world.getBroadphase()->rayTest(from, to, ray);
}

// Gathers the colliders that touch one object, each once. It borrows the object, the predicate and
// the output list, which must all outlive the contact test.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject& self, CastFilter filter,
                   const std::function<bool(Collider&)>* accept, std::vector<Collider*>& out)
      : self_(self), filter_(filter), accept_(accept), out_(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!Accepts(filter_, proxy)) return false;
    // The predicate runs only for colliders that passed the filter; a null pointer means there is
    // none.
    if (!accept_) return true;
    return (*accept_)(*ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // A positive distance is a gap between the shapes; exactly touching, at 0, counts as overlap.
    if (point.getDistance() > 0) return 0;
    // The tested object may come as either side of the pair, so the other one is picked by
    // address.
    const btCollisionObject* other =
        a->getCollisionObject() == &self_ ? b->getCollisionObject() : a->getCollisionObject();
    Collider* c = ColliderOf(other);
    // One pair can report several contact points, hence the search before adding.
    if (std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
    return 0;
  }

 private:
  const btCollisionObject& self_;
  CastFilter filter_;
  const std::function<bool(Collider&)>* accept_;
  std::vector<Collider*>& out_;
};

// Takes the hits of a swept sphere, with the same two modes as RayCollector. `skip` is held by
// reference and must stay unchanged during the sweep.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(CastFilter filter, const std::vector<Collider*>& skip, bool all,
                 std::vector<Found>& found)
      : found(found), filter_(filter), skip_(skip), all_(all) {
    // The list is scratch that still holds the previous cast's hits.
    found.clear();
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!Accepts(filter_, proxy)) return false;
    Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // Colliders already overlapped at the start are left to the caller, so that they do not come
    // back as hits of the sweep.
    return std::find(skip_.begin(), skip_.end(), c) == skip_.end();
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool in_world) override {
    const btVector3 n = WorldNormal(r.m_hitNormalLocal, in_world, r.m_hitCollisionObject);
    if (all_) {
      Keep(found, r.m_hitCollisionObject, r.m_hitFraction, n);
      return m_closestHitFraction;
    }
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    // Replaces the one entry in place, so the list holds at most one hit in this mode.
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
  // Written as a negated test so that a NaN length also takes the fallback.
  if (!(length > 1e-6f)) return -direction;
  v /= length;
  return glm::dot(v, direction) > 0 ? -v : v;
}

// `direction` must have unit length for the result to be a true distance: fraction 0.25 of an 8 m
// cast gives 2 m along it.
RaycastHit RayHit(const Found& f, glm::vec3 origin, glm::vec3 direction, float distance) {
  const float d = static_cast<float>(f.fraction) * distance;
  const glm::vec3 point = origin + direction * d;
  // Bullet's ray against a curved shape leaves the normal a few mrad off.
  const btVector3 n = CurvedNormal(*f.object, ToBullet(point), f.normal);
  return MakeHit(ColliderOf(f.object), d, point, FacingNormal(n, direction));
}

void SortByDistance(std::vector<RaycastHit>& hits) {
  StableSort(hits, [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    // Colliders at equal distance, such as those a sphere overlaps at its start, all at 0, are
    // ordered by worldOrder() and not by the order in which the broadphase met them.
    return a.collider->worldOrder() < b.collider->worldOrder();
  });
}

}  // namespace

std::optional<RaycastHit> CastQuery::RayNearest(glm::vec3 origin, glm::vec3 direction,
                                                float distance, CastFilter filter) const {
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction * distance);
  RayCollector collector(from, filter, false);
  RayTest(world_, from, to, collector);
  // Also empty when the only shapes met are ones the ray starts inside.
  if (!collector.hasHit()) return std::nullopt;
  return RayHit(collector.best, origin, direction, distance);
}

std::vector<RaycastHit> CastQuery::RayAll(glm::vec3 origin, glm::vec3 direction, float distance,
                                          CastFilter filter) const {
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction * distance);
  // The collector keeps one entry per collider, so a mesh crossed several times gives only its
  // nearest hit.
  RayCollector collector(from, filter, true);
  RayTest(world_, from, to, collector);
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

// Replaces the contents of `hits`. With `all` it returns the colliders overlapped at the start and
// those met on the way, sorted; without it, at most the first one met on the way, and those
// overlapped at the start are ignored.
void CastQuery::Sphere(glm::vec3 origin, float radius, glm::vec3 direction, float distance,
                       CastFilter filter, bool all, std::vector<RaycastHit>& hits) const {
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(origin)));
  std::vector<Collider*>& overlapping = OverlapScratch();
  overlapping.clear();
  // Must come before the sweep, which uses this list to know what to skip.
  Overlapping(probe, filter, nullptr, overlapping);

  hits.clear();
  if (all) {
    // No touching point is worked out for a start overlap: it reads as distance 0 at the origin,
    // facing back along the cast.
    for (Collider* c : overlapping) hits.push_back(MakeHit(c, 0, origin, -direction));
  }
  if (distance > 0) {
    SweepCollector collector(filter, overlapping, all, SweepScratch());
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + direction * distance));
    world_.convexSweepTest(&sphere, from, to, collector, 0);
    for (const Found& f : collector.found) {
      // The fraction places the sphere's centre, not the contact. With radius 0.5 cast 10 m along
      // x at a wall at x = 4, the fraction is 0.35, the centre stops at 3.5 and the point comes
      // out at 4.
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

// Casts a sphere at one object alone, with no broadphase walk and no filter. Unlike the nearest
// mode of Sphere, an overlap at the start is itself the answer, at distance 0.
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
  // Clamping the centre to the box gives the box's point nearest to it. A centre at x = 5 beside a
  // box from 0 to 2 clamps to 2; the squared gap 9 exceeds a squared radius of 1, so the contact
  // test is skipped.
  const btVector3 nearest_point(btClamped(start.x(), low.x(), high.x()),
                                btClamped(start.y(), low.y(), high.y()),
                                btClamped(start.z(), low.z(), high.z()));
  if ((nearest_point - start).length2() <= radius * radius)
    world_.contactPairTest(&probe, object, touch);
  if (touch.touched) return MakeHit(ColliderOf(object), 0, origin, -direction);
  if (!(distance > 0)) return std::nullopt;

  // The same scratch list as Sphere uses, cleared here because Nearest, unlike SweepCollector,
  // does not clear it.
  std::vector<Found>& found = SweepScratch();
  found.clear();
  struct Nearest : btCollisionWorld::ConvexResultCallback {
    explicit Nearest(std::vector<Found>& out) : found(out) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool in_world) override {
      // A mesh may report many triangles; only one at least as near as the best so far replaces
      // it.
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
  const float d = static_cast<float>(f.fraction) * distance;
  const glm::vec3 centre = origin + direction * d;
  const glm::vec3 n = FacingNormal(CurvedNormal(*f.object, ToBullet(centre), f.normal), direction);
  return MakeHit(ColliderOf(object), d, centre - n * radius, n);
}

// Adds to `out` without clearing it, and a collider already listed there is not added twice. The
// object need not be in the world: Sphere passes a probe made on the spot.
void CastQuery::Overlapping(const btCollisionObject& object, CastFilter filter,
                            const std::function<bool(Collider&)>& accept,
                            std::vector<Collider*>& out) const {
  // An empty function becomes a null pointer, because calling an empty std::function throws.
  OverlapCollector collector(object, filter, accept ? &accept : nullptr, out);
  world_.contactTest(const_cast<btCollisionObject*>(&object), collector);
}

}  // namespace sl
