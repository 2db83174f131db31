/*
 * Maps item ids to ownership keys and reads them from the current store.
 */
#include "frontend/weapon_ownership.h"

#include "platform/store/store_registry.h"

namespace game::weapons {

const char* OwnershipKeyOf(int itemID) {
  return itemID >= kFirstBought && itemID <= kLastWeapon
             ? kOwnershipKeys[static_cast<std::size_t>(itemID - kFirstBought)]
             : nullptr;
}

bool IsOwned(int itemID) {
  if (itemID >= 0 && itemID < kFirstBought) return true;
  const char* key = OwnershipKeyOf(itemID);
  // An id without a key counts as not owned, without a store read.
  return key && sl::StoreRegistry::Current().ReadInt(key) != 0;
}

}  // namespace game::weapons
