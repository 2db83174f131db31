/*
 * Derives a collider's shape from its object's transform, answers point questions about it, and
 * passes changes on to PhysicsWorld. ScaledLocalShape puts centre, turn and the kind's sizes
 * together in the object's frame; worldShape carries that into the world, and WorldTriangles,
 * ContainsPoint and ClosestPoint start from worldShape, computed anew on each call. Setters store
 * the value and then notify world_, which is null while the collider is out of play. PhysicsWorld
 * sets and clears world_; the methods here just read it.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/entity.h"
#include "platform/physics/collider_proxy.h"
#include "platform/physics/physics_world.h"

namespace sl {

namespace {

// to_chars writes no terminator, hence the string made from the two pointers; 1000 gives "1000 m".
std::string Metres(float v) {
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr) + " m";
}

// A scene's collider as built: its size along its own axes, with its
// object's scale, and where its corners lie in the world (as the navigation
// mesh takes them). Written so that a NaN breaks one or the other.
std::string OutOfBounds(const Collider& c) {
  const WorldShape shape = c.ScaledLocalShape(c.transform().lossyScale());
  glm::vec3 size(0);
  switch (shape.kind) {
    case ShapeKind::kBox:
      size = shape.halfExtents * 2.0f;
      break;
    case ShapeKind::kSphere:
      size = glm::vec3(shape.radius * 2);
      break;
    case ShapeKind::kCapsule:
      size = glm::vec3(shape.radius * 2, shape.height, shape.radius * 2);
      break;
    case ShapeKind::kMesh:
      // A mesh without triangles keeps size 0 and passes.
      if (!shape.triangles.empty()) {
        glm::vec3 low = shape.triangles[0], high = low;
        for (const glm::vec3& v : shape.triangles) low = glm::min(low, v), high = glm::max(high, v);
        size = high - low;
      }
      break;
  }
  for (int axis = 0; axis < 3; ++axis)
    if (!(size[axis] <= kMaxColliderSize))
      return "it is " + Metres(size[axis]) + " across, more than a collider may be (" +
             Metres(kMaxColliderSize) + ")";
  // The farthest corner past the reach along each axis (a NaN is past it).
  glm::vec3 past(0);
  // `past` keeps the farthest offender per axis: corners at x 12000 and -15000 report -15000.
  // Corners within reach leave it at 0, which the loop below reads as no complaint.
  for (const glm::vec3& v : c.WorldTriangles())
    for (int axis = 0; axis < 3; ++axis)
      if (!(std::abs(v[axis]) <= kMaxColliderReach) && !(std::abs(v[axis]) <= std::abs(past[axis])))
        past[axis] = v[axis];
  for (int axis = 0; axis < 3; ++axis)
    if (past[axis] != 0)  // NaN too
      return "it reaches " + Metres(past[axis]) + " along the world's " + "xyz"[axis] +
             " axis, farther than a collider may lie from the origin (" +
             Metres(kMaxColliderReach) + ")";
  return {};
}

}  // namespace

SL_DEFINE_COMPONENT(Collider, Behaviour) {
  b.Property("isTrigger", &Collider::isTrigger, &Collider::SetTrigger);
  b.Property("enabled", &Collider::enabled, &Collider::SetEnabled);
  b.Property("center", &Collider::center, &Collider::SetCenter)
      .Within(-kMaxColliderReach, kMaxColliderReach);
  // Within sees the raw field, this rule the built result: a centre of 9000 under a scale of 2
  // passes the first but lies 18000 from its object.
  b.SceneRule(&OutOfBounds);
}

Collider::Collider() : proxy_(std::make_unique<ColliderProxy>()) {}

Collider::~Collider() {
  // The engine's teardown frees objects without disabling them first.
  if (world_) world_->Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (is_trigger_ == trigger) return;
  is_trigger_ = trigger;
  if (world_) world_->ColliderChanged(*this);
}

void Collider::SetCenter(glm::vec3 center) {
  center_ = center;
  ShapeChanged();
}

// Out of the world there is nothing to tell: Add queues the collider, and its shape is then built
// from the fields as they stand.
void Collider::ShapeChanged() {
  if (world_) world_->ColliderChanged(*this);
}

int Collider::layer() const {
  return entity().layer();
}

// Remove leaves the old id in the proxy, so world_ decides whether it still counts.
std::uint64_t Collider::worldOrder() const {
  return world_ ? proxy_->id : 0;
}

RigidBody* Collider::attachedRigidBody() const {
  return world_ ? proxy_->body : nullptr;
}

void Collider::OnEnable() {
  PhysicsWorld::Of(Engine::Get()).Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

WorldShape Collider::ScaledLocalShape(glm::vec3 scale) const {
  WorldShape shape;
  shape.kind = kind();
  shape.center = center_ * scale;
  shape.rotation = LocalTurn();
  DescribeScaled(shape, scale);
  return shape;
}

WorldShape Collider::worldShape() const {
  const Transform& t = transform();
  WorldShape shape = ScaledLocalShape(t.lossyScale());
  const glm::vec3 position = t.position();
  const glm::quat rotation = t.rotation();
  // The centre is already scaled, so it is turned first and then moved: an object at (10, 0, 0)
  // turned 90 degrees about y puts a centre of (1, 0, 0) at (10, 0, -1).
  shape.center = position + rotation * shape.center;
  shape.rotation = glm::normalize(rotation * shape.rotation);
  for (glm::vec3& v : shape.triangles) v = position + rotation * v;
  return shape;
}

std::vector<glm::vec3> Collider::WorldTriangles() const {
  std::vector<glm::vec3> out;
  AppendTriangles(worldShape(), out);
  return out;
}

bool Collider::ContainsPoint(glm::vec3 world) const {
  const WorldShape s = worldShape();
  // In the shape's own frame the tests below can take its axes as x, y and z.
  const glm::vec3 p = glm::inverse(s.rotation) * (world - s.center);
  // As for casts: a point on the surface is inside.
  constexpr float kSlack = 1e-5f;
  switch (s.kind) {
    case ShapeKind::kBox:
      return std::abs(p.x) <= s.halfExtents.x + kSlack &&
             std::abs(p.y) <= s.halfExtents.y + kSlack && std::abs(p.z) <= s.halfExtents.z + kSlack;
    case ShapeKind::kSphere:
      return glm::length(p) <= s.radius + kSlack;
    case ShapeKind::kCapsule: {
      // Half the straight part between the cap centres; a height under twice the radius gives 0, a
      // sphere. With height 2 and radius 0.5 it is 0.5, so (0, 1, 0) ends up 0.5 from the segment
      // and is inside.
      const float half = std::max(0.0f, s.height / 2 - s.radius);
      glm::vec3 q = p;
      q.y -= std::clamp(p.y, -half, half);
      return glm::length(q) <= s.radius + kSlack;
    }
    case ShapeKind::kMesh:
      return false;
  }
  return false;
}

glm::vec3 Collider::ClosestPoint(glm::vec3 world) const {
  const WorldShape s = worldShape();
  const glm::vec3 p = glm::inverse(s.rotation) * (world - s.center);
  glm::vec3 q = p;
  switch (s.kind) {
    case ShapeKind::kBox:
      q = glm::clamp(p, -s.halfExtents, s.halfExtents);
      break;
    case ShapeKind::kSphere:
      if (glm::length(p) > s.radius) q = glm::normalize(p) * s.radius;
      break;
    case ShapeKind::kCapsule: {
      const float half = std::max(0.0f, s.height / 2 - s.radius);
      const glm::vec3 axis(0, std::clamp(p.y, -half, half), 0);
      const glm::vec3 out = p - axis;
      // For height 2 and radius 0.5, the point (0, 3, 0) has its nearest axis point at (0, 0.5, 0)
      // and is pulled in to (0, 1, 0).
      if (glm::length(out) > s.radius) q = axis + glm::normalize(out) * s.radius;
      break;
    }
    case ShapeKind::kMesh: {
      // Corners are world points already.
      glm::vec3 best = s.center;
      // Negative means no corner yet. Among equally near corners the first wins, and a mesh
      // without triangles answers its centre.
      float best_d = -1;
      for (const glm::vec3& v : s.triangles)
        if (const float d = glm::length(v - world); best_d < 0 || d < best_d) {
          best = v;
          best_d = d;
        }
      return best;
    }
  }
  return s.center + s.rotation * q;
}

}  // namespace sl
