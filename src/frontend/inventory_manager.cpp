/*
 * Keeps the two-slot loadout in step across three places: the slot labels, the key-value store and
 * UserStatsHolder. Start fills the labels from the store; from then on the labels are the working
 * state. A weapon press may change one label, then both are read back, stored and mirrored to the
 * holder. The press goes by selectedSlotID, so a slot has to be picked first.
 */
#include "frontend/inventory_manager.h"

#include "platform/store/store_registry.h"
#include "platform/ui/image.h"
#include "profile/profile_keys.h"
#include "profile/user_stats_holder.h"

namespace game {

SL_DEFINE_COMPONENT(InventoryManager, sl::Behaviour) {
  b.Field("eqiupWeaponOneText", &InventoryManager::eqiupWeaponOneText);
  b.Field("eqiupWeaponTwoText", &InventoryManager::eqiupWeaponTwoText);
  b.Field("weapon1Slot", &InventoryManager::weapon1Slot);
  b.Field("weapon2Slot", &InventoryManager::weapon2Slot);
  b.Field("selectedSlotID", &InventoryManager::selectedSlotID);
  b.Operation("SelectedWeaponSlot", &InventoryManager::SelectedWeaponSlot);
  b.Operation("BtnEquipWeapon", &InventoryManager::BtnEquipWeapon);
}

namespace {

// An unbound label reads as an empty name, so callers need no null check.
std::string TextOf(const sl::Ref<sl::RichText>& label) {
  return label ? label->text : std::string();
}

void Tint(const sl::Ref<sl::Button>& slot, glm::vec4 color) {
  if (auto* image = slot ? slot->entity().GetComponent<sl::Image>() : nullptr) image->color = color;
}

// Does nothing while no holder is alive; the store keeps the names regardless.
void CopyToHolder(const std::string& one, const std::string& two) {
  if (UserStatsHolder* holder = UserStatsHolder::Instance.get()) {
    holder->selectedWeaponOneName = one;
    holder->selectedWeaponTwoName = two;
  }
}

}  // namespace

void InventoryManager::Start() {
  sl::KeyValueStore& store = sl::StoreRegistry::Current();
  if (eqiupWeaponOneText) eqiupWeaponOneText->text = store.ReadText(keys::kWeaponOne);
  if (eqiupWeaponTwoText) eqiupWeaponTwoText->text = store.ReadText(keys::kWeaponTwo);
  // Reads the labels rather than the store, so the holder gets exactly what the panel shows.
  CopyToHolder(TextOf(eqiupWeaponOneText), TextOf(eqiupWeaponTwoText));
}

void InventoryManager::SelectedWeaponSlot(int slotID) {
  selectedSlotID = slotID;
  if (slotID == 1) {
    Tint(weapon1Slot, kChosenTint);
    Tint(weapon2Slot, kOtherTint);
  } else if (slotID == 2) {
    Tint(weapon2Slot, kChosenTint);
    Tint(weapon1Slot, kOtherTint);
  }
}

void InventoryManager::BtnEquipWeapon(sl::Ref<sl::Entity> btn) {
  sl::Entity* caption = btn ? btn->child(0) : nullptr;
  const auto* label = caption ? caption->GetComponent<sl::RichText>() : nullptr;
  if (label) {
    // With slot 1 chosen and slot two holding "4AssaultRifle", pressing that weapon fails the
    // first test, and the second needs slot 2, so neither label changes.
    const std::string& name = label->text;
    // The two slots never hold the same weapon through this panel.
    if (selectedSlotID == 1 && eqiupWeaponOneText && TextOf(eqiupWeaponTwoText) != name)
      eqiupWeaponOneText->text = name;
    else if (selectedSlotID == 2 && eqiupWeaponTwoText && TextOf(eqiupWeaponOneText) != name)
      eqiupWeaponTwoText->text = name;
  }
  StoreLoadout();
}

void InventoryManager::StoreLoadout() {
  const std::string one = TextOf(eqiupWeaponOneText);
  const std::string two = TextOf(eqiupWeaponTwoText);
  sl::KeyValueStore& store = sl::StoreRegistry::Current();
  // Both slots together: a half-stored loadout could hold one weapon twice.
  {
    // The inner block ends the transaction before CopyToHolder runs, so the holder is updated only
    // after both writes.
    sl::StoreTransaction loadout(store);
    store.WriteText(keys::kWeaponOne, one);
    store.WriteText(keys::kWeaponTwo, two);
  }
  CopyToHolder(one, two);
}

}  // namespace game
