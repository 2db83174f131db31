/*
 * Keeps a body's settings and passes them to its Bullet counterpart, proxy_->body, which may be
 * absent. Enabling hands the object to PhysicsWorld; disabling or destroying it takes it out
 * again. Mass, gravity and kinematic changes are only reported through BodyChanged, while damping,
 * velocities and forces go straight to the Bullet body. Velocity and force calls run ApplyChanges
 * first, so they act on the body as it stands after pending changes.
 */
#include "platform/physics/rigid_body.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

#include "platform/core/engine.h"
#include "platform/physics/body_proxy.h"
#include "platform/physics/physics_world.h"

namespace sl {
namespace {
// Below this a body's mass would make its inverse blow up.
constexpr float kMinMass = 1e-4f;
constexpr float kRadiansPerDegree = glm::pi<float>() / 180;
}  // namespace

SL_DEFINE_COMPONENT(RigidBody, Behaviour) {
  b.Property("mass", &RigidBody::mass, &RigidBody::SetMass);
  b.Property("drag", &RigidBody::drag, &RigidBody::SetDrag).AtLeast(0);
  b.Property("angularDrag", &RigidBody::angularDrag, &RigidBody::SetAngularDrag).AtLeast(0);
  b.Property("useGravity", &RigidBody::useGravity, &RigidBody::SetUseGravity);
  b.Property("isKinematic", &RigidBody::isKinematic, &RigidBody::SetKinematic);
  b.Property("velocity", &RigidBody::velocity, &RigidBody::SetVelocity);
  b.Property("angularVelocity", &RigidBody::angularVelocity, &RigidBody::SetAngularVelocity);
}

RigidBody::RigidBody() : proxy_(std::make_unique<BodyProxy>()) {}

RigidBody::~RigidBody() {
  // The engine's teardown frees objects without disabling them first.
  if (world_) world_->Remove(*this);
}

void RigidBody::OnEnable() {
  PhysicsWorld::Of(Engine::Get()).Add(*this);
}

void RigidBody::OnDisable() {
  if (world_) world_->Remove(*this);
}

void RigidBody::SetMass(float kilograms) {
  // The limit is the first argument, so std::max returns it for NaN as well as for zero or
  // negative input: -5 becomes 0.0001.
  mass_ = std::max(kMinMass, kilograms);
  if (world_) world_->BodyChanged(*this);
}

void RigidBody::SetDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  // setDamping takes both values at once, so the angular one is passed again unchanged. With no
  // simulated body the field alone holds the setting.
  if (btRigidBody* sim = proxy_->body.get()) sim->setDamping(drag_, angular_drag_);
}

void RigidBody::SetAngularDrag(float drag) {
  angular_drag_ = std::max(0.0f, drag);
  if (btRigidBody* sim = proxy_->body.get()) sim->setDamping(drag_, angular_drag_);
}

void RigidBody::SetUseGravity(bool use) {
  // An unchanged value must not reach BodyChanged: a rebuild would lose forces waiting for the
  // next step.
  if (use_gravity_ == use) return;
  use_gravity_ = use;
  if (world_) world_->BodyChanged(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  if (is_kinematic_ == kinematic) return;
  is_kinematic_ = kinematic;
  if (world_) world_->BodyChanged(*this);
}

glm::vec3 RigidBody::velocity() const {
  // Pending changes may replace the simulated body, so the pointer is read only afterwards.
  if (world_) world_->ApplyChanges();
  if (const btRigidBody* sim = proxy_->body.get()) return ToGlm(sim->getLinearVelocity());
  return velocity_;
}

void RigidBody::SetVelocity(glm::vec3 velocity) {
  // Stored before ApplyChanges, so a body that enters the simulation during that call can start
  // with the new value.
  velocity_ = velocity;
  if (world_) world_->ApplyChanges();
  if (btRigidBody* sim = proxy_->body.get()) {
    sim->setLinearVelocity(ToBullet(velocity));
    // Bullet does not move a sleeping body, and setting its velocity does not wake it.
    sim->activate(true);
  }
}

glm::vec3 RigidBody::angularVelocity() const {
  if (world_) world_->ApplyChanges();
  // Bullet works in radians per second: about 3.14 there reads back as 180 degrees.
  if (const btRigidBody* sim = proxy_->body.get())
    return ToGlm(sim->getAngularVelocity()) / kRadiansPerDegree;
  return angular_velocity_;
}

void RigidBody::SetAngularVelocity(glm::vec3 degrees_per_second) {
  angular_velocity_ = degrees_per_second;
  if (world_) world_->ApplyChanges();
  if (btRigidBody* sim = proxy_->body.get()) {
    sim->setAngularVelocity(ToBullet(degrees_per_second * kRadiansPerDegree));
    sim->activate(true);
  }
}

void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
  if (world_) world_->ApplyChanges();
  btRigidBody* sim = proxy_->body.get();
  // Without a simulated body the call is dropped; unlike a velocity, a force is not stored for
  // later.
  if (!sim) return;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::kForce:
      sim->applyCentralForce(f);
      break;
    case ForceMode::kAcceleration:
      // Bullet divides by the mass, so multiplying by it first cancels that: 2 m/s² on a 5 kg body
      // is applied as 10 N.
      sim->applyCentralForce(f * mass_);
      break;
    case ForceMode::kImpulse:
      sim->applyCentralImpulse(f);
      break;
    case ForceMode::kVelocityChange:
      sim->applyCentralImpulse(f * mass_);
      break;
  }
  sim->activate(true);
}

void RigidBody::AddForceAtPosition(glm::vec3 force, glm::vec3 point, ForceMode mode) {
  if (world_) world_->ApplyChanges();
  btRigidBody* sim = proxy_->body.get();
  if (!sim) return;
  // Bullet wants an offset from the centre of mass in world axes, not a world point. A point at
  // the centre gives a zero offset and no turning.
  const btVector3 at = ToBullet(point) - sim->getCenterOfMassPosition();
  btVector3 f = ToBullet(force);
  if (mode == ForceMode::kAcceleration || mode == ForceMode::kVelocityChange) f *= mass_;
  if (mode == ForceMode::kForce || mode == ForceMode::kAcceleration)
    sim->applyForce(f, at);
  else
    sim->applyImpulse(f, at);
  sim->activate(true);
}

}  // namespace sl
