#pragma once
// The game's rules on the framework's crosshair: how far the aim tracking
// reaches by the wielded weapon (the knife 1.25 m, the grenade throw not at
// all, any other weapon as far as the crosshair looks), and, in automatic
// fire, firing while an enemy is tracked within reach (ISFireStart once per
// sweep hit on it; a weapon that fires once a press is let go after each of
// its shots, so it fires again at its own rate) and stopping on every frame
// without one. In tap-to-fire the
// tracking still moves the crosshair and changes its texture but never starts
// or stops firing.

#include <string_view>

#include "platform/core/class_builder.h"
#include "platform/fps/crosshair.h"

namespace game {

class GameCrosshair : public sl::Crosshair {
  SL_COMPONENT(GameCrosshair, sl::Crosshair)
  static constexpr std::string_view kKnife = "1Knife";
  static constexpr std::string_view kGrenadeThrow = "5GrenadeThrow";
  static constexpr float kKnifeReach = 1.25f;

  // The reach for a wielded weapon's name; maxDistance for most.
  float ReachOf(std::string_view weaponName) const;

 protected:
  float TrackingReach() const override;
  void OnEnemyInReach() override;
  void OnNoEnemyInReach() override;
};

}  // namespace game
