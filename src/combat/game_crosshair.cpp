#include "combat/game_crosshair.h"

#include "combat/to_get_active_weapon_status.h"
#include "mission/game_player_input.h"
#include "mission/level_manager_script.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_set.h"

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
  GamePlayerInput* input = GamePlayerInput::instance.get();
  if (!input) return;
  // A weapon that fires once a press (a shotgun, the knife) would fire once
  // for the whole tracking under a held fire flag: once its attack has
  // started it is let go, and the flag starts it again on the next frame,
  // so it fires at its own rate for as long as the enemy is tracked.
  const sl::WeaponSet* set = input->entity().GetComponent<sl::WeaponSet>();
  const sl::Weapon* weapon = set ? set->current() : nullptr;
  if (weapon && !weapon->automatic && input->player && input->player->attack.active())
    input->player->attack.TryStop();
  input->ISFireStart();
}

void GameCrosshair::OnNoEnemyInReach() {
  // Without this check, tap-to-fire shooting would be stopped on every frame with no enemy in
  // reach.
  if (!AutoFiring()) return;
  if (GamePlayerInput* input = GamePlayerInput::instance.get()) input->ISFireStop();
}

}  // namespace game
