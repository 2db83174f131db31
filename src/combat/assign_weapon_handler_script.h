#pragma once
// Grants the player's inventory the items of two fixed loadout keys when the
// level starts: the assault rifle, then the pistol.

#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/inventory.h"

namespace game {

class AssignWeaponHandlerScript : public sl::Behaviour {
  SL_COMPONENT(AssignWeaponHandlerScript, sl::Behaviour)
  sl::Ref<sl::Inventory> m_Inventory;  // on its own object, taken when created
  std::string weaponOne;               // inventory keys, set when it first runs
  std::string weaponTwo;

  // The inventory item name of a loadout key ("pistol" -> "Pistol01"); empty
  // for a key the table does not have.
  static std::string_view ItemNameOf(std::string_view key);

  void Awake() override;
  void Start() override;

 private:
  // One item, identifier 0, of every capped item type named after the key's item.
  void Grant(std::string_view key);
};

}  // namespace game
