#pragma once
// The weapon shop: nine cards, one per item id (0 to 7 the weapons, 8 the
// grenade pack). A card shows its model and six animated stat bars and offers
// the buy button (price in cash) or the select button (choose the equipped
// weapon). Everything the shop changes is stored at the moment of the press;
// the labels catch up through count-downs that parse their current text.
//
// Items 0 to 2 are always owned, 3 to 7 are bought once for good (their
// ownership keys), the grenade pack is bought again and again (+6 grenades).

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"

namespace game {

class InventoryHandler : public sl::Behaviour {
  SL_COMPONENT(InventoryHandler, sl::Behaviour)
  static constexpr int kGrenadePack = 8;  // item id
  static constexpr int kGrenadesPerPack = 6;
  static constexpr int kCashStep = 500;  // the count-down's step; prices are whole steps
  static constexpr double kCountStepSeconds = 0.05;
  static constexpr float kBarStep = 0.01f;
  static constexpr double kBarStepSeconds = 0.01;
  static constexpr int kCardSound = 4;  // menu click sound ids
  static constexpr int kBuySound = 3;
  static constexpr const char* kEquippedLabel = "装备";
  static constexpr const char* kSelectLabel = "选择";

  static inline sl::Ref<InventoryHandler> Instance;

  std::vector<sl::Ref<sl::Entity>> weaponModels;  // one per item id [Limits: 9 entries]
  // Price per item id; 8: one grenade pack. [Limits: 9 entries, each >= 0 and a
  // whole number of kCashStep, so the count-down ends on the balance]
  std::vector<int> weaponsAmount;
  int selectedWeaponID = 0;         // the card shown
  sl::Ref<sl::Entity> selectBtnTM;  // first child: a Text label
  sl::Ref<sl::Entity> btnBuy;       // first child: a RichText label, the price
  // Over the cards of items 3, 4, 5, 6, 7. [Limits: 5 entries; 7 where
  // DisableLockIcons is bound]
  std::vector<sl::Ref<sl::Entity>> weaponsLockIcon;
  sl::Ref<sl::Entity> grenadeTag;  // shown while the grenade pack is selected
  sl::Ref<sl::Entity> dialog;      // the insufficient-cash dialog
  // The balance as a decimal integer whenever the panel is active (the
  // count-down parses it).
  sl::Ref<sl::RichText> currentCash;
  sl::Ref<sl::RichText> grenadeCounter;
  // Damage, accuracy, range, rate of fire, magazine size, handling. [Limits: 6 entries]
  std::vector<sl::Ref<sl::Image>> barsFiller;
  // Entry 0 stays for the grenade pack. [Limits: 6 entries]
  std::vector<sl::Ref<sl::Entity>> barHolder;
  // Per item id, fill amounts. [Limits: 9 entries, each 0 to 1]
  std::vector<float> damage_;
  std::vector<float> accuracy_;
  std::vector<float> range_;
  std::vector<float> rateOfFire_;
  std::vector<float> magzineSize_;
  std::vector<float> handling_;

  void Awake() override;
  // Opens on the equipped weapon's card.
  void OnEnable() override;
  void OnDisable() override;

  void OnWeaponClick(int clickID);
  // Equips the card shown; a weapon not owned (and the grenade pack) is
  // refused, as the panel never offers its select button.
  void SelectEquipedWeapon();
  // Buys the card shown. Too little cash shows the dialog and changes
  // nothing; an owned or starting weapon is never sold.
  void BtnBuy();
  void CheckLockWeaponStatus();
  void DisableLockIcons();

  // From 0 up to `amount` by kBarStep every kBarStepSeconds, the last step
  // landing on `amount` itself. Amounts are taken within 0 to 1: a fill
  // never passes 1, so a higher target would never be reached.
  sl::Sequence SetFiller(sl::Ref<sl::Image> img, float amount);
  // Lowers the cash label by `multiplier` every kCountStepSeconds until
  // `amount` is moved. A label that is not a decimal integer ends it there
  // (the stored balance is already right); a multiplier below 1 moves nothing.
  sl::Sequence ReductCash(int amount, int multiplier);
  // The same upwards on the grenade label.
  sl::Sequence AddGrenade(int amount, int multiplier);

 private:
  sl::Sequence StepLabel(sl::Ref<sl::RichText> InventoryHandler::*label, int amount, int multiplier,
                         int direction);
  bool IsOwned(int itemID) const;
  bool OnSale(int itemID) const;
  void SetSelectLabel(const char* text);

  std::vector<sl::SequenceHandle> bar_fills_;
};

}  // namespace game
