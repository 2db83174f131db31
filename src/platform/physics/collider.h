#pragma once
// The base of every collider: a shape on its object, solid or a trigger, in
// the physics world while enabled on an object active in the hierarchy. It
// follows its object's transform (position, rotation and scale) and sits on
// its object's layer (Entity::layer, 0 to 31).
//
// Fields for scene files: `isTrigger`, `enabled` (the behaviour's own flag),
// `center` (in the object's local space, scaled with it, within
// kMaxColliderReach) and each shape's own fields. Changes through the setters take effect at the
// next physics step or cast.
//
// A collider belongs to the nearest rigid body (RigidBody) enabled on its own
// object or a parent; that link is looked up when either is enabled or the
// body's kinematic flag changes. Colliders without one are static.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/physics/world_shape.h"

namespace sl {

// What a level may ask of a collider, checked where values enter from files:
// each shape's fields keep to them, and a scene file's colliders, once built
// with their objects' positions, turns and scales, are at most
// kMaxColliderSize metres along each of their own axes and lie within
// kMaxColliderReach metres of the origin along each world axis. The levels
// are a few hundred metres across; past these the navigation mesh's grid (a
// cell every quarter metre) takes minutes to build, and then overflows the
// navigation library.
inline constexpr float kMaxColliderSize = 1000;
inline constexpr float kMaxColliderReach = 10000;

class PhysicsWorld;
class RigidBody;
struct ColliderProxy;

class Collider : public Behaviour {
  SL_COMPONENT(Collider, Behaviour)
  Collider();
  ~Collider() override;

  bool isTrigger() const { return is_trigger_; }
  void SetTrigger(bool trigger);
  glm::vec3 center() const { return center_; }
  void SetCenter(glm::vec3 center);
  // The object's layer, 0 to 31.
  int layer() const;
  // Enabled on an object active in the hierarchy: in the physics world.
  bool inWorld() const { return world_ != nullptr; }
  // Rises with each entry into the physics world: orders colliders the same
  // way in every run; 0 while out of it.
  std::uint64_t worldOrder() const;

  // Null while the collider has no rigid body (a static collider).
  RigidBody* attachedRigidBody() const;

  virtual ShapeKind kind() const = 0;
  // The shape where the object stands now.
  WorldShape worldShape() const;
  // worldShape() as triangles (see AppendTriangles).
  std::vector<glm::vec3> WorldTriangles() const;
  // The shape in the object's own frame (origin and axes), with `scale` (the
  // object's lossy scale) applied to sizes, centre and mesh corners.
  WorldShape ScaledLocalShape(glm::vec3 scale) const;
  // Whether a world point lies inside the shape (on its surface counts); a
  // mesh is a surface and has no inside.
  bool ContainsPoint(glm::vec3 world) const;
  // The point of the shape nearest to a world point: the point itself when it
  // lies inside. A mesh, having no inside, answers its nearest corner.
  glm::vec3 ClosestPoint(glm::vec3 world) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // A shape field changed: the physics side is rebuilt before the next
  // physics step or cast.
  void ShapeChanged();
  // Fills the kind's sizes (half extents, radius, height, triangles) into
  // `shape`, scaled by `scale`; centre and kind are the base's.
  virtual void DescribeScaled(WorldShape& shape, glm::vec3 scale) const = 0;
  // The rotation of the shape's axes within the object (a capsule's direction).
  virtual glm::quat LocalTurn() const { return glm::quat(1, 0, 0, 0); }

 private:
  friend class PhysicsWorld;
  bool is_trigger_ = false;
  glm::vec3 center_{0.0f};
  PhysicsWorld* world_ = nullptr;         // while in the world
  std::unique_ptr<ColliderProxy> proxy_;  // the physics side, kept by PhysicsWorld
};

}  // namespace sl
