#pragma once
// Shows, in the Text on its object, the display name of the weapon a loadout
// slot holds. The slot's label holds the weapon name, the data the loadout
// stores and the level reads ("4AssaultRifle"); the weapon buttons under
// `weaponButtons` (OwnedWeaponButton) carry each weapon's display name. A
// name that no button carries is shown as it is. Looked at after the frame's
// scripts, so a weapon pressed into the slot shows in that frame.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/rich_text.h"

namespace game {

class LoadoutSlotCaption : public sl::Behaviour {
  SL_COMPONENT(LoadoutSlotCaption, sl::Behaviour)
  sl::Ref<sl::RichText> slotLabel;
  sl::Ref<sl::Entity> weaponButtons;  // their parent

  void LateUpdate() override;
  // The display name for `weaponName`.
  std::string DisplayNameOf(const std::string& weaponName) const;
};

}  // namespace game
