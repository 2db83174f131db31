#pragma once
// The game's rules on the framework's touch weapon scroller: the grenade
// throw is never listed; a tap alternates between the previous-weapon and the
// next-weapon attempt (only re-centring at the ends of the row); after each
// completed change the crosshair is hidden for the knife and shown for any
// other listed weapon, and the HUD weapon label names the knife, the pistol,
// the assault rifle and the shotgun.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/fps/weapon_switcher.h"

namespace game {

class GameWeaponSwitcher : public sl::WeaponSwitcher {
  SL_COMPONENT(GameWeaponSwitcher, sl::WeaponSwitcher)
  static constexpr std::string_view kGrenadeThrow = "5GrenadeThrow";
  static constexpr std::string_view kKnife = "1Knife";

  // False: the next tap tries the previous weapon; true: the next weapon.
  bool isSecondWeapon = false;

  // The HUD weapon label text of a weapon name; empty for a weapon without one.
  static std::string_view LabelOf(std::string_view weaponName);

 protected:
  std::vector<Entry> ListWeapons(const sl::WeaponSet& set) const override;
  void OnTap() override;
  void OnWeaponChanged(const std::string& name) override;
};

}  // namespace game
