#pragma once
// The loadout: the two weapon slots a mission offers. The player picks a slot,
// then presses a weapon button, whose label names the weapon; the name goes
// into the chosen slot unless the other slot holds it already. Both slots are
// stored after every weapon press.

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/rich_text.h"

namespace game {

class InventoryManager : public sl::Behaviour {
  SL_COMPONENT(InventoryManager, sl::Behaviour)
  static constexpr glm::vec4 kChosenTint{1, 0, 0, 1};
  static constexpr glm::vec4 kOtherTint{0, 1, 0, 1};

  // The working copy of the loadout: each shows, and holds, its slot's weapon name.
  sl::Ref<sl::RichText> eqiupWeaponOneText;
  sl::Ref<sl::RichText> eqiupWeaponTwoText;
  sl::Ref<sl::Button> weapon1Slot;  // tinted through the image on its object
  sl::Ref<sl::Button> weapon2Slot;
  int selectedSlotID = 0;  // 1 or 2; 0 until the player picks one

  void Start() override;

  // Any value is kept; only 1 and 2 change the tints.
  void SelectedWeaponSlot(int slotID);
  // `btn`'s first child carries a rich-text label reading the weapon name.
  // With no slot chosen, or a name the other slot holds, the slots stay as
  // they are; they are stored either way.
  void BtnEquipWeapon(sl::Ref<sl::Entity> btn);

 private:
  void StoreLoadout();
};

}  // namespace game
