#pragma once
// Weapon switching in a level: the two loadout slot buttons with their HUD
// and fire-mode rules, stepping through the owned weapons by item id (0 to 7,
// the shop's card index), and the pausing weapon panel. The level starts with
// the weapon chosen in the shop ("EW"), not with a slot weapon.

#include <string>
#include <string_view>
#include <vector>

#include "mission/level_manager_script.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/sequence.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "profile/weapon_ownership.h"

namespace game {

class SwtichingWeaponsScript : public sl::Behaviour {
  SL_COMPONENT(SwtichingWeaponsScript, sl::Behaviour)
  static constexpr int kFirstItemId = weapons::kFirstWeapon;
  static constexpr int kLastItemId = weapons::kLastWeapon;
  // Seconds of game time between a panel choice and the wield.
  static constexpr double kPanelWieldDelay = 0.5;
  // Seconds; set when created.
  static constexpr double kPhysicsStep = 0.02;
  static constexpr int kPanelGatlingButton = 7;
  static constexpr std::string_view kGatlingGun = "7GatlingGun";
  static constexpr std::string_view kAssaultSniper = "8AssaultSniper";
  static constexpr std::string_view kGrenadeLauncher = "11GrenadeLauncherGun123";

  std::vector<std::string> weaponsID;        // weapon name per item id (8)
  std::vector<sl::Sprite*> weaponIconArray;  // HUD icon per item id (8)
  std::string equipWeapon1_Name;             // "weaponOne" when created
  std::string equipWeapon2_Name;             // "weaponTwo" when created
  sl::Ref<LevelManagerScript> levelManager;
  int wID = 0;  // item id reached by stepping
  bool NextWeaponUnlockCheck = false;
  sl::Ref<sl::Entity> btnFocus;     // the zoom button
  sl::Ref<sl::Entity> btnAutoFire;  // the firing-mode button
  sl::Ref<sl::Entity> weaponSwitchingPanel;
  std::vector<std::string> weaponNameArray;  // weapon name per panel button number
  sl::Ref<sl::Image> weaponIcon;
  // 0 none; 1 the level was switched to tap-to-fire at start; 2 switched back.
  int modeRuntimeChange = 0;

  void Awake() override;
  void Start() override;

  void BtnOnWeapon1EquipClick();
  void BtnOnWeapon2EquipClick();
  void BtnOneDisabler();
  void BtnTwoDisabler();
  void NWeapon();
  void PWeapon();
  void MemoryFunction();
  // Whether the profile owns the weapon of that name: some item id of
  // weaponsID names it and the profile owns that item (the ownership test's
  // rule). A name outside the list is no weapon the player can own.
  bool Owns(std::string_view weapon) const;
  void BtnOnWeaponSwitchClick();
  void BtnOnWeaponClick(int weaponID);

 private:
  sl::Sequence ChangeWeapon(int weaponID);
  // The slot rules for a slot holding `weapon`.
  void ApplySlotRules(const std::string& weapon);
  // "" outside the list, which the framework refuses like any unknown name.
  std::string WeaponOfItem(int itemId) const;
  void ShowIconOfItem(int itemId);
  void ShowZoomButtonUnlessGatling(std::string_view weapon);
  void LeaveZoom();
};

}  // namespace game
