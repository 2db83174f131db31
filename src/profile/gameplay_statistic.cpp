/*
 * Seeds the profile with its starting weapons, cash, flags and counters when the component starts,
 * guarded by a marker key that is checked and written in the same store transaction as the values.
 */
#include "profile/gameplay_statistic.h"

#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"

namespace game {

SL_DEFINE_COMPONENT(GameplayStatistic, sl::Behaviour) {}

void GameplayStatistic::Start() {
  sl::KeyValueStore& store = sl::StoreRegistry::Current();
  // One transaction: a run killed during the seeding leaves an empty profile
  // that seeds again next time, never half the starting values.
  sl::StoreTransaction seeding(store);
  // Any non-zero marker leaves before the first write, so a player's existing progress is kept.
  if (store.ReadInt(keys::kFirstRunMarker) != 0) return;
  store.WriteText(keys::kWeaponOne, "2Pistol");
  store.WriteText(keys::kWeaponTwo, "3Shotgun");
  store.WriteInt(keys::kCurrentCash, 0);
  store.WriteInt(keys::kEquippedWeapon, 1);
  store.WriteInt(keys::kIsMp5, 0);
  store.WriteInt(keys::kIsAK47, 0);
  store.WriteInt(keys::kIsAdShotGun, 0);
  store.WriteInt(keys::kIsSniper, 0);
  store.WriteInt(keys::kIsHMG, 0);
  store.WriteInt(keys::kIsGatling, 0);
  store.WriteInt(keys::kIsGrenadeLauncher, 0);
  store.WriteInt(keys::kPoolEnvProgress, 1);
  store.WriteInt(keys::kTurrenEnvProgress, 1);
  store.WriteInt(keys::kForestEnvProgress, 1);
  store.WriteInt(keys::kGrenadeCounter, 3);
  store.WriteInt(keys::kPE, 1);
  store.WriteInt(keys::kTE, 1);
  store.WriteInt(keys::kFE, 1);
  store.WriteInt(keys::kIsAutoFire, 1);
  store.WriteInt(keys::kSensivity, 1);
  // Marks the seeding as done; without it the next Start would put cash back to 0 and grenades
  // back to 3.
  store.WriteInt(keys::kFirstRunMarker, 1);
}

}  // namespace game
