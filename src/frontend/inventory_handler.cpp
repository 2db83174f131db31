/*
 * Runs the weapon shop: a card is clicked, its model, stats and price are shown, and the buy or
 * select button acts on it. OnWeaponClick is the centre, since it records selectedWeaponID, which
 * selecting, buying and the lock refresh all read. The profile store holds the truth about cash,
 * ownership and the equipped weapon. The labels and bars only follow it, through timed sequences
 * that run after the store has been changed, so a figure on screen may lag behind the stored one.
 */
#include "frontend/inventory_handler.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "audio/mm_sound_handler.h"
#include "platform/core/engine.h"
#include "platform/core/sequence.h"
#include "platform/store/store_registry.h"
#include "platform/ui/text.h"
#include "profile/balance.h"
#include "profile/profile_keys.h"
#include "profile/weapon_ownership.h"

namespace game {

SL_DEFINE_COMPONENT(InventoryHandler, sl::Behaviour) {
  b.Field("weaponModels", &InventoryHandler::weaponModels);
  b.Field("weaponsAmount", &InventoryHandler::weaponsAmount);
  b.Field("selectedWeaponID", &InventoryHandler::selectedWeaponID);
  b.Field("selectBtnTM", &InventoryHandler::selectBtnTM);
  b.Field("btnBuy", &InventoryHandler::btnBuy);
  b.Field("weaponsLockIcon", &InventoryHandler::weaponsLockIcon);
  b.Field("grenadeTag", &InventoryHandler::grenadeTag);
  b.Field("dialog", &InventoryHandler::dialog);
  b.Field("currentCash", &InventoryHandler::currentCash);
  b.Field("grenadeCounter", &InventoryHandler::grenadeCounter);
  b.Field("barsFiller", &InventoryHandler::barsFiller);
  b.Field("barHolder", &InventoryHandler::barHolder);
  b.Field("damage_", &InventoryHandler::damage_);
  b.Field("accuracy_", &InventoryHandler::accuracy_);
  b.Field("range_", &InventoryHandler::range_);
  b.Field("rateOfFire_", &InventoryHandler::rateOfFire_);
  b.Field("magzineSize_", &InventoryHandler::magzineSize_);
  b.Field("handling_", &InventoryHandler::handling_);
  b.Operation("OnWeaponClick", &InventoryHandler::OnWeaponClick);
  b.Operation("SelectEquipedWeapon", &InventoryHandler::SelectEquipedWeapon);
  b.Operation("BtnBuy", &InventoryHandler::BtnBuy);
  b.Operation("CheckLockWeaponStatus", &InventoryHandler::CheckLockWeaponStatus);
  b.Operation("DisableLockIcons", &InventoryHandler::DisableLockIcons);
  b.Operation("SetFiller", &InventoryHandler::SetFiller);
  b.Operation("ReductCash", &InventoryHandler::ReductCash);
  b.Operation("AddGrenade", &InventoryHandler::AddGrenade);
}

namespace {

sl::KeyValueStore& Profile() {
  return sl::StoreRegistry::Current();
}

// The lock icons' keys, icon by icon: items 3 to 7.
constexpr const auto& kLockKeys = weapons::kOwnershipKeys;
// A different icon order from kLockKeys, with icon 0 standing for the first key here.
// DisableLockIcons uses this list and CheckLockWeaponStatus the other, so the two are not
// interchangeable.
constexpr std::array<const char*, 7> kSevenCardLockKeys = {
    keys::kIsMp5, keys::kIsAK47,    keys::kIsAdShotGun,      keys::kIsSniper,
    keys::kIsHMG, keys::kIsGatling, keys::kIsGrenadeLauncher};

using weapons::OwnershipKeyOf;

// The whole text as a decimal integer ("-" allowed, nothing around it).
std::optional<std::int64_t> ParseDecimal(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12a" yields 12 with ptr short of
  // the end and is refused. Empty text and numbers beyond 64 bits come back as errors.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Null for a negative index or one past the end, so a caller can check the range and fetch in one
// step. The pointer leads into the list itself and must not outlive a change to it.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size()
             ? &list[static_cast<std::size_t>(index)]
             : nullptr;
}

bool Shown(const sl::Ref<sl::Entity>& object) {
  return object && object->activeSelf();
}

void SetShown(const sl::Ref<sl::Entity>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void PlayClick(int clickID) {
  if (MMSoundHandler* sound = MMSoundHandler::Instance.get())
    sound->TriggerClickSoundEffect(clickID);
}

}  // namespace

void InventoryHandler::Awake() {
  // If several handlers wake, the last one is the shared instance.
  Instance = sl::Ref<InventoryHandler>(this);
}

void InventoryHandler::OnEnable() {
  // The refresh in between turns the label to "select"; the second click
  // brings the equipped card's label back.
  const int equipped = Profile().ReadInt(keys::kEquippedWeapon);
  OnWeaponClick(equipped);
  CheckLockWeaponStatus();
  OnWeaponClick(equipped);
}

void InventoryHandler::OnDisable() {
  SetShown(dialog, false);
  // Writes the stored balance over whatever figure the count-down had reached.
  if (currentCash) currentCash->text = std::to_string(Profile().ReadInt(keys::kCurrentCash));
}

bool InventoryHandler::IsOwned(int itemID) const {
  return weapons::IsOwned(itemID);
}

// An item must have a price entry, which is what lets BtnBuy read the price without testing it
// again. The grenade pack can be bought repeatedly, a keyed item only while its key reads 0, and
// an item without a key not at all.
bool InventoryHandler::OnSale(int itemID) const {
  if (!At(weaponsAmount, itemID)) return false;
  if (itemID == kGrenadePack) return true;
  const char* key = OwnershipKeyOf(itemID);
  return key && Profile().ReadInt(key) == 0;
}

void InventoryHandler::SetSelectLabel(const char* text) {
  // The text sits on the button's first child; if the button, child or text is missing, nothing
  // changes.
  sl::Entity* label = selectBtnTM ? selectBtnTM->child(0) : nullptr;
  if (auto* shown = label ? label->GetComponent<sl::Text>() : nullptr) shown->text = text;
}

// ---------------------------------------------------------------- cards

void InventoryHandler::OnWeaponClick(int clickID) {
  SetShown(dialog, false);
  selectedWeaponID = clickID;

  // A bar still filling for the previous card would end on that card's value.
  for (sl::SequenceHandle fill : bar_fills_) StopSequence(fill);
  bar_fills_.clear();
  const std::array<const std::vector<float>*, 6> stats = {&damage_,     &accuracy_,    &range_,
                                                          &rateOfFire_, &magzineSize_, &handling_};
  // Bars and stats are paired by position. A bar whose stat list has no value for this card starts
  // no new fill and keeps its present level.
  for (std::size_t bar = 0; bar < stats.size() && bar < barsFiller.size(); ++bar)
    if (const float* value = At(*stats[bar], clickID))
      bar_fills_.push_back(StartSequence(SetFiller(barsFiller[bar], *value)));

  PlayClick(kCardSound);

  // An id outside the list hides every model, and the block below then leaves the bar holders and
  // grenade tag as they were.
  for (std::size_t i = 0; i < weaponModels.size(); ++i)
    if (weaponModels[i]) weaponModels[i]->SetActive(static_cast<int>(i) == clickID);
  if (At(weaponModels, clickID)) {
    const bool pack = clickID == kGrenadePack;
    // The pack keeps only holder 0: with six holders, 1 to 5 are hidden.
    for (std::size_t i = 0; i < barHolder.size(); ++i) SetShown(barHolder[i], i == 0 || !pack);
    SetShown(grenadeTag, pack);
  }

  if (clickID == kGrenadePack) {
    SetShown(selectBtnTM, false);
    if (grenadeCounter)
      grenadeCounter->text = std::to_string(Profile().ReadInt(keys::kGrenadeCounter));
  } else if (clickID == Profile().ReadInt(keys::kEquippedWeapon)) {
    SetShown(selectBtnTM, true);
    SetSelectLabel(kEquippedLabel);
  } else {
    SetSelectLabel(kSelectLabel);
    SetShown(selectBtnTM, true);
  }

  // Ownership has the last word over the buttons set above. For an unowned gun the select button
  // was just shown, and here it is swapped for the buy button. Items 0 to 2 have no ownership
  // check and only need a buy button left by the previous card taken away.
  if (clickID >= 0 && clickID <= 2) {
    if (Shown(btnBuy)) {
      SetShown(btnBuy, false);
      SetShown(selectBtnTM, true);
    }
  } else if (const char* key = OwnershipKeyOf(clickID)) {
    const bool owned = Profile().ReadInt(key) != 0;
    SetShown(btnBuy, !owned);
    SetShown(selectBtnTM, owned);
  } else if (clickID == kGrenadePack) {
    SetShown(btnBuy, true);
    SetShown(selectBtnTM, false);
  }

  sl::Entity* price = btnBuy ? btnBuy->child(0) : nullptr;
  auto* label = price ? price->GetComponent<sl::RichText>() : nullptr;
  if (const int* amount = At(weaponsAmount, clickID); label && amount)
    label->text = std::to_string(*amount);
}

void InventoryHandler::SelectEquipedWeapon() {
  if (!IsOwned(selectedWeaponID)) return;
  Profile().WriteInt(keys::kEquippedWeapon, selectedWeaponID);
  // Clicking the card again turns its label to the equipped one, since the stored id now matches.
  OnWeaponClick(selectedWeaponID);
}

void InventoryHandler::BtnBuy() {
  // The cash and what it buys are one event: a kill between them must not
  // leave the cash spent and the item not owned.
  sl::StoreTransaction purchase(Profile());
  // Both early returns leave before anything has been written to the profile.
  if (!OnSale(selectedWeaponID)) return;
  PlayClick(kBuySound);
  const int price = *At(weaponsAmount, selectedWeaponID);
  const int balance = Profile().ReadInt(keys::kCurrentCash);
  sl::Log& log = sl::Engine::Get().log();
  // Logged ahead of the test, so a refused purchase also shows its balance and price.
  log.Write(std::to_string(balance) + " 当前数量 ");
  log.Write(std::to_string(price) + "  要求数量 ");
  if (balance < price) {
    SetShown(dialog, true);
    return;
  }

  ChangeBalance(-price);
  // The profile is already charged; this only walks the visible figure down.
  StartSequence(ReductCash(price, kCashStep));
  if (const char* key = OwnershipKeyOf(selectedWeaponID)) Profile().WriteInt(key, 1);
  if (selectedWeaponID == kGrenadePack) {
    Profile().WriteInt(keys::kGrenadeCounter,
                       Profile().ReadInt(keys::kGrenadeCounter) + kGrenadesPerPack);
    StartSequence(AddGrenade(kGrenadesPerPack, 1));
  } else {
    // A gun is bought once, so its card moves from buying to selecting, but it is not equipped by
    // the purchase. The pack's card keeps its buy button.
    SetShown(btnBuy, false);
    SetSelectLabel(kSelectLabel);
    SetShown(selectBtnTM, true);
  }
  CheckLockWeaponStatus();
}

void InventoryHandler::CheckLockWeaponStatus() {
  // Icons are only ever hidden: a weapon bought stays bought.
  for (std::size_t i = 0; i < kLockKeys.size() && i < weaponsLockIcon.size(); ++i)
    if (Profile().ReadInt(kLockKeys[i]) != 0) SetShown(weaponsLockIcon[i], false);
  // The grenade label is left to the grenade count-up.
  if (selectedWeaponID != kGrenadePack) {
    // Ownership and the equipped weapon are not looked at here; OnEnable's second click restores
    // the card's own state.
    SetShown(btnBuy, false);
    SetSelectLabel(kSelectLabel);
    SetShown(selectBtnTM, true);
  }
}

// Unlike CheckLockWeaponStatus, this leaves the buttons and their label alone.
void InventoryHandler::DisableLockIcons() {
  for (std::size_t i = 0; i < kSevenCardLockKeys.size() && i < weaponsLockIcon.size(); ++i)
    if (Profile().ReadInt(kSevenCardLockKeys[i]) != 0) SetShown(weaponsLockIcon[i], false);
}

// ---------------------------------------------------------------- timed sequences

sl::Sequence InventoryHandler::SetFiller(sl::Ref<sl::Image> img, float amount) {
  if (!img) co_return;
  // An amount of 1.4 fills the bar to 1. At 0 or below the target is 0, so the loop does not run
  // and the bar stays empty.
  const float target = std::clamp(amount, 0.0f, 1.0f);
  img->SetFillAmount(0);
  // Steps counted, not summed: a sum of 0.01s drifts off the value it aims at.
  for (int step = 1; img && img->fillAmount() < target; ++step) {
    co_await sl::WaitSeconds(kBarStepSeconds);
    // The image may have gone during the wait, so it is tested again before use.
    if (!img) co_return;
    // The cap makes the last step land exactly on the target, which ends the loop. With a step of
    // 0.01 and a target of 0.755, step 75 gives 0.75 and step 76 gives 0.755.
    img->SetFillAmount(std::min(static_cast<float>(step) * kBarStep, target));
  }
}

sl::Sequence InventoryHandler::ReductCash(int amount, int multiplier) {
  return StepLabel(&InventoryHandler::currentCash, amount, multiplier, -1);
}

sl::Sequence InventoryHandler::AddGrenade(int amount, int multiplier) {
  return StepLabel(&InventoryHandler::grenadeCounter, amount, multiplier, 1);
}

// Takes the member rather than the label it holds, so the label is looked up afresh after each
// wait. An amount of 100 with multiplier 25 and direction -1 takes a label of 500 through 475, 450
// and 425 to 400.
sl::Sequence InventoryHandler::StepLabel(sl::Ref<sl::RichText> InventoryHandler::*label, int amount,
                                         int multiplier, int direction) {
  if (multiplier < 1) co_return;  // it would never reach its total
  // Widened before multiplying, so the product cannot overflow an int; the running total is 64
  // bits wide for the same reason.
  const std::int64_t step = std::int64_t{direction} * multiplier;
  for (std::int64_t total = 0; total < amount; total += multiplier) {
    co_await sl::WaitSeconds(kCountStepSeconds);
    sl::RichText* shown = (this->*label).get();
    if (!shown) co_return;
    // The figure is read from the label at every step, so two counts running together add up
    // instead of overwriting each other. Text that is not a plain number ends the count.
    const std::optional<std::int64_t> value = ParseDecimal(shown->text);
    if (!value) co_return;
    // The limit is shifted by the step because adding first could itself overflow. With a step of
    // -5, the lowest value still accepted is the minimum plus 5.
    if (step < 0 ? *value < std::numeric_limits<std::int64_t>::min() - step
                 : *value > std::numeric_limits<std::int64_t>::max() - step)
      co_return;
    shown->text = std::to_string(*value + step);
  }
}

}  // namespace game
