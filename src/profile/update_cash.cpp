/*
 * Runs a counter in the profile store that goes back to 0 whenever the component awakes and grows
 * by kStep with each UpdateMoney.
 */
#include "profile/update_cash.h"

#include <string>

#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"

namespace game {

SL_DEFINE_COMPONENT(UpdateCash, sl::Behaviour) {
  b.Field("addMoney", &UpdateCash::addMoney);
  b.Operation("UpdateMoney", &UpdateCash::UpdateMoney);
}

void UpdateCash::Awake() {
  sl::StoreRegistry::Current().WriteInt(keys::kUpdateCash, 0);
}

void UpdateCash::UpdateMoney() {
  sl::KeyValueStore& store = sl::StoreRegistry::Current();
  store.WriteInt(keys::kUpdateCash, store.ReadInt(keys::kUpdateCash) + kStep);
  // The counter grows even with no label set; after two calls the label reads 10000.
  if (addMoney) addMoney->text = std::to_string(store.ReadInt(keys::kUpdateCash));
}

}  // namespace game
