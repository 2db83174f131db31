#pragma once
// A weapon the player carries: an object under the player whose name is the
// weapon's name. It keeps the counts and the reload and fire-rate timing; the
// weapon set decides when it is asked to shoot or reload.
//
// Each shot takes ammoPerShot rounds from the clip and sends something out of
// the barrel from the aim: the muzzle object when set, else the player's
// first-person camera (above the weapon, or under the player object holding
// it), else the weapon's own object, along its forward axis.
// - With a bullet template: bulletsPerShot copies of it fly (Bullet::Fly),
//   each turned off the aim by up to `spread` degrees, as far as `range`.
// - With a projectile template instead: one copy of it is thrown from the aim
//   at throwSpeed along the aim (its rigid body's velocity).
// - With neither, a shot only counts ammunition.
//
// A shot of rounds (a bullet template) is announced on the player's `shot`
// message (the PlayerEvents above the weapon) before its rounds fly, so the
// `roundHit`s its rounds report belong to it.
//
// What the player reads about the weapon (its name on the HUD, its picture) is
// data beside the name the framework selects it by: displayName and icon.

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/template_asset.h"
#include "platform/fps/callback_list.h"
#include "platform/render/sprite.h"

namespace sl {

class Weapon : public Behaviour {
  SL_COMPONENT(Weapon, Behaviour)
  int ammo = 10;  // rounds in the clip; at most clipSize (not checked)
  int clipSize = 10;
  int clips = 3;         // spare full clips
  float reloadTime = 1;  // seconds of game time
  float fireRate = 10;   // shots per second
  bool canZoom = true;
  // Fires again at the fire rate while the attack lasts; otherwise one shot
  // per start of the attack.
  bool automatic = true;
  int ammoPerShot = 1;  // [Limits: >= 1]

  Template* bullet = nullptr;      // its root carries a Bullet
  int bulletsPerShot = 1;          // [Limits: >= 1]
  float spread = 0;                // degrees off the aim at most [Limits: 0..90]
  float range = 100;               // metres [Limits: > 0]
  Template* projectile = nullptr;  // its root carries the rigid body thrown
  float throwSpeed = 12;           // metres per second [Limits: >= 0]
  Ref<Entity> muzzle;
  // What the HUD calls it; the weapon name while empty.
  std::string displayName;
  Sprite* icon = nullptr;  // its HUD picture; may be unset

  const std::string& weaponName() const;
  // displayName, or the weapon name while it is empty.
  const std::string& shownName() const;
  bool reloading() const { return reloading_; }
  bool CanShoot() const { return ammo >= ammoPerShot && ammo > 0 && !reloading_; }
  bool CanReload() const { return !reloading_ && ammo < clipSize && clips > 0; }

  // One shot, at most one per 1/fireRate seconds; false when the clip holds
  // too few rounds, a reload runs or the last shot is too recent. `now` is game time.
  bool TryShoot(double now);
  // False when CanReload() is false.
  bool BeginReload(double now);
  // Fills the clip from one spare clip once the reload time has passed;
  // true at that moment.
  bool FinishReloadIfDue(double now);
  // The clip stays as it was.
  void CancelReload() { reloading_ = false; }

  struct Aim {
    glm::vec3 origin{0};
    glm::quat rotation{1, 0, 0, 0};  // its forward axis is the aim
  };
  // Where shots leave from, as of now.
  Aim CurrentAim() const;
  // The aim's forward axis turned by a random angle of up to `spread` degrees
  // (the engine's random numbers), spread evenly over the cone's disc.
  glm::vec3 SpreadDirection(const Aim& aim) const;

  // Hooks for the game's additions (sounds, effects), after each shot's round
  // has left.
  virtual void OnShot() {}
  virtual void OnReloaded() {}
  // Told of every shot, rounds or a throw, after OnShot: what sits beside the
  // weapon and answers its shots (the model in hand kicks) without deriving
  // from it. A listener must not add or remove listeners.
  CallbackList<void()> shotListeners;

 private:
  void Discharge();

  bool reloading_ = false;
  double reload_done_ = 0;
  double next_shot_ = -1e300;
};

}  // namespace sl
