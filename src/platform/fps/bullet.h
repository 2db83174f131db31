#pragma once
// One round of a weapon's shot: a copy of the weapon's bullet template that
// casts a ray through the physics world and is removed again at once. On the
// first solid collider on its path it runs, in this order:
//
// 1. impact effect: a copy of the effect template for the hit surface (its
//    SurfaceType), at the hit point with its forward axis along the surface
//    normal, from the framework's object pool while one is active;
// 2. impact sound: the surface's clip, once, on the effect copy's audio
//    source, or on the shooter's when the copy has none;
// 3. push: an impulse of impactForce along the flight, at the hit point, on the
//    hit collider's rigid body;
// 4. damage step (DamageMode): with a message (modes 2, 3), the game's hook
//    BeforeDamageMessage, then the message `damageMethodName` with the damage
//    to the object of the hit collider; then (modes 1, 3) the enabled hit zone
//    on that object (HitZone) takes it, or without one the damage handler of
//    that object or a parent. A zone or handler on the hit object that the
//    message reached (it answers that name) is not given the hit twice.
//    The whole step is one blow (damage_info.h): the message's bare amount
//    reaches a handler with the round's point, flight and shooter;
//    then the game's hook AfterDamageStep, whatever the mode;
// 5. removal, through the framework's destroy utility (back to the pool).
//
// A round whose damage step reached something with health left (a damage
// handler on the hit object or a parent, alive before the hit) reports it on
// the shooting player's roundHit message (the PlayerEvents above the shooter).
//
// A bullet that hits nothing within its range is removed as well.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/template_asset.h"
#include "platform/fps/damage_mode.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

namespace sl {

class Bullet : public Behaviour {
  SL_COMPONENT(Bullet, Behaviour)
  float damage = 1;
  DamageMode damageMode = DamageMode::kDamageHandler;  // [Limits: 0..3]
  std::string damageMethodName = "Damage";
  LayerMask hitLayers = kAllLayers;
  // Newton seconds given to a hit rigid body along the flight [Limits: >= 0].
  float impactForce = 0;

  // For surfaces that are unmarked or not listed below; either may be unset.
  Template* impactEffect = nullptr;
  AudioClip* impactSound = nullptr;
  float impactVolume = 1;  // [Limits: 0..1]
  // Per surface name, entry by entry; a missing or unset entry falls back to
  // the defaults above.
  std::vector<std::string> surfaceNames;
  std::vector<Template*> surfaceEffects;
  std::vector<AudioClip*> surfaceSounds;

  // Casts from `origin` along `direction` (any length but zero) for `range`
  // metres and runs the hit steps on the first solid collider of hitLayers,
  // not one the origin lies inside; then removes the bullet. Returns the hit.
  std::optional<RaycastHit> Fly(glm::vec3 origin, glm::vec3 direction, float range,
                                Entity* shooter = nullptr);

  // Unit direction of the flight under way.
  glm::vec3 flightDirection() const { return direction_; }
  // The object that fired it (the weapon), if any.
  Entity* shooter() const { return shooter_.get(); }

 protected:
  // The game's rules on a hit that is delivered by message, just before the
  // message goes; may change `damage`. Does nothing unless overridden.
  virtual void BeforeDamageMessage(const RaycastHit& /*hit*/) {}
  // The game's rules once a hit's damage step is done (before the roundHit
  // report): the hit has had its damage. Does nothing unless overridden.
  virtual void AfterDamageStep(const RaycastHit& /*hit*/) {}

 private:
  void SpawnImpact(const RaycastHit& hit);
  void Push(const RaycastHit& hit) const;
  void DamageStep(const RaycastHit& hit);
  void Deliver(const RaycastHit& hit);
  // Index into the surface lists; -1 for an unlisted surface.
  int SurfaceIndex(const Entity& hit) const;

  glm::vec3 direction_{0, 0, 1};
  Ref<Entity> shooter_;
};

// The rotation that turns the forward axis (0, 0, 1) onto `forward` (unit length).
glm::quat RotationTowards(glm::vec3 forward);

}  // namespace sl
