#pragma once
// The player's inventory: how many of each item type it may hold (its caps,
// in the order given) and what it holds, per item type and identifier.
// An item type without a cap cannot be held.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/inventory_item_type.h"

namespace sl {

class Inventory : public Behaviour {
  SL_COMPONENT(Inventory, Behaviour)
  struct ItemCap {
    const InventoryItemType* type;
    int cap;  // most items of the type held at once, all identifiers together [Limits: >= 0]
  };

  // The caps a scene gives, pair by pair (a type without an amount gets cap 0);
  // taken when the inventory is created, before any cap set in code.
  std::vector<InventoryItemType*> capTypes;
  std::vector<int> capAmounts;

  void Awake() override;

  // A second cap for the same type replaces the first, keeping its place.
  void SetCap(const InventoryItemType& type, int cap);
  const std::vector<ItemCap>& itemCaps() const { return caps_; }
  // 0 for a type without a cap.
  int CapOf(const InventoryItemType& type) const;

  // Gives as many of `amount` as the cap leaves room for; false when none fit
  // (no cap, cap reached, or amount below 1).
  bool TryGiveItem(const InventoryItemType& type, int identifier, int amount = 1);
  // Takes `amount` of that identifier only when that many are held.
  bool TryRemoveItem(const InventoryItemType& type, int identifier, int amount = 1);
  int CountOf(const InventoryItemType& type) const;
  int CountOf(const InventoryItemType& type, int identifier) const;

 private:
  struct Held {
    const InventoryItemType* type;
    int identifier;
    int count;
  };
  std::vector<ItemCap> caps_;
  std::vector<Held> held_;  // in the order first given; entries at 0 are dropped
};

}  // namespace sl
