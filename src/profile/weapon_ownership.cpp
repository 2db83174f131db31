/*
 * Passes starting ids without reading the store; other ids need a key.
 */
#include "profile/weapon_ownership.h"

#include <cstddef>

#include "platform/store/store_registry.h"

namespace game::weapons {

const char* OwnershipKeyOf(int itemID) {
  // Item 3 takes index 0, item 7 index 4; checking first keeps negative ids from the cast.
  return itemID >= kFirstBought && itemID <= kLastWeapon
             ? kOwnershipKeys[static_cast<std::size_t>(itemID - kFirstBought)]
             : nullptr;
}

bool IsOwned(int itemID) {
  if (itemID >= kFirstWeapon && itemID < kFirstBought) return true;
  const char* key = OwnershipKeyOf(itemID);
  return key && sl::StoreRegistry::Current().ReadInt(key) == 1;
}

}  // namespace game::weapons
