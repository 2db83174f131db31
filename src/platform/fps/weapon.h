#pragma once
// A weapon the player carries: an object under the player whose name is the
// weapon's name. It keeps the counts and the reload and fire-rate timing; the
// weapon set decides when it is asked to shoot or reload.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class Weapon : public Behaviour {
  SL_COMPONENT(Weapon, Behaviour)
  int ammo = 10;  // rounds in the clip; at most clipSize (not checked)
  int clipSize = 10;
  int clips = 3;         // spare full clips
  float reloadTime = 1;  // seconds of game time
  float fireRate = 10;   // shots per second
  bool canZoom = true;

  const std::string& weaponName() const;
  bool reloading() const { return reloading_; }
  bool CanShoot() const { return ammo > 0 && !reloading_; }
  bool CanReload() const { return !reloading_ && ammo < clipSize && clips > 0; }

  // One round, at most one per 1/fireRate seconds; false when the clip is
  // empty, a reload runs or the last shot is too recent. `now` is game time.
  bool TryShoot(double now);
  // False when CanReload() is false.
  bool BeginReload(double now);
  // Fills the clip from one spare clip once the reload time has passed;
  // true at that moment.
  bool FinishReloadIfDue(double now);
  // The clip stays as it was.
  void CancelReload() { reloading_ = false; }

  // Hooks for the game's additions (bullets, sounds, effects).
  virtual void OnShot() {}
  virtual void OnReloaded() {}

 private:
  bool reloading_ = false;
  double reload_done_ = 0;
  double next_shot_ = -1e300;
};

}  // namespace sl
