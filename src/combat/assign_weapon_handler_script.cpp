/*
 * Turns two loadout keys into inventory items at the start. Awake must find the inventory first,
 * because Start passes each key to Grant, which translates it to an item name and looks for that
 * name among the inventory's item caps.
 */
#include "combat/assign_weapon_handler_script.h"

#include <array>
#include <utility>

#include "platform/core/entity.h"

namespace game {

SL_DEFINE_COMPONENT(AssignWeaponHandlerScript, sl::Behaviour) {
  b.Field("m_Inventory", &AssignWeaponHandlerScript::m_Inventory);
  b.Field("weaponOne", &AssignWeaponHandlerScript::weaponOne);
  b.Field("weaponTwo", &AssignWeaponHandlerScript::weaponTwo);
}

std::string_view AssignWeaponHandlerScript::ItemNameOf(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kItems{{
      {"knife", "Knife01"},
      {"pistol", "Pistol01"},
      {"shotgun", "Shotgun01"},
      {"assaultrifle", "AssaultRifle01"},
      {"heavyMachineGun", "HeavyMachineGun01"},
      {"gatlingGun", "GatlingGun01"},
  }};
  // Keys must match exactly, including case: "heavyMachineGun" is found, "heavymachinegun" is not.
  for (const auto& [k, item] : kItems)
    if (k == key) return item;
  return {};
}

void AssignWeaponHandlerScript::Awake() {
  m_Inventory = entity().GetComponent<sl::Inventory>();
}

// Both fields are overwritten, so values loaded into them earlier have no effect.
void AssignWeaponHandlerScript::Start() {
  // The loadout keys are fixed: every level grants the same two items.
  weaponOne = "assaultrifle";
  weaponTwo = "pistol";
  Grant(weaponOne);
  Grant(weaponTwo);
}

void AssignWeaponHandlerScript::Grant(std::string_view key) {
  const std::string_view item = ItemNameOf(key);
  // An unknown key or a missing inventory grants nothing and reports nothing.
  if (item.empty() || !m_Inventory) return;
  // Caps without a type are skipped, and the loop goes on after a match.
  for (const sl::Inventory::ItemCap& cap : m_Inventory->itemCaps())
    if (cap.type && cap.type->name() == item) m_Inventory->TryGiveItem(*cap.type, 0);
}

}  // namespace game
