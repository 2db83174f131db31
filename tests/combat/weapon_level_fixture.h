#pragma once
// A level as the weapon HUD needs it, built in code from the real pieces: the
// player (events, weapon set, input, inventory, active-weapon status), the
// level manager with its fire button and weapon label, the crosshair switch,
// the weapon switching HUD (zoom and mode buttons, the panel, the icon) and
// the swipe switcher.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/assign_weapon_handler_script.h"
#include "combat/game_weapon_switcher.h"
#include "combat/swtiching_weapons_script.h"
#include "combat/to_get_active_weapon_status.h"
#include "mission/episode_one_manager_script.h"
#include "mission/game_player_input.h"
#include "mission/level_manager_script.h"
#include "platform/core/engine.h"
#include "platform/fps/inventory.h"
#include "platform/fps/weapon_set.h"
#include "platform/input/input_system.h"
#include "platform/render/renderer.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/rich_text.h"

namespace game::testing {

inline constexpr double kDt = 1.0 / 60;
// Seconds from a set-weapon start to the weapon in hand.
inline constexpr float kSwitchTime = 0.1f;

class WeaponLevel : public ::testing::Test {
 protected:
  WeaponLevel();

  // Profile values to set before Build (the scripts read them when created).
  // Defaults: slots "2Pistol" and "3Shotgun", "EW" 1, automatic fire.
  void Build();
  // The HUD's objects come before the level manager's in the scene.
  bool hudFirst = false;

  void Run(double seconds);
  // Frames until the set-weapon activity started by now has completed.
  void SettleSwitch() { Run(kSwitchTime + 0.05); }
  std::size_t LogCount(std::string_view line);
  std::string Wielded() const { return events->currentWeaponName.Get(); }
  int IndexOf(std::string_view name) const { return set->IndexOf(name); }

  // Scene data: the weapon under the player, weapon name per item id, per panel button.
  std::vector<std::string> weaponNames{
      "1Knife",        "2Pistol",     "3Shotgun",        "4AssaultRifle",
      "5GrenadeThrow", "7GatlingGun", "8AssaultSniper",  "11GrenadeLauncherGun123",
      "MP5",           "AK47",        "AdvancedShotgun", "HeavyMachineGun"};
  std::vector<std::string> weaponsID{
      "2Pistol", "3Shotgun",        "4AssaultRifle",   "MP5",
      "AK47",    "AdvancedShotgun", "HeavyMachineGun", "7GatlingGun"};
  std::vector<std::string> weaponNameArray{"1Knife", "2Pistol", "3Shotgun",        "4AssaultRifle",
                                           "MP5",    "AK47",    "HeavyMachineGun", "7GatlingGun"};

  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  std::vector<std::unique_ptr<sl::Sprite>> icons;  // one per item id
  // The inventory's caps, in this order, 3 each; two distinct types share a name.
  std::vector<std::unique_ptr<sl::InventoryItemType>> itemTypes;

  LevelManagerScript* level = nullptr;
  sl::Entity* btnFire = nullptr;
  sl::RichText* equipName = nullptr;
  sl::Renderer* crossHair = nullptr;
  sl::Entity* player = nullptr;
  sl::PlayerEvents* events = nullptr;
  sl::WeaponSet* set = nullptr;
  GamePlayerInput* input = nullptr;
  sl::Inventory* inventory = nullptr;
  AssignWeaponHandlerScript* assign = nullptr;
  ToGetActiveWeaponStatus* status = nullptr;
  SwtichingWeaponsScript* switching = nullptr;
  sl::Entity* btnFocus = nullptr;
  sl::Entity* btnAutoFire = nullptr;
  sl::Entity* panel = nullptr;
  sl::Image* icon = nullptr;
  GameWeaponSwitcher* swipe = nullptr;
  // Every set-weapon start since Build, by weapon name.
  std::vector<std::string> starts;
};

}  // namespace game::testing
