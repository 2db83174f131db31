#pragma once
// A body the physics world moves. A moving (non-kinematic) body is simulated
// from the solid box, sphere and capsule colliders on its own object, under
// gravity when `useGravity` is set, turning about its object's origin; after
// each physics step its pose is written to its object's transform (a body
// with no such collider is a point mass that does not turn). Writing the transform by hand puts the
// body there (its velocity stays). A kinematic body is not simulated: it goes
// wherever its transform is put, and pushes moving bodies on the way.
// Colliders on child objects belong to the body (for trigger events and
// cast hits) and follow their own transforms.
//
// Fields for scene files: mass, drag, angularDrag, useGravity, isKinematic,
// velocity, angularVelocity.

#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class PhysicsWorld;
struct BodyProxy;

enum class ForceMode {
  kForce,           // newtons, over one physics step
  kAcceleration,    // metres per second², over one physics step, mass ignored
  kImpulse,         // newton seconds, at once
  kVelocityChange,  // metres per second, at once, mass ignored
};

class RigidBody : public Behaviour {
  SL_COMPONENT(RigidBody, Behaviour)
  RigidBody();
  ~RigidBody() override;

  float mass() const { return mass_; }
  void SetMass(float kilograms);  // at least 0.0001; a smaller mass counts as that
  float drag() const { return drag_; }
  // Share of its speed a body loses per second; above 1 counts as 1.
  void SetDrag(float drag);
  float angularDrag() const { return angular_drag_; }
  void SetAngularDrag(float drag);  // share of its spin lost per second, as drag
  bool useGravity() const { return use_gravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return is_kinematic_; }
  void SetKinematic(bool kinematic);

  // Metres per second, world. A kinematic body, or one out of play, keeps the
  // value set for when it is simulated; turning kinematic sets it to zero.
  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 velocity);
  // Degrees per second about each world axis; kept like velocity.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(glm::vec3 degrees_per_second);

  // World force through the body's origin; nothing on a kinematic body or one
  // out of play. A force acts over the next physics step (and is lost if the
  // body is rebuilt first: a change of mass, gravity or colliders on its object).
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::kForce);
  // World force at a world point: pushes and turns.
  void AddForceAtPosition(glm::vec3 force, glm::vec3 point, ForceMode mode = ForceMode::kForce);

  // Enabled on an object active in the hierarchy: in the physics world.
  bool inWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  float mass_ = 1;
  float drag_ = 0;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool is_kinematic_ = false;
  // Kept while the body is out of the world, applied when it enters.
  glm::vec3 velocity_{0.0f};
  glm::vec3 angular_velocity_{0.0f};
  PhysicsWorld* world_ = nullptr;     // while in the world
  std::unique_ptr<BodyProxy> proxy_;  // the simulated side, kept by PhysicsWorld
};

}  // namespace sl
