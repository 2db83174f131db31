/*
 * Finds the held weapon each frame through the player's WeaponSet, then copies its name, icon and
 * item id outward.
 */
#include "combat/weapon_readout.h"

#include <cstddef>

#include "platform/fps/weapon_set.h"

namespace game {

SL_DEFINE_COMPONENT(WeaponReadout, sl::Behaviour) {
  b.Field("player", &WeaponReadout::player);
  b.Field("weaponName", &WeaponReadout::weaponName);
  b.Field("weaponIcon", &WeaponReadout::weaponIcon);
  b.Field("switching", &WeaponReadout::switching);
}

void WeaponReadout::LateUpdate() {
  sl::PlayerEvents* p = player ? player.get() : sl::PlayerEvents::Local();
  sl::WeaponSet* set = p ? p->entity().GetComponent<sl::WeaponSet>() : nullptr;
  const sl::Weapon* held = set ? set->current() : nullptr;
  // With nothing in hand the label, icon and index keep their last values.
  if (!held) return;
  if (weaponName && weaponName->text != held->shownName()) weaponName->text = held->shownName();
  if (weaponIcon && weaponIcon->sprite != held->icon) weaponIcon->sprite = held->icon;
  // A step may have moved wID ahead of the hand; writing it now would undo that step.
  if (!switching || set->switching()) return;
  const auto& names = switching->weaponsID;
  for (std::size_t id = 0; id < names.size(); ++id)
    if (names[id] == held->weaponName()) {
      switching->wID = static_cast<int>(id);
      return;
    }
}

}  // namespace game
