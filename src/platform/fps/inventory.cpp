/*
 * Keeps the player's item counts within a cap per item type. Caps come from the scene pairs on
 * waking or from SetCap, and giving checks them against the total over all identifiers, while
 * removing works on one identifier's entry. Types are compared by address, so two assets with
 * equal names are still different types.
 */
#include "platform/fps/inventory.h"

#include <algorithm>

namespace sl {

SL_DEFINE_COMPONENT(Inventory, Behaviour) {
  b.Field("capTypes", &Inventory::capTypes);
  b.Field("capAmounts", &Inventory::capAmounts).AtLeast(0);
}

void Inventory::Awake() {
  // With types A, B and amounts 5, A gets cap 5 and B gets 0; unset types are skipped, surplus
  // amounts ignored.
  for (std::size_t i = 0; i < capTypes.size(); ++i)
    if (capTypes[i]) SetCap(*capTypes[i], i < capAmounts.size() ? capAmounts[i] : 0);
}

void Inventory::SetCap(const InventoryItemType& type, int cap) {
  cap = std::max(cap, 0);
  for (ItemCap& c : caps_)
    if (c.type == &type) {
      c.cap = cap;
      return;
    }
  caps_.push_back(ItemCap{&type, cap});
}

int Inventory::CapOf(const InventoryItemType& type) const {
  for (const ItemCap& c : caps_)
    if (c.type == &type) return c.cap;
  return 0;
}

int Inventory::CountOf(const InventoryItemType& type) const {
  int n = 0;
  for (const Held& h : held_)
    if (h.type == &type) n += h.count;
  return n;
}

int Inventory::CountOf(const InventoryItemType& type, int identifier) const {
  for (const Held& h : held_)
    if (h.type == &type && h.identifier == identifier) return h.count;
  return 0;
}

bool Inventory::TryGiveItem(const InventoryItemType& type, int identifier, int amount) {
  // Cap 10 with 7 held and 5 offered gives 3. Lowering a cap below the held count takes nothing
  // away but makes the room negative, so giving fails.
  const int room = CapOf(type) - CountOf(type);
  const int given = std::min(amount, room);
  if (given < 1) return false;
  for (Held& h : held_)
    if (h.type == &type && h.identifier == identifier) {
      h.count += given;
      return true;
    }
  held_.push_back(Held{&type, identifier, given});
  return true;
}

bool Inventory::TryRemoveItem(const InventoryItemType& type, int identifier, int amount) {
  if (amount < 1) return false;
  for (auto it = held_.begin(); it != held_.end(); ++it)
    if (it->type == &type && it->identifier == identifier) {
      if (it->count < amount) return false;
      it->count -= amount;
      // Erasing invalidates the iterator, so the loop must end here.
      if (it->count == 0) held_.erase(it);
      return true;
    }
  return false;
}

}  // namespace sl
