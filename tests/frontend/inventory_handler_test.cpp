// The weapon shop: cards, purchases with cash, the grenade pack, the equipped
// weapon, and the count-downs that bring the labels to the stored values.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/inventory_handler.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/text.h"

namespace game {
namespace {

// Builds a shop panel by hand, with an entity for each model, lock, bar and button, and drives it
// through the handler's public calls against an in-memory store. A test first writes the store,
// then opens the panel, picks a card and presses Buy or Select. The store is checked right after
// the press, while labels and bars are checked after stepping the engine, because they catch up
// over several frames. The panel reads the equipped weapon as it opens, so that key has to be
// written before then.
constexpr double kDt = 1.0 / 60;
// Indexed by item: 0 to 2 are the starting weapons and cost nothing, 3 to 7 are sold once each,
// and 8 is the grenade pack.
const std::vector<int> kPrices{0, 0, 0, 1500, 2000, 2500, 3000, 4000, 500};
// Only items 3 to 7 have an ownership key, so the index is the item minus 3: item 4 reads isAK47.
const char* const kOwnershipKeys[] = {"isMp5", "isAK47", "isAdShotGun", "isHMG", "isGatling"};

// Stat of item i on bar b: distinct per card and bar, within 0..1.
float Stat(int bar, int item) {
  // Item 7 on bar 0 gives 0.8 and item 0 on bar 5 gives 0.05. The bar term stays below one item
  // step, so a bar filled from the wrong list or the wrong item cannot match by chance.
  return 0.1f + 0.1f * static_cast<float>(item) - 0.01f * static_cast<float>(bar);
}

class ShopTest : public ::testing::Test {
 protected:
  // The root is made inactive before the handler is added, so the handler's fields and the store
  // can still be filled in before Open activates the panel.
  ShopTest() {
    store.WriteInt("EW", 1);
    store.WriteInt("GrenadeCounter", 3);
    shop_root = &engine.CreateEntity("Shop");
    shop_root->SetActive(false);
    auto child = [this](sl::Entity& parent, const std::string& name) -> sl::Entity& {
      return engine.CreateEntity(name, &parent);
    };
    shop = shop_root->AddComponent<InventoryHandler>();
    for (int i = 0; i < 9; ++i)
      shop->weaponModels.emplace_back(&child(*shop_root, "Model" + std::to_string(i)));
    shop->weaponsAmount = kPrices;
    sl::Entity& select = child(*shop_root, "Select");
    select_label = child(select, "Label").AddComponent<sl::Text>();
    shop->selectBtnTM = &select;
    sl::Entity& buy = child(*shop_root, "Buy");
    price_label = child(buy, "Price").AddComponent<sl::RichText>();
    shop->btnBuy = &buy;
    // The list position is the item minus 3, while the entity name carries the item itself: Lock3
    // sits at position 0.
    for (int i = 3; i <= 7; ++i)
      shop->weaponsLockIcon.emplace_back(&child(*shop_root, "Lock" + std::to_string(i)));
    shop->grenadeTag = &child(*shop_root, "GrenadeTag");
    shop->dialog = &child(*shop_root, "Dialog");
    shop->dialog->SetActive(false);
    // Created outside the shop root, so closing the panel leaves this label active and its text
    // can still be checked.
    cash = engine.CreateEntity("Cash").AddComponent<sl::RichText>();  // the menu's label
    shop->currentCash = cash;
    grenades = child(*shop_root, "Grenades").AddComponent<sl::RichText>();
    shop->grenadeCounter = grenades;
    for (int bar = 0; bar < 6; ++bar) {
      sl::Entity& holder = child(*shop_root, "Bar" + std::to_string(bar));
      shop->barHolder.emplace_back(&holder);
      shop->barsFiller.emplace_back(child(holder, "Fill").AddComponent<sl::Image>());
    }
    // The position in this array is the bar number, so the order has to match the bars: damage_
    // feeds bar 0 and handling_ bar 5.
    std::vector<float>* lists[] = {&shop->damage_,     &shop->accuracy_,    &shop->range_,
                                   &shop->rateOfFire_, &shop->magzineSize_, &shop->handling_};
    for (int bar = 0; bar < 6; ++bar)
      for (int item = 0; item < 9; ++item) lists[bar]->push_back(Stat(bar, item));
  }

  // The panel opens with the balance on the menu's label.
  void Open() {
    // Nothing else in this fixture writes the balance to the label, and the cash count-down works
    // on from the text it finds there.
    cash->text = std::to_string(store.ReadInt("currentCash"));
    shop_root->SetActive(true);
  }
  void Seconds(double s) {
    // Rounds to the nearest whole frame, so 0.05 seconds is 3 frames even if the division lands
    // slightly below 3.
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5); i < n; ++i) engine.Step(kDt);
  }
  // Reads the entity's own flag and not its parents', so the answer still means something while
  // the panel is closed.
  bool Shown(const std::string& name) { return shop_root->FindChild(name)->activeSelf(); }
  bool BuyShown() { return Shown("Buy"); }
  bool SelectShown() { return Shown("Select"); }
  float Fill(int bar) { return shop->barsFiller[static_cast<std::size_t>(bar)]->fillAmount(); }
  std::vector<bool> LocksShown() {
    std::vector<bool> out;
    for (int i = 3; i <= 7; ++i) out.push_back(Shown("Lock" + std::to_string(i)));
    return out;
  }

  // Members are destroyed in reverse order: the engine with its components goes first, then the
  // scope, and the store they may use goes last.
  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  sl::Entity* shop_root = nullptr;
  InventoryHandler* shop = nullptr;
  sl::Text* select_label = nullptr;
  sl::RichText* price_label = nullptr;
  sl::RichText* cash = nullptr;
  sl::RichText* grenades = nullptr;
};

// An equipped weapon shows the select button with the label "装备"; an owned one that is not
// equipped shows "选择". Only the AK47's lock, at position 1, is hidden, since only its key is set.
TEST_F(ShopTest, OpensOnTheEquippedWeaponsCard) {
  store.WriteInt("EW", 4);
  store.WriteInt("isAK47", 1);
  Open();
  EXPECT_EQ(InventoryHandler::Instance.get(), shop);
  EXPECT_EQ(shop->selectedWeaponID, 4);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Shown("Model" + std::to_string(i)), i == 4) << i;
  EXPECT_EQ(select_label->text, "装备");
  EXPECT_TRUE(SelectShown());
  EXPECT_FALSE(BuyShown());
  EXPECT_EQ(LocksShown(), (std::vector<bool>{true, false, true, true, true}));
}

// Relies on the fixture's EW of 1. No ownership key is set, yet no Buy button appears, because a
// starting weapon needs no key.
TEST_F(ShopTest, TheDefaultEquippedWeaponIsItemOne) {
  Open();
  EXPECT_EQ(shop->selectedWeaponID, 1);
  EXPECT_EQ(select_label->text, "装备");
  EXPECT_FALSE(BuyShown());
}

// One step from a card to another, with what the panel has to show afterwards.
struct CardCase {
  const char* name;
  int before;  // card shown before
  int card;
  bool owned;  // the card's ownership key holds 1
  bool buy, select;
  const char* label;  // the select button's; "" when not checked
  const char* price;
};

class Card : public ShopTest, public ::testing::WithParamInterface<CardCase> {};

// Goes through another card first, so leftovers of that card would show up: the grenade pack hides
// five bars and a locked weapon shows Buy, and the next card has to undo both.
TEST_P(Card, OffersBuyOrSelectByItsItem) {
  const CardCase& c = GetParam();
  // The range check keeps the index within the five keys: card 7 gives 4, while cards 0 to 2 and 8
  // have no key at all.
  if (c.owned && c.card >= 3 && c.card <= 7) store.WriteInt(kOwnershipKeys[c.card - 3], 1);
  Open();
  shop->OnWeaponClick(c.before);
  shop->OnWeaponClick(c.card);
  EXPECT_EQ(shop->selectedWeaponID, c.card);
  EXPECT_EQ(BuyShown(), c.buy);
  EXPECT_EQ(SelectShown(), c.select);
  if (*c.label) {
    EXPECT_EQ(select_label->text, c.label);
  }
  EXPECT_EQ(price_label->text, c.price);
  EXPECT_EQ(Shown("GrenadeTag"), c.card == 8);
  // The grenade pack keeps only bar 0; any weapon card shows all six.
  for (int bar = 0; bar < 6; ++bar)
    EXPECT_EQ(Shown("Bar" + std::to_string(bar)), bar == 0 || c.card != 8) << bar;
}

INSTANTIATE_TEST_SUITE_P(
    Items, Card,
    ::testing::Values(CardCase{"StartingAfterTheGrenadePack", 8, 0, false, false, true, "选择",
                               "0"},
                      CardCase{"StartingAfterALocked", 3, 2, false, false, true, "选择", "0"},
                      CardCase{"Equipped", 0, 1, false, false, true, "装备", "0"},
                      CardCase{"Locked", 1, 3, false, true, false, "", "1500"},
                      CardCase{"Bought", 1, 7, true, false, true, "选择", "4000"},
                      CardCase{"GrenadePack", 1, 8, false, true, false, "", "500"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, TheGrenadeCardShowsTheStoredCount) {
  store.WriteInt("GrenadeCounter", 11);
  Open();
  shop->OnWeaponClick(8);
  EXPECT_EQ(grenades->text, "11");
}

// The price equals the balance, the smallest amount that still buys: 2000 against 2000.
TEST_F(ShopTest, BuyingWithTheExactPriceLeavesNothingAndUnlocksForGood) {
  store.WriteInt("currentCash", 2000);
  Open();
  shop->OnWeaponClick(4);
  shop->BtnBuy();
  EXPECT_EQ(store.ReadInt("currentCash"), 0) << "stored at once";
  EXPECT_EQ(store.ReadInt("isAK47"), 1);
  EXPECT_EQ(LocksShown(), (std::vector<bool>{true, false, true, true, true}));
  EXPECT_FALSE(BuyShown());
  EXPECT_TRUE(SelectShown());
  EXPECT_EQ(select_label->text, "选择");
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_EQ(cash->text, "2000") << "the label counts down after it";
  // 2000 comes off in four steps of 500, one every 0.05 seconds, so 0.2 seconds is just enough.
  Seconds(0.2);
  EXPECT_EQ(cash->text, "0");
  Seconds(0.5);
  EXPECT_EQ(cash->text, "0") << "the count-down ends on the balance";
}

class Purchase : public ShopTest, public ::testing::WithParamInterface<int> {};

TEST_P(Purchase, StoresTheItemsKeyAndHidesOnlyItsLock) {
  const int item = GetParam();
  store.WriteInt("currentCash", 10000);
  Open();
  shop->OnWeaponClick(item);
  ASSERT_TRUE(BuyShown());
  shop->BtnBuy();
  // Checks the other four keys as well, so a purchase stored under a neighbour's key fails here.
  for (int other = 3; other <= 7; ++other)
    EXPECT_EQ(store.ReadInt(kOwnershipKeys[other - 3]), other == item ? 1 : 0) << other;
  std::vector<bool> locks(5, true);
  locks[static_cast<std::size_t>(item - 3)] = false;
  EXPECT_EQ(LocksShown(), locks);
  EXPECT_EQ(store.ReadInt("currentCash"), 10000 - kPrices[static_cast<std::size_t>(item)]);
  // Picking the card again makes the panel decide afresh between Buy and Select, now with the key
  // set.
  shop->OnWeaponClick(item);
  EXPECT_FALSE(BuyShown()) << "bought for good";
}

INSTANTIATE_TEST_SUITE_P(Weapons, Purchase, ::testing::Range(3, 8));

TEST_F(ShopTest, TooLittleCashShowsTheDialogAndChangesNothing) {
  // One less than the price of item 4, so a comparison that is off by one would let the purchase
  // through.
  store.WriteInt("currentCash", 1999);
  Open();
  shop->OnWeaponClick(4);
  shop->BtnBuy();
  EXPECT_TRUE(Shown("Dialog"));
  EXPECT_EQ(store.ReadInt("currentCash"), 1999);
  EXPECT_EQ(store.ReadInt("isAK47"), 0);
  EXPECT_EQ(LocksShown(), (std::vector<bool>(5, true)));
  EXPECT_TRUE(BuyShown());
  EXPECT_FALSE(SelectShown());
  Seconds(0.5);
  EXPECT_EQ(cash->text, "1999");
  shop->OnWeaponClick(3);
  EXPECT_FALSE(Shown("Dialog")) << "the next card hides it";
  shop->OnWeaponClick(8);
  // Written to the store only, so the label still says 1999 until closing the panel brings it to
  // 100.
  store.WriteInt("currentCash", 100);
  shop->BtnBuy();
  EXPECT_TRUE(Shown("Dialog"));
  EXPECT_EQ(store.ReadInt("GrenadeCounter"), 3);
  shop_root->SetActive(false);
  EXPECT_FALSE(Shown("Dialog")) << "closing the panel hides it";
  EXPECT_EQ(cash->text, "100") << "and shows the stored balance";
}

// Presses Buy by direct call although the button is hidden. Item 3 costs 1500, so selling it a
// second time would leave 7500 instead of 9000.
TEST_F(ShopTest, OwnedAndStartingWeaponsAreNeverSold) {
  store.WriteInt("currentCash", 9000);
  store.WriteInt("isMp5", 1);
  Open();
  for (int item : {0, 1, 2, 3}) {
    shop->OnWeaponClick(item);
    shop->BtnBuy();
  }
  EXPECT_EQ(store.ReadInt("currentCash"), 9000);
  EXPECT_EQ(store.ReadInt("isMp5"), 1);
}

TEST_F(ShopTest, EachGrenadePackAddsSixAndTheLabelCountsUp) {
  store.WriteInt("currentCash", 1000);
  Open();
  shop->OnWeaponClick(8);
  ASSERT_EQ(grenades->text, "3");
  shop->BtnBuy();
  EXPECT_EQ(store.ReadInt("GrenadeCounter"), 9) << "stored at once";
  EXPECT_TRUE(BuyShown()) << "ready for another pack";
  EXPECT_FALSE(SelectShown());
  std::vector<std::string> counts;
  // Samples before each wait, so the seven values cover the start and six steps: 3 grenades plus 6
  // ends on 9.
  for (int step = 0; step < 7; ++step) {
    counts.push_back(grenades->text);
    Seconds(0.05);
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(cash->text, "500");

  shop->BtnBuy();
  EXPECT_EQ(store.ReadInt("GrenadeCounter"), 15);
  EXPECT_EQ(store.ReadInt("currentCash"), 0);
  Seconds(1);
  EXPECT_EQ(grenades->text, "15");
  EXPECT_EQ(cash->text, "0");
}

// No frame runs between the two presses, so the label still shows 3000 when the second count-down
// starts. It ends on 2000 only if each count-down takes off its own 500; likewise the grenades
// gain 6 twice, from 3 to 15.
TEST_F(ShopTest, TwoQuickPurchasesCountDownSideBySideToTheBalance) {
  store.WriteInt("currentCash", 3000);
  Open();
  shop->OnWeaponClick(8);
  shop->BtnBuy();
  shop->BtnBuy();
  EXPECT_EQ(store.ReadInt("currentCash"), 2000);
  EXPECT_EQ(store.ReadInt("GrenadeCounter"), 15);
  Seconds(1);
  EXPECT_EQ(cash->text, "2000");
  EXPECT_EQ(grenades->text, "15");
}

TEST_F(ShopTest, APriceOf1500CountsDownInThreeStepsOf500) {
  store.WriteInt("currentCash", 5000);
  Open();
  shop->OnWeaponClick(3);
  shop->BtnBuy();
  EXPECT_EQ(store.ReadInt("currentCash"), 3500);
  std::vector<std::string> shown;
  // The fifth sample repeats the fourth, which shows that the count-down stops at 3500 and does
  // not take a fourth step.
  for (int step = 0; step < 5; ++step) {
    shown.push_back(cash->text);
    Seconds(0.05);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5000", "4500", "4000", "3500", "3500"}));
}

class BrokenLabel : public ShopTest, public ::testing::WithParamInterface<const char*> {};

// The purchase itself works from the store, so a label that is no plain number costs the player
// nothing; only the animation is given up.
TEST_P(BrokenLabel, EndsTheCountDownWithoutHarm) {
  store.WriteInt("currentCash", 5000);
  Open();
  // Has to come after Open, which writes the balance to the label.
  cash->text = GetParam();
  shop->OnWeaponClick(3);
  shop->BtnBuy();
  Seconds(1);  // the bars are full by then too
  EXPECT_EQ(cash->text, GetParam()) << "left as it was";
  EXPECT_EQ(store.ReadInt("currentCash"), 3500) << "the profile holds the balance";
  EXPECT_EQ(shop->runningSequences(), 0u);
}

// Each text fails as a whole number in its own way: empty, letters, a separator, a space at either
// end, markup, an exponent, and a value beyond 64 bits. Reading just the leading digits would
// accept "5,000" as 5.
INSTANTIATE_TEST_SUITE_P(Texts, BrokenLabel,
                         ::testing::Values("", "abc", "5,000", "5000 ", " 5000", "<b>5000</b>",
                                           "5e3", "99999999999999999999"));

// The text is read again on each step, so a label changed from outside midway ends the count-down
// instead of being overwritten.
TEST_F(ShopTest, ALabelBrokenMidWayStopsThereAndALabelNearTheLimitStops) {
  store.WriteInt("currentCash", 5000);
  Open();
  shop->OnWeaponClick(3);
  shop->BtnBuy();
  Seconds(0.05);
  ASSERT_EQ(cash->text, "4500");
  cash->text = "金币";
  Seconds(0.5);
  EXPECT_EQ(cash->text, "金币");

  // Only 8 above the smallest 64-bit integer, so taking off 500 would overflow.
  cash->text = "-9223372036854775800";
  shop->StartSequence(shop->ReductCash(1000, 500));
  Seconds(0.5);
  EXPECT_EQ(cash->text, "-9223372036854775800") << "one step more would wrap";
  // No frame runs before the check: the sequence has to end as it is started.
  shop->StartSequence(shop->ReductCash(1000, 0));
  EXPECT_EQ(shop->runningSequences(), 0u) << "a step of 0 would never finish";
}

TEST_F(ShopTest, TheSelectButtonEquipsAnOwnedWeaponAndRefusesTheRest) {
  store.WriteInt("isHMG", 1);
  Open();
  shop->OnWeaponClick(6);
  ASSERT_TRUE(SelectShown());
  EXPECT_EQ(select_label->text, "选择");
  shop->SelectEquipedWeapon();
  EXPECT_EQ(store.ReadInt("EW"), 6);
  EXPECT_EQ(select_label->text, "装备");

  // The button is hidden for both, but the method is called directly, so it has to check ownership
  // itself. Item 5 has no key set and item 8 is not a weapon that can be equipped.
  for (int refused : {5, 8}) {  // locked, and the grenade pack
    shop->OnWeaponClick(refused);
    EXPECT_FALSE(SelectShown()) << refused;
    shop->SelectEquipedWeapon();
    EXPECT_EQ(store.ReadInt("EW"), 6) << refused;
  }
  shop->OnWeaponClick(0);
  shop->SelectEquipedWeapon();
  EXPECT_EQ(store.ReadInt("EW"), 0) << "a starting weapon is always owned";
}

// A click sets the bars back to 0 at once, and the first frame then adds 0.01 to bar 0.
TEST_F(ShopTest, BarsFillStepByStepToTheSelectedItem) {
  Open();
  Seconds(2);
  for (int bar = 0; bar < 6; ++bar) EXPECT_FLOAT_EQ(Fill(bar), Stat(bar, 1)) << bar;
  shop->OnWeaponClick(7);
  for (int bar = 0; bar < 6; ++bar) EXPECT_FLOAT_EQ(Fill(bar), 0) << bar;
  engine.Step(kDt);
  EXPECT_FLOAT_EQ(Fill(0), 0.01f);
  Seconds(0.1);
  // Six more frames leave bar 0 far below item 7's 0.8. If that earlier fill went on beside the
  // new one, the bar would pass item 2's 0.3.
  shop->OnWeaponClick(2);  // while the bars are still rising to item 7's values
  Seconds(2);
  for (int bar = 0; bar < 6; ++bar) EXPECT_FLOAT_EQ(Fill(bar), Stat(bar, 2)) << bar;
}

// A fill amount does not go above 1, so a fill that waited to reach 1.5 would run forever; the
// sequence count shows that it ends.
TEST_F(ShopTest, ABarTargetAboveOneEndsFull) {
  shop->damage_[1] = 1.5f;
  Open();
  Seconds(3);
  EXPECT_FLOAT_EQ(Fill(0), 1);
  EXPECT_EQ(shop->runningSequences(), 0u);
}

// Calls the refresh directly with seven icons in place of the five. The three stored keys hide
// positions 1, 3 and 6, and the other four icons stay.
TEST_F(ShopTest, TheSevenCardRefreshReadsItsOwnKeys) {
  shop->weaponsLockIcon.clear();
  for (int i = 0; i < 7; ++i)
    shop->weaponsLockIcon.emplace_back(&engine.CreateEntity("Icon" + std::to_string(i), shop_root));
  store.WriteInt("isSniper", 1);
  store.WriteInt("isGrenadeLauncher", 1);
  store.WriteInt("isAK47", 1);
  shop->DisableLockIcons();
  std::vector<bool> shown;
  for (auto& icon : shop->weaponsLockIcon) shown.push_back(icon->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, true, false}));
}

}  // namespace
}  // namespace game
