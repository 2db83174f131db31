#include "mission/game_mobile_hud.h"

#include "mission/player_manager.h"
#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(GameMobileHud, sl::MobileHud) {
  b.Field("remainingEquipWeaponAmmo", &GameMobileHud::remainingEquipWeaponAmmo);
  b.Operation(GameMobileHud::kDisplayMissionFailedScreen,
              &GameMobileHud::DisplayMissionFailedScreen);
}

void GameMobileHud::Update() {
  sl::PlayerEvents* shown = watched();
  // Unbound health reads 0; a player without a damage handler is not dead.
  if (!shown || !shown->health.bound()) return;
  // Health cut toward zero: anything below 1, negatives and NaN count as 0.
  if (shown->health.Get() >= 1) return;
  const double now = sl::Engine::Get().time().time;
  if (last_request_time_ == now) return;
  ScheduleCall(kDisplayMissionFailedScreen, kFailedScreenDelay);
  last_request_time_ = now;
}

void GameMobileHud::DisplayMissionFailedScreen() {
  if (auto* manager = entity().GetComponent<PlayerManager>())
    if (manager->missionFailedScreen) manager->missionFailedScreen->SetActive(true);
  sl::Engine::Get().time().timeScale = 0;
}

void GameMobileHud::UpdateLabels(sl::PlayerEvents& shown) {
  if (ammoLabel) {
    const int index = shown.currentWeaponIndex.Get();
    if (index < 1) {
      ammoLabel->text = "0/0";
    } else if (index != kUntouchedWeaponIndex) {
      const int ammo = shown.ammo.Get();
      if (remainingEquipWeaponAmmo) remainingEquipWeaponAmmo->text = std::to_string(ammo);
      ammoLabel->text = FormatAmmo(ammo, shown.clips.Get());
    }
  }
  // The framework's formats already cut health toward zero with negatives as
  // 0, and name the weapon as is.
  if (healthLabel) healthLabel->text = FormatHealth(shown.health.Get());
  if (weaponLabel) weaponLabel->text = FormatWeapon(shown.currentWeaponName.Get());
}

}  // namespace game
