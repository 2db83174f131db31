/*
 * Keeps Bullet's world in step with the colliders and rigid bodies in play, steps it, and answers
 * queries on it. Changes merely queue a collider or body; Refresh rebuilds what is queued and
 * SyncTransforms carries moved transforms across, before a step or query reads Bullet. Each
 * collider has a collision object of its own for casts and triggers, while a non-kinematic body
 * gets a separate btRigidBody whose compound holds its solid shapes. RunStage syncs, steps, writes
 * poses back, syncs again and then updates triggers.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/entity.h"
#include "platform/physics/body_proxy.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/cast_query.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_proxy.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/trigger_tracker.h"

namespace sl {
namespace {

// Casts longer than this (metres) are cut to it: a level is far smaller, and
// float hit points lose centimetres beyond.
constexpr float kMaxCastDistance = 1e4f;
constexpr float kRadiansPerDegree = glm::pi<float>() / 180;
// Bullet's own filter group for queries that do not name one.
constexpr int kQueryGroup = btBroadphaseProxy::DefaultFilter;

// Scale is left out: it is built into the shapes, and a Bullet transform holds rotation and
// position alone.
btTransform Pose(const Transform& t) {
  return btTransform(ToBullet(t.rotation()), ToBullet(t.position()));
}

// Whether the transform or a parent's was written after the count `seen`.
bool WrittenSince(const Transform& t, std::uint64_t seen) {
  for (const Transform* p = &t; p; p = p->parent())
    if (p->writeStamp() > seen) return true;
  return false;
}

// An entity counts as being under itself.
bool IsUnder(const Entity& e, const Entity& ancestor) {
  for (const Entity* p = &e; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : bullet_(std::make_unique<BulletWorld>()), triggers_(std::make_unique<TriggerTracker>()) {
  bullet_->world.setGravity(ToBullet(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  // Whatever is still in play outlives the world only in a torn-down Engine.
  for (Collider* c : colliders_) {
    // A non-zero group is the mark of an object that is in Bullet's world.
    if (c->proxy_->group) bullet_->world.removeCollisionObject(&c->proxy_->object);
    c->proxy_->group = 0;
    // With world_ null, a collider destroyed later does not call into this freed world.
    c->world_ = nullptr;
  }
  for (RigidBody* b : bodies_) {
    if (b->proxy_->body) bullet_->world.removeRigidBody(b->proxy_->body.get());
    b->proxy_->body.reset();
    b->world_ = nullptr;
  }
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
  return bullet_->world;
}

void PhysicsWorld::SetGravity(glm::vec3 metres_per_second2) {
  gravity_ = metres_per_second2;
  bullet_->world.setGravity(ToBullet(gravity_));
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::Add(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  ColliderProxy& p = *c.proxy_;
  p.id = next_id_++;
  p.object.setUserPointer(&c);
  p.placed = glm::mat4(0.0f);
  p.body = nullptr;
  // Bullet is not touched yet: the object enters its world when Refresh rebuilds the collider.
  p.group = 0;
  // Ids rise and new colliders go at the end, so colliders_ stays in creation order; the loops
  // over it rely on that for a repeatable order.
  colliders_.push_back(&c);
  remark_ = true;
  Attach(c);
  MarkCollider(c);
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.world_ != this) return;
  ColliderProxy& p = *c.proxy_;
  if (p.group) bullet_->world.removeCollisionObject(&p.object);
  p.group = 0;
  // The body's compound still holds a shape made from this collider, so it must be rebuilt. This
  // has to come before the link is cleared.
  if (RigidBody* body = p.body; body && &body->entity() == &c.entity()) MarkBody(*body);
  p.body = nullptr;
  std::erase(colliders_, &c);
  remark_ = true;
  // A queued pointer left behind would be followed by the next Refresh, perhaps after the collider
  // is gone.
  std::erase(dirty_colliders_, &c);
  triggers_->Forget(c);
  c.world_ = nullptr;
}

// A compound is made from colliders on the body's own object alone, so a body further up needs no
// rebuild.
void PhysicsWorld::ColliderChanged(Collider& c) {
  MarkCollider(c);
  if (RigidBody* body = c.proxy_->body; body && &body->entity() == &c.entity()) MarkBody(*body);
}

void PhysicsWorld::Add(RigidBody& b) {
  if (b.world_) return;
  b.world_ = this;
  b.proxy_->placed = glm::mat4(0.0f);
  // Listed before the loop below, because Attach searches bodies_. Colliders that have a nearer
  // body keep it.
  bodies_.push_back(&b);
  remark_ = true;
  MarkBody(b);
  for (Collider* c : colliders_)
    if (IsUnder(c->entity(), b.entity())) Attach(*c);
}

void PhysicsWorld::Remove(RigidBody& b) {
  if (b.world_ != this) return;
  BodyProxy& p = *b.proxy_;
  if (p.body) {
    // Saved so that a body enabled again goes on at the same speed: RebuildBody starts from these
    // fields when there is no Bullet body. The spin is in degrees here and radians in Bullet, so
    // pi becomes 180.
    b.velocity_ = ToGlm(p.body->getLinearVelocity());
    b.angular_velocity_ = ToGlm(p.body->getAngularVelocity()) / kRadiansPerDegree;
    bullet_->world.removeRigidBody(p.body.get());
    p.body.reset();
  }
  // Cleared, and the body unlisted, before Attach runs: its colliders then find another body or
  // none, and MarkBody refuses to queue this one.
  b.world_ = nullptr;
  std::erase(bodies_, &b);
  remark_ = true;
  for (Collider* c : colliders_)
    if (c->proxy_->body == &b) Attach(*c);
  std::erase(dirty_bodies_, &b);
}

void PhysicsWorld::BodyChanged(RigidBody& b) {
  MarkBody(b);
  // A change of kind changes how its colliders take part.
  for (Collider* c : colliders_)
    if (c->proxy_->body == &b) Attach(*c);
}

void PhysicsWorld::MarkCollider(Collider& c) {
  if (c.world_ != this) return;
  if (std::find(dirty_colliders_.begin(), dirty_colliders_.end(), &c) == dirty_colliders_.end())
    dirty_colliders_.push_back(&c);
}

void PhysicsWorld::MarkBody(RigidBody& b) {
  // A body on its way out (removed, or its object being torn down) is not
  // rebuilt.
  if (b.world_ != this) return;
  if (std::find(dirty_bodies_.begin(), dirty_bodies_.end(), &b) == dirty_bodies_.end())
    dirty_bodies_.push_back(&b);
}

// Being a trigger comes first, even on a moving body. Solids of a kinematic body share the static
// group, since they push moving bodies as walls do.
int PhysicsWorld::GroupOf(const Collider& c) const {
  if (c.isTrigger()) return kTriggerGroup;
  const RigidBody* body = c.proxy_->body;
  if (body && !body->isKinematic()) return kProxyGroup;
  return kStaticGroup;
}

void PhysicsWorld::Attach(Collider& c) {
  // Looked up in the bodies in play rather than on the objects: during an
  // object's teardown its component list is being emptied.
  RigidBody* found = nullptr;
  // Climbs from the collider's own object, so the nearest body wins over one higher up.
  for (const Entity* e = &c.entity(); e && !found; e = e->parent())
    for (RigidBody* b : bodies_)
      if (&b->entity() == e) {
        found = b;
        break;
      }
  ColliderProxy& p = *c.proxy_;
  if (found != p.body) {
    // The body losing the collider and the one gaining it both need a new compound, if they sit on
    // its object.
    if (p.body && &p.body->entity() == &c.entity()) MarkBody(*p.body);
    if (found && &found->entity() == &c.entity()) MarkBody(*found);
  }
  p.body = found;
  // p.group is what Bullet was last told, 0 before the first build.
  if (p.group != GroupOf(c)) MarkCollider(c);
}

// ---------------------------------------------------------------- the Bullet side

void PhysicsWorld::Refresh() {
  while (!dirty_colliders_.empty() || !dirty_bodies_.empty()) {
    std::vector<Collider*> colliders;
    colliders.swap(dirty_colliders_);
    for (Collider* c : colliders) RebuildCollider(*c);
    std::vector<RigidBody*> bodies;
    bodies.swap(dirty_bodies_);
    for (RigidBody* b : bodies) RebuildBody(*b);
  }
}

void PhysicsWorld::RebuildCollider(Collider& c) {
  ColliderProxy& p = *c.proxy_;
  // Taken out first: group and mask are given on entry, and the old shape is freed by the
  // assignment below.
  if (p.group) bullet_->world.removeCollisionObject(&p.object);
  const Transform& t = c.transform();
  p.scale = t.lossyScale();
  p.shape = BuildShape(c.ScaledLocalShape(p.scale));
  p.object.setCollisionShape(p.shape.shape.get());
  const int group = GroupOf(c);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (group == kTriggerGroup) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (p.body && p.body->isKinematic())
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  p.object.setCollisionFlags(flags);
  // Records the state just built, so that SyncCollider does nothing until the transform is written
  // again.
  p.placed = t.localToWorld();
  p.seen = Transform::writeCount();
  // The offset is applied in the object's frame, before its pose.
  p.object.setWorldTransform(Pose(t) * p.shape.offset);
  // Only static solids push moving bodies; triggers and a moving body's own
  // colliders are for casts and trigger events alone.
  const int mask = group == kStaticGroup ? (kBodyGroup | kQueryGroup) : kQueryGroup;
  bullet_->world.addCollisionObject(&p.object, group, mask);
  p.group = group;
}

void PhysicsWorld::RebuildBody(RigidBody& b) {
  BodyProxy& p = *b.proxy_;
  // The fields serve a body new to Bullet; one already there hands over its running velocities, so
  // changing a shape in flight does not stop it.
  btVector3 velocity = ToBullet(b.velocity_);
  btVector3 spin = ToBullet(b.angular_velocity_ * kRadiansPerDegree);
  if (p.body) {
    velocity = p.body->getLinearVelocity();
    spin = p.body->getAngularVelocity();
    bullet_->world.removeRigidBody(p.body.get());
    p.body.reset();
  }
  // The old body is gone by now, which matters because it pointed to the compound, and the
  // compound to the parts.
  p.parts.clear();
  p.compound.reset();
  // A kinematic body has no btRigidBody; its colliders act for it as kinematic objects. Zeroed
  // velocities mean that it starts from rest if it is made dynamic later.
  if (b.is_kinematic_) {
    b.velocity_ = glm::vec3(0.0f);
    b.angular_velocity_ = glm::vec3(0.0f);
    return;
  }
  p.compound = std::make_unique<btCompoundShape>();
  const Transform& t = b.transform();
  const glm::vec3 scale = t.lossyScale();
  for (Collider* c : colliders_) {
    if (c->proxy_->body != &b || &c->entity() != &b.entity() || c->isTrigger() ||
        c->kind() == ShapeKind::kMesh)
      continue;
    // Built afresh rather than shared with the collider's proxy, so either side can be rebuilt
    // without leaving the other a dangling shape.
    p.parts.push_back(BuildShape(c->ScaledLocalShape(scale)));
    p.compound->addChildShape(p.parts.back().offset, p.parts.back().shape.get());
  }
  btVector3 inertia(0, 0, 0);
  // An empty compound has no extent to work from. Its inertia stays zero, which Bullet takes as a
  // body that no torque turns.
  if (!p.parts.empty()) p.compound->calculateLocalInertia(b.mass_, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, p.compound.get(), inertia);
  info.m_startWorldTransform = Pose(t);
  // Bullet's damping ends at 1, so a drag of 3 counts as 1.
  info.m_linearDamping = std::min(1.0f, b.drag_);
  info.m_angularDamping = std::min(1.0f, b.angular_drag_);
  p.body = std::make_unique<btRigidBody>(info);
  p.body->setUserPointer(&b);
  // Must be set before addRigidBody, which otherwise gives the body the world's gravity; it also
  // keeps later SetGravity calls from reaching it.
  if (!b.use_gravity_) p.body->setFlags(p.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bullet pairs two objects when each one's mask holds the other's group. This mask lacks the
  // proxy and trigger groups, so a body never collides with its own colliders' objects.
  bullet_->world.addRigidBody(p.body.get(), kBodyGroup, kStaticGroup | kBodyGroup);
  if (!b.use_gravity_) p.body->setGravity(btVector3(0, 0, 0));
  p.body->setLinearVelocity(velocity);
  p.body->setAngularVelocity(spin);
  p.placed = t.localToWorld();
  p.seen = Transform::writeCount();
}

// ---------------------------------------------------------------- transforms

void PhysicsWorld::SyncTransforms() {
  // Shapes and links come first, so the passes below work on rebuilt objects.
  Refresh();
  if (remark_ || marking_ != Transform::physicsMarking() ||
      marked_hierarchy_ != Transform::hierarchyChanges()) {
    // What lies above the colliders and bodies may have changed: mark afresh,
    // and look over everything once, for writes the old marks missed.
    Remark();
  } else if (Transform::physicsWriteCount() == synced_writes_) {
    return;  // nothing at or above a collider or a body was written
  }
  for (Collider* c : colliders_) SyncCollider(*c);
  for (RigidBody* b : bodies_) SyncBody(*b);
  // SyncCollider queues a rebuild when a scale changed; this carries it out before Bullet is read.
  Refresh();
  synced_writes_ = Transform::physicsWriteCount();
}

// Each transform is marked once: with two colliders under one root, the second walk stops where it
// meets the first one's path.
void PhysicsWorld::Remark() {
  marking_ = Transform::BeginPhysicsMarking();
  const auto mark = [this](Transform& from) {
    // Above an already marked transform everything is marked.
    for (Transform* t = &from; t && t->physicsMark() != marking_; t = t->parent())
      t->MarkForPhysics(marking_);
  };
  for (Collider* c : colliders_) mark(c->transform());
  for (RigidBody* b : bodies_) mark(b->transform());
  marked_hierarchy_ = Transform::hierarchyChanges();
  remark_ = false;
}

void PhysicsWorld::SyncCollider(Collider& c) {
  ColliderProxy& p = *c.proxy_;
  const Transform& t = c.transform();
  // Cheap tests come first: the write stamps, then the matrix, which also catches writes that
  // changed nothing.
  if (!WrittenSince(t, p.seen)) return;
  p.seen = Transform::writeCount();
  const glm::mat4 m = t.localToWorld();
  if (m == p.placed) return;
  p.placed = m;
  // Size is part of the shape, so a new scale needs a rebuild; a plain move needs just a new pose.
  if (t.lossyScale() != p.scale) {
    ColliderChanged(c);
    return;
  }
  p.object.setWorldTransform(Pose(t) * p.shape.offset);
  // Without this the broad phase would keep the old box, and queries at the new place could miss
  // the collider.
  bullet_->world.updateSingleAabb(&p.object);
}

void PhysicsWorld::SyncBody(RigidBody& b) {
  BodyProxy& p = *b.proxy_;
  // Kinematic bodies end here; SyncCollider moves their colliders.
  if (!p.body) return;
  const Transform& t = b.transform();
  if (!WrittenSince(t, p.seen)) return;
  p.seen = Transform::writeCount();
  const glm::mat4 m = t.localToWorld();
  if (m == p.placed) return;
  // Put there by hand: the body jumps, keeping its velocity.
  p.placed = m;
  const btTransform pose = Pose(t);
  p.body->setWorldTransform(pose);
  p.body->setInterpolationWorldTransform(pose);
  // Wakes a sleeping body, which would otherwise hang where it was put.
  p.body->activate(true);
  bullet_->world.updateSingleAabb(p.body.get());
}

void PhysicsWorld::WriteBack() {
  for (RigidBody* b : bodies_) {
    BodyProxy& p = *b->proxy_;
    // A body at rest sleeps (it wakes when pushed, placed or struck), and
    // what sleeps has not moved: its transform is left unwritten, so the
    // colliders need no new look for it.
    if (!p.body || !p.body->isActive()) continue;
    const btTransform& pose = p.body->getWorldTransform();
    Transform& t = b->transform();
    t.SetPosition(ToGlm(pose.getOrigin()));
    t.SetRotation(ToGlm(pose.getRotation()));
    // Recorded after both writes, so that SyncBody does not take the simulation's own move for one
    // made by hand.
    p.placed = t.localToWorld();
    p.seen = Transform::writeCount();
  }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::RunStage(double step) {
  SyncTransforms();
  if (!bodies_.empty()) {
    // With 0 sub-steps allowed, Bullet advances by the whole of `step` at once: 0.02 is a single
    // step of 0.02 seconds, with no remainder carried over.
    bullet_->world.stepSimulation(static_cast<btScalar>(step), 0);
    WriteBack();
    // The colliders' own objects did not move with the bodies; this brings them along, so triggers
    // see this step's places.
    SyncTransforms();
  }
  UpdateTriggers();
}

void PhysicsWorld::UpdateTriggers() {
  overlaps_.clear();
  CastQuery query(bullet_->world);
  const CastFilter filter{kStaticGroup | kTriggerGroup | kProxyGroup, kAllLayers};
  // `accept` captures this by reference, so it has to be set before each Overlapping call.
  Collider* trigger = nullptr;
  // Pairs need a rigid body on one side; colliders of one object or one body
  // never pair; a pair of triggers is looked for from its older one only.
  const std::function<bool(Collider&)> accept = [&trigger](Collider& other) {
    if (&other == trigger || &other.entity() == &trigger->entity()) return false;
    RigidBody* mine = trigger->proxy_->body;
    RigidBody* theirs = other.proxy_->body;
    if (!mine && !theirs) return false;
    // Both null was refused above, so equal here means one shared body.
    if (mine == theirs) return false;
    // With triggers 3 and 7, the search from 3 takes 7 and the search from 7 refuses 3, so the
    // pair is listed once. Solids pass whatever their id, as they never search themselves.
    return !other.isTrigger() || other.proxy_->id > trigger->proxy_->id;
  };
  for (Collider* c : colliders_) {
    if (!c->isTrigger()) continue;
    trigger = c;
    found_.clear();
    query.Overlapping(c->proxy_->object, filter, accept, found_);
    // Bullet's broadphase order is its own; pairs begin in creation order.
    std::sort(found_.begin(), found_.end(),
              [](const Collider* x, const Collider* y) { return x->proxy_->id < y->proxy_->id; });
    for (Collider* other : found_) overlaps_.emplace_back(c, other);
  }
  triggers_->Step(overlaps_);
}

// ---------------------------------------------------------------- queries

void PhysicsWorld::ForEachCollider(const std::function<void(Collider&)>& visit) {
  SyncTransforms();
  // A visit may enable or disable colliders and so change colliders_. The copy keeps the loop
  // valid, and the test passes over those disabled meanwhile; new ones are not visited.
  const std::vector<Collider*> all = colliders_;
  for (Collider* c : all)
    if (c->world_ == this) visit(*c);
}

// Static here means solid and without any body. This is narrower than kStaticGroup, which also
// holds a kinematic body's colliders.
void PhysicsWorld::ForEachStaticCollider(const std::function<void(Collider&)>& visit) {
  SyncTransforms();
  const std::vector<Collider*> all = colliders_;
  for (Collider* c : all)
    if (c->world_ == this && !c->isTrigger() && !c->proxy_->body) visit(*c);
}

CastFilter PhysicsWorld::FilterFor(LayerMask mask, TriggerHits triggers) const {
  // kBodyGroup is left out: a moving body is hit through its colliders' own objects, whose user
  // pointer is a Collider, while a btRigidBody's is the RigidBody.
  int groups = kStaticGroup | kProxyGroup;
  if (triggers == TriggerHits::kCollide) groups |= kTriggerGroup;
  return CastFilter{groups, mask};
}

bool PhysicsWorld::Prepare(glm::vec3& direction, float& max_distance) {
  const float length = glm::length(direction);
  // Written so that NaN is refused. A distance of 0 passes, for the sphere casts that accept it;
  // the others test for it themselves.
  if (!(length > 1e-12f) || !(max_distance >= 0)) return false;
  // Only the direction is scaled: (0, 0, 2) with distance 5 still reaches 5 metres, not 10.
  direction /= length;
  max_distance = std::min(max_distance, kMaxCastDistance);
  SyncTransforms();
  return true;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float max_distance, LayerMask mask,
                                                TriggerHits triggers) {
  if (!Prepare(direction, max_distance) || max_distance <= 0) return std::nullopt;
  return CastQuery(bullet_->world)
      .RayNearest(origin, direction, max_distance, FilterFor(mask, triggers));
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                                 float max_distance, LayerMask mask,
                                                 TriggerHits triggers) {
  if (!Prepare(direction, max_distance) || max_distance <= 0) return {};
  return CastQuery(bullet_->world)
      .RayAll(origin, direction, max_distance, FilterFor(mask, triggers));
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius,
                                                   glm::vec3 direction, float max_distance,
                                                   LayerMask mask, TriggerHits triggers) {
  // A radius of 0, below 0 or NaN makes it a plain ray.
  if (!(radius > 0)) return Raycast(origin, direction, max_distance, mask, triggers);
  if (!Prepare(direction, max_distance) || max_distance <= 0) return std::nullopt;
  auto hits =
      CastQuery(bullet_->world)
          .Sphere(origin, radius, direction, max_distance, FilterFor(mask, triggers), false);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(glm::vec3 origin, float radius,
                                                    glm::vec3 direction, float max_distance,
                                                    LayerMask mask, TriggerHits triggers) {
  std::vector<RaycastHit> hits;
  SphereCastAll(origin, radius, direction, max_distance, hits, mask, triggers);
  return hits;
}

void PhysicsWorld::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                 float max_distance, std::vector<RaycastHit>& hits, LayerMask mask,
                                 TriggerHits triggers) {
  hits.clear();
  if (!(radius > 0)) {
    hits = RaycastAll(origin, direction, max_distance, mask, triggers);
    return;
  }
  // Distance 0 is let through, unlike in SphereCast: it reports what the start sphere overlaps.
  if (!Prepare(direction, max_distance)) return;
  CastQuery(bullet_->world)
      .Sphere(origin, radius, direction, max_distance, FilterFor(mask, triggers), true, hits);
}

std::optional<RaycastHit> PhysicsWorld::SphereCastAgainst(const Collider& target, glm::vec3 origin,
                                                          float radius, glm::vec3 direction,
                                                          float max_distance, LayerMask mask,
                                                          TriggerHits triggers) {
  // No ray stands in for a radius of 0 here; the answer is no hit.
  if (!(radius > 0) || !Prepare(direction, max_distance)) return std::nullopt;
  // Prepare's sync may have rebuilt it; its place in the world is final now.
  if (target.world_ != this || !target.proxy_->group) return std::nullopt;
  const CastFilter filter = FilterFor(mask, triggers);
  // SphereAgainst leaves the filter to its caller, so group and layer are tested here as bit
  // masks.
  if (!(target.proxy_->group & filter.groups) || !(LayerBit(target.layer()) & filter.layers))
    return std::nullopt;
  return CastQuery(bullet_->world)
      .SphereAgainst(target.proxy_->object, origin, radius, direction, max_distance);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                                   TriggerHits triggers) {
  std::vector<Collider*> out;
  // Radius 0 is allowed; a negative one or NaN gives an empty list.
  if (!(radius >= 0)) return out;
  SyncTransforms();
  btSphereShape sphere(radius);
  // The probe lives on the stack and is never added to the world, so it cannot turn up in its own
  // result.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  CastQuery(bullet_->world).Overlapping(probe, FilterFor(mask, triggers), nullptr, out);
  // Creation order, in place of whatever order Bullet's broad phase gave.
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->proxy_->id < b->proxy_->id; });
  return out;
}

}  // namespace sl
