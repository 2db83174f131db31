/*
 * Tells the base crosshair how far to track for the wielded weapon, and turns its enemy callbacks
 * into start and stop calls on the player input. The weapon status, level and input objects are
 * looked up on each call, so any of them may be absent.
 */
#include "combat/game_crosshair.h"

#include "combat/to_get_active_weapon_status.h"
#include "mission/game_player_input.h"
#include "mission/level_manager_script.h"

namespace game {
namespace {

// Without a level manager, automatic fire counts as off.
bool AutoFiring() {
  const LevelManagerScript* level = LevelManagerScript::instance.get();
  return level && level->isAutoFiring;
}

}  // namespace

SL_DEFINE_COMPONENT(GameCrosshair, sl::Crosshair) {}

float GameCrosshair::ReachOf(std::string_view weaponName) const {
  if (weaponName == kKnife) return kKnifeReach;
  if (weaponName == kGrenadeThrow) return 0;
  return maxDistance;
}

float GameCrosshair::TrackingReach() const {
  const ToGetActiveWeaponStatus* status = ToGetActiveWeaponStatus::instance.get();
  // Without a status object the name is empty, which matches neither special weapon and so gives
  // maxDistance.
  return ReachOf(status ? status->activeWeaponName : std::string_view());
}

void GameCrosshair::OnEnemyInReach() {
  if (!AutoFiring()) return;
  if (GamePlayerInput* input = GamePlayerInput::instance.get()) input->ISFireStart();
}

void GameCrosshair::OnNoEnemyInReach() {
  // Without this check, tap-to-fire shooting would be stopped on every frame with no enemy in
  // reach.
  if (!AutoFiring()) return;
  if (GamePlayerInput* input = GamePlayerInput::instance.get()) input->ISFireStop();
}

}  // namespace game
