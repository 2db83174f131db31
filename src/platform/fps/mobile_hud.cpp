/*
 * Copies the watched player's published values into the HUD labels late in each frame. The player
 * is looked up anew every time, so the HUD follows a change of local player without being told.
 * Values pass from the player's getters through the Format hooks to the label text, and the
 * failure screen is switched apart from that path.
 */
#include "platform/fps/mobile_hud.h"

#include <algorithm>
#include <cmath>

namespace sl {

SL_DEFINE_COMPONENT(MobileHud, Behaviour) {
  b.Field("ammoLabel", &MobileHud::ammoLabel);
  b.Field("healthLabel", &MobileHud::healthLabel);
  b.Field("weaponLabel", &MobileHud::weaponLabel);
  b.Field("failureScreen", &MobileHud::failureScreen);
  b.Field("player", &MobileHud::player);
  b.Operation("ShowFailureScreen", &MobileHud::ShowFailureScreen);
  b.Operation("HideFailureScreen", &MobileHud::HideFailureScreen);
}

void MobileHud::Awake() {
  HideFailureScreen();
}

void MobileHud::LateUpdate() {
  if (PlayerEvents* shown = watched()) UpdateLabels(*shown);
}

PlayerEvents* MobileHud::watched() const {
  // A player set explicitly is shown even while disabled; the enabled check applies only to the
  // local one.
  return player ? player.get() : PlayerEvents::Local();
}

void MobileHud::ShowFailureScreen() {
  if (failureScreen) failureScreen->SetActive(true);
}

void MobileHud::HideFailureScreen() {
  if (failureScreen) failureScreen->SetActive(false);
}

bool MobileHud::failureScreenShown() const {
  return failureScreen && failureScreen->activeSelf();
}

void MobileHud::UpdateLabels(PlayerEvents& shown) {
  // An unset label also skips its getters and its Format hook, so an override must not count on
  // being called every frame.
  if (ammoLabel) ammoLabel->text = FormatAmmo(shown.ammo.Get(), shown.clips.Get());
  if (healthLabel) healthLabel->text = FormatHealth(shown.health.Get());
  if (weaponLabel) weaponLabel->text = FormatWeapon(shown.currentWeaponName.Get());
}

std::string MobileHud::FormatAmmo(int ammo, int clips) const {
  return std::to_string(ammo) + "/" + std::to_string(clips);
}

std::string MobileHud::FormatHealth(float health) const {
  // NaN and negatives read 0; the cap keeps the cast defined for infinity.
  if (!(health > 0)) return "0";
  // Truncation means 99.9 shows as "99", and a living player at 0.4 shows "0".
  return std::to_string(static_cast<long long>(std::trunc(std::min<double>(health, 1e15))));
}

std::string MobileHud::FormatWeapon(const std::string& name) const {
  return name;
}

}  // namespace sl
