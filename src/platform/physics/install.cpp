/*
 * Registers the physics world as a module of the physics stage, and the collider and body classes
 * as components, after installing core.
 */
#include "platform/physics/install.h"

#include "platform/core/install.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace sl::physics {

void Install(Installer& in) {
  // When Begin returns false the function leaves at once, and neither core nor any physics class
  // is registered by this call.
  if (!in.Begin("sl_physics")) return;
  core::Install(in);
  in.Module<PhysicsWorld>(FrameStage::kPhysics);
  in.Class<BoxCollider>();
  in.Class<CapsuleCollider>();
  in.Class<Collider>();
  in.Class<MeshCollider>();
  in.Class<RigidBody>();
  in.Class<SphereCollider>();
}

}  // namespace sl::physics
