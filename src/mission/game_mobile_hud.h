#pragma once
// The player's mobile HUD with the game's label rules (no ammo shown without a
// weapon, the grenade slot's labels left alone, a remaining-ammo label) and its
// failure rule: two seconds after it sees zero health it shows the player
// manager's mission failed screen and stops time.

#include <optional>

#include "platform/fps/mobile_hud.h"
#include "platform/ui/rich_text.h"

namespace game {

class GameMobileHud : public sl::MobileHud {
  SL_COMPONENT(GameMobileHud, sl::MobileHud)
  static constexpr sl::OpName kDisplayMissionFailedScreen{"DisplayMissionFailedScreen"};
  // Seconds of game time between a frame at zero health and the screen.
  static constexpr double kFailedScreenDelay = 2;
  // The weapon index whose ammo labels this HUD leaves as they are.
  static constexpr int kUntouchedWeaponIndex = 8;

  sl::Ref<sl::RichText> remainingEquipWeaponAmmo;

  // The zero-health check runs in the per-frame hook, before the frame's due
  // delayed calls; it keeps running (and asking) while time is stopped.
  void Update() override;

  void DisplayMissionFailedScreen();

 protected:
  void UpdateLabels(sl::PlayerEvents& shown) override;

 private:
  // Game time of the last request. While time is stopped every request falls
  // due at the same moment, so one is enough and the queue stays bounded.
  std::optional<double> last_request_time_;
};

}  // namespace game
