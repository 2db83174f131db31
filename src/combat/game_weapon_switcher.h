#pragma once
// The game's rules on the framework's touch weapon scroller: the row lists
// only the weapons the profile owns (an item id of the weapon switching's
// weaponsID that the profile owns, asked each time the row is built, so a
// purchase shows the next time it is), and never the grenade throw; a tap
// alternates between the previous and the next weapon of the row (only
// re-centring at its ends), through the player's previous-weapon and
// next-weapon attempts where the row's neighbour is the weapon list's, so a
// tap never hands out a weapon the row leaves out; after each completed
// change the crosshair is hidden for the knife and shown for any other listed
// weapon, and the HUD weapon label names the knife, the pistol, the assault
// rifle and the shotgun.

#include <string>
#include <string_view>
#include <vector>

#include "combat/swtiching_weapons_script.h"
#include "platform/core/class_builder.h"
#include "platform/fps/weapon_switcher.h"

namespace game {

class GameWeaponSwitcher : public sl::WeaponSwitcher {
  SL_COMPONENT(GameWeaponSwitcher, sl::WeaponSwitcher)
  static constexpr std::string_view kGrenadeThrow = "5GrenadeThrow";
  static constexpr std::string_view kKnife = "1Knife";

  // False: the next tap tries the previous weapon; true: the next weapon.
  bool isSecondWeapon = false;
  // Whose item ids and ownership test decide the row; nothing is listed
  // while it is unset.
  sl::Ref<SwtichingWeaponsScript> switching;

  // The HUD weapon label text of a weapon name; empty for a weapon without one.
  // The texts are the shop's names of the same weapons, which the weapons'
  // display names in the level carry too.
  static std::string_view LabelOf(std::string_view weaponName);

 protected:
  std::vector<Entry> ListWeapons(const sl::WeaponSet& set) const override;
  void OnTap() override;
  void OnWeaponChanged(const std::string& name) override;
};

}  // namespace game
