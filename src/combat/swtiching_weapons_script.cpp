/*
 * Puts weapons into the local player's hand by several routes and adjusts the HUD buttons for
 * them. Awake loads the two slot names, and Start then wields the stored item. Afterwards the slot
 * buttons wield by name, the steppers move wID through the owned items, and the panel wields by
 * button number after a delay. wID indexes both weaponsID and weaponIconArray. Changes of zoom and
 * fire mode go through the level manager.
 */
#include "combat/swtiching_weapons_script.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/fps/weapon_set.h"
#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"

namespace game {

SL_DEFINE_COMPONENT(SwtichingWeaponsScript, sl::Behaviour) {
  b.Field("weaponsID", &SwtichingWeaponsScript::weaponsID);
  b.Field("weaponIconArray", &SwtichingWeaponsScript::weaponIconArray);
  b.Field("equipWeapon1_Name", &SwtichingWeaponsScript::equipWeapon1_Name);
  b.Field("equipWeapon2_Name", &SwtichingWeaponsScript::equipWeapon2_Name);
  b.Field("levelManager", &SwtichingWeaponsScript::levelManager);
  b.Field("wID", &SwtichingWeaponsScript::wID)
      .Within(SwtichingWeaponsScript::kFirstItemId, SwtichingWeaponsScript::kLastItemId);
  b.Field("NextWeaponUnlockCheck", &SwtichingWeaponsScript::NextWeaponUnlockCheck);
  b.Field("btnFocus", &SwtichingWeaponsScript::btnFocus);
  b.Field("btnAutoFire", &SwtichingWeaponsScript::btnAutoFire);
  b.Field("weaponSwitchingPanel", &SwtichingWeaponsScript::weaponSwitchingPanel);
  b.Field("weaponNameArray", &SwtichingWeaponsScript::weaponNameArray);
  b.Field("weaponIcon", &SwtichingWeaponsScript::weaponIcon);
  b.Field("modeRuntimeChange", &SwtichingWeaponsScript::modeRuntimeChange);
  b.Operation("BtnOnWeapon1EquipClick", &SwtichingWeaponsScript::BtnOnWeapon1EquipClick);
  b.Operation("BtnOnWeapon2EquipClick", &SwtichingWeaponsScript::BtnOnWeapon2EquipClick);
  b.Operation("BtnOneDisabler", &SwtichingWeaponsScript::BtnOneDisabler);
  b.Operation("BtnTwoDisabler", &SwtichingWeaponsScript::BtnTwoDisabler);
  b.Operation("NWeapon", &SwtichingWeaponsScript::NWeapon);
  b.Operation("PWeapon", &SwtichingWeaponsScript::PWeapon);
  b.Operation("MemoryFunction", &SwtichingWeaponsScript::MemoryFunction);
  b.Operation("BtnOnWeaponSwitchClick", &SwtichingWeaponsScript::BtnOnWeaponSwitchClick);
  b.Operation("BtnOnWeaponClick", &SwtichingWeaponsScript::BtnOnWeaponClick);
}

namespace {

sl::KeyValueStore& Profile() {
  return sl::StoreRegistry::Current();
}

void Wield(std::string_view weapon) {
  sl::WeaponSet::SelectOnLocalPlayer(weapon);
}

void SetShown(const sl::Ref<sl::Entity>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void SwtichingWeaponsScript::Awake() {
  sl::Engine::Get().time().fixedDeltaTime = kPhysicsStep;
  equipWeapon1_Name = Profile().ReadText(keys::kWeaponOne);
  equipWeapon2_Name = Profile().ReadText(keys::kWeaponTwo);
}

void SwtichingWeaponsScript::Start() {
  // Slot one's rules run first and settle the firing-mode button. The zoom button they set is then
  // set again for the item actually wielded, so this order must stay.
  BtnOneDisabler();
  wID = Profile().ReadInt(keys::kEquippedWeapon);
  const std::string weapon = WeaponOfItem(wID);
  ShowZoomButtonUnlessGatling(weapon);
  // Tap-to-fire-only weapons override automatic fire for this level only:
  // the stored setting stays as the player chose it.
  if ((weapon == kAssaultSniper || weapon == kGrenadeLauncher) &&
      Profile().ReadInt(keys::kIsAutoFire) == 1) {
    sl::Engine::Get().log().Write("Mode is change Runtime");
    if (LevelManagerScript::instance) LevelManagerScript::instance->SwitchToTapFire();
    modeRuntimeChange = 1;
  }
  Wield(weapon);
  ShowIconOfItem(wID);
}

// Both buttons are written on each call, shown as well as hidden, so going to the other slot
// brings back what the previous weapon took away. The Gatling gun hides only the zoom button, the
// assault sniper only the firing-mode button, the grenade launcher both.
void SwtichingWeaponsScript::ApplySlotRules(const std::string& weapon) {
  if (weapon == kGatlingGun) LeaveZoom();
  if (weapon == kAssaultSniper && levelManager) levelManager->SwitchToTapFire();
  const bool no_zoom = weapon == kGatlingGun || weapon == kGrenadeLauncher;
  const bool tap_only = weapon == kAssaultSniper || weapon == kGrenadeLauncher;
  SetShown(btnFocus, !no_zoom);
  SetShown(btnAutoFire, !tap_only);
}

void SwtichingWeaponsScript::BtnOneDisabler() {
  ApplySlotRules(Profile().ReadText(keys::kWeaponOne));
}

void SwtichingWeaponsScript::BtnTwoDisabler() {
  ApplySlotRules(Profile().ReadText(keys::kWeaponTwo));
}

void SwtichingWeaponsScript::BtnOnWeapon1EquipClick() {
  BtnOneDisabler();
  Wield(equipWeapon1_Name);
}

void SwtichingWeaponsScript::BtnOnWeapon2EquipClick() {
  BtnTwoDisabler();
  Wield(equipWeapon2_Name);
}

void SwtichingWeaponsScript::MemoryFunction() {
  // An index that is no weapon leaves the last result standing.
  if (wID >= kFirstItemId && wID <= kLastItemId) NextWeaponUnlockCheck = weapons::IsOwned(wID);
}

// The loop ends at the shorter of the list and the id range: a short list is not overrun, and of
// ten names only ids 0 to 7 are looked at. A name listed twice counts if either item is owned.
bool SwtichingWeaponsScript::Owns(std::string_view weapon) const {
  const int items = std::min(static_cast<int>(weaponsID.size()), kLastItemId + 1);
  for (int id = kFirstItemId; id < items; ++id)
    if (weaponsID[static_cast<std::size_t>(id)] == weapon && weapons::IsOwned(id)) return true;
  return false;
}

// Steps at least once, then on over items not owned: from 2, with 3 and 4 not owned and 5 owned,
// wID goes 3, 4, 5 and item 5 is wielded. Zoom, icon and hand change only after an owned item is
// found.
void SwtichingWeaponsScript::NWeapon() {
  // Past the last owned weapon wID rests at the end of the range and the
  // weapon in hand stays.
  do {
    if (++wID > kLastItemId) {
      wID = kLastItemId;
      return;
    }
    MemoryFunction();
  } while (!NextWeaponUnlockCheck);
  LeaveZoom();
  ShowIconOfItem(wID);
  const std::string weapon = WeaponOfItem(wID);
  Wield(weapon);
  ShowZoomButtonUnlessGatling(weapon);
}

// Mirrors NWeapon downward and rests at the first item, but leaves zoom on each step inside the
// range, so zoom ends even when no lower item is owned. With wID already 0 it returns before that.
void SwtichingWeaponsScript::PWeapon() {
  do {
    if (--wID < kFirstItemId) {
      wID = kFirstItemId;
      return;
    }
    LeaveZoom();
    MemoryFunction();
  } while (!NextWeaponUnlockCheck);
  const std::string weapon = WeaponOfItem(wID);
  ShowZoomButtonUnlessGatling(weapon);
  ShowIconOfItem(wID);
  Wield(weapon);
}

// Freezes game time while the panel is open; BtnOnWeaponClick starts it again.
void SwtichingWeaponsScript::BtnOnWeaponSwitchClick() {
  sl::Engine::Get().time().timeScale = 0;
  SetShown(weaponSwitchingPanel, true);
}

// weaponID is a panel button number, an index into weaponNameArray and not an item id, so wID is
// left alone here.
void SwtichingWeaponsScript::BtnOnWeaponClick(int weaponID) {
  if (levelManager) {
    levelManager->modeType = 1;
    levelManager->OutFocus();
  }
  StartSequence(ChangeWeapon(weaponID));
  // The scale must be back at 1 for the wield to happen: ChangeWeapon waits in game time, which
  // stands still at 0.
  sl::Engine::Get().time().timeScale = 1;
  SetShown(btnFocus, weaponID != kPanelGatlingButton);
  SetShown(weaponSwitchingPanel, false);
}

sl::Sequence SwtichingWeaponsScript::ChangeWeapon(int weaponID) {
  co_await sl::WaitSeconds(kPanelWieldDelay);
  // Checked only after the wait: a number outside the list still closes the panel and resumes
  // play, but the weapon in hand stays.
  if (weaponID >= 0 && weaponID < static_cast<int>(weaponNameArray.size()))
    Wield(weaponNameArray[static_cast<std::size_t>(weaponID)]);
}

std::string SwtichingWeaponsScript::WeaponOfItem(int itemId) const {
  if (itemId < 0 || itemId >= static_cast<int>(weaponsID.size())) return {};
  return weaponsID[static_cast<std::size_t>(itemId)];
}

void SwtichingWeaponsScript::ShowIconOfItem(int itemId) {
  if (!weaponIcon || itemId < 0 || itemId >= static_cast<int>(weaponIconArray.size())) return;
  weaponIcon->sprite = weaponIconArray[static_cast<std::size_t>(itemId)];
}

void SwtichingWeaponsScript::ShowZoomButtonUnlessGatling(std::string_view weapon) {
  SetShown(btnFocus, weapon != kGatlingGun);
}

void SwtichingWeaponsScript::LeaveZoom() {
  if (levelManager) levelManager->OutFocus();
}

}  // namespace game
