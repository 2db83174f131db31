/*
 * Each late update looks up the slot label's weapon name among the weapon buttons and writes the
 * result to the Text on this object.
 */
#include "frontend/loadout_slot_caption.h"

#include "frontend/owned_weapon_button.h"
#include "platform/ui/text.h"

namespace game {

SL_DEFINE_COMPONENT(LoadoutSlotCaption, sl::Behaviour) {
  b.Field("slotLabel", &LoadoutSlotCaption::slotLabel);
  b.Field("weaponButtons", &LoadoutSlotCaption::weaponButtons);
}

std::string LoadoutSlotCaption::DisplayNameOf(const std::string& weaponName) const {
  if (weaponButtons)
    for (std::size_t i = 0; i < weaponButtons->childCount(); ++i) {
      const auto* button = weaponButtons->child(i)->GetComponent<OwnedWeaponButton>();
      // The first match wins; children without an OwnedWeaponButton are skipped.
      if (button && button->weaponName() == weaponName) return button->displayName;
    }
  return weaponName;
}

void LoadoutSlotCaption::LateUpdate() {
  auto* shown = entity().GetComponent<sl::Text>();
  if (!shown || !slotLabel) return;
  std::string caption = DisplayNameOf(slotLabel->text);
  // Assigns only on a difference, so an unchanged name leaves the Text untouched.
  if (shown->text != caption) shown->text = std::move(caption);
}

}  // namespace game
