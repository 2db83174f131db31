/*
 * Ties a loadout button to the profile: each enabling asks the ownership lookup about itemID and
 * sets the button's interactable flag and the lock icon from that one answer. The caption is
 * filled once, in Awake.
 */
#include "frontend/owned_weapon_button.h"

#include "platform/ui/button.h"
#include "platform/ui/rich_text.h"
#include "profile/weapon_ownership.h"

namespace game {

SL_DEFINE_COMPONENT(OwnedWeaponButton, sl::Behaviour) {
  b.Field("itemID", &OwnedWeaponButton::itemID).Within(0, weapons::kLastWeapon);
  b.Field("displayName", &OwnedWeaponButton::displayName);
  b.Field("caption", &OwnedWeaponButton::caption);
  b.Field("lockIcon", &OwnedWeaponButton::lockIcon);
  b.Operation("Refresh", &OwnedWeaponButton::Refresh);
}

void OwnedWeaponButton::Awake() {
  if (caption) caption->text = displayName;
}

void OwnedWeaponButton::OnEnable() {
  Refresh();
}

bool OwnedWeaponButton::owned() const {
  return weapons::IsOwned(itemID);
}

// Ownership is not watched; a change while the button stays enabled shows only after another call.
void OwnedWeaponButton::Refresh() {
  const bool offered = owned();
  if (auto* button = entity().GetComponent<sl::Button>()) button->interactable = offered;
  if (lockIcon) lockIcon->SetActive(!offered);
}

std::string OwnedWeaponButton::weaponName() const {
  // The child count is checked first, so a childless button yields an empty name.
  const sl::Entity* first = entity().childCount() > 0 ? entity().child(0) : nullptr;
  const auto* label = first ? first->GetComponent<sl::RichText>() : nullptr;
  return label ? label->text : std::string();
}

}  // namespace game
