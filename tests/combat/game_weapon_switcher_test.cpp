#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/input/input_system.h"
#include "profile/profile_keys.h"
#include "weapon_level_fixture.h"

namespace game {
namespace {

using testing::kDt;
using testing::WeaponLevel;

class GameWeaponSwitcherTest : public WeaponLevel {
 protected:
  // The level's own weapons and item ids; the assault rifle and the gatling
  // gun bought, the MP5 not, so the row is knife, pistol, shotgun, assault
  // rifle, gatling gun. The level starts with the shotgun (item 2).
  GameWeaponSwitcherTest() {
    weaponNames = {"1Knife",        "2Pistol",        "3Shotgun",
                   "4AssaultRifle", "4MP5",           "5GrenadeThrow",
                   "7GatlingGun",   "8AssaultSniper", "11GrenadeLauncherGun123"};
    weaponsID = {"1Knife",        "2Pistol",    "3Shotgun",         "4MP5",
                 "4AssaultRifle", "6AdShotGun", "6HeavyMachineGun", "7GatlingGun"};
    store.WriteInt(keys::kEquippedWeapon, 2);
    store.WriteInt(keys::kIsAK47, 1);
    store.WriteInt(keys::kIsGatling, 1);
  }
  void WieldNow(const char* name) {
    ASSERT_TRUE(sl::WeaponSet::SelectOnLocalPlayer(name)) << name;
    SettleSwitch();
    ASSERT_EQ(Wielded(), name);
  }
  // A finger on the swiper, `travel` pixels sideways, lifted before the wield delay.
  void Tap(float travel = 0) {
    auto& pointer = sl::InputSystem::Of(engine);
    pointer.PointerDown({500, 80}, &swipe->entity());
    engine.Step(kDt);
    if (travel != 0) {
      pointer.PointerMove({500 + travel, 80});
      engine.Step(kDt);
    }
    pointer.PointerUp({500 + travel, 80});
    engine.Step(kDt);
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (const auto& e : swipe->equippedItems()) names.push_back(e.name);
    return names;
  }
};

TEST_F(GameWeaponSwitcherTest, TheGrenadeThrowIsNeverListedNorCurrent) {
  Build();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"1Knife", "2Pistol", "3Shotgun", "4AssaultRifle",
                                                "7GatlingGun"}));
  EXPECT_FALSE(swipe->IsEquipped("5GrenadeThrow"));
  SettleSwitch();
  EXPECT_EQ(swipe->currentEntry()->name, "3Shotgun");
  // The grenade throw has no entry to move to, so the current entry stays at the weapon held
  // before.
  WieldNow("5GrenadeThrow");
  EXPECT_EQ(swipe->currentEntry()->name, "3Shotgun");
  EXPECT_EQ(Listed().size(), 5u);
}

// The row offers what the profile owns, read as the row is built: a weapon
// not bought is never listed, the sniper and the launcher (no item id, never
// sold) neither, and a flag that does not hold 1 owns nothing, as in stepping.
TEST_F(GameWeaponSwitcherTest, TheRowListsOnlyTheWeaponsTheProfileOwns) {
  Build();
  SettleSwitch();
  const char* const bought[] = {keys::kIsMp5, keys::kIsAK47, keys::kIsAdShotGun, keys::kIsHMG,
                                keys::kIsGatling};
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> flags;
    std::vector<std::string> listed;
  };
  const std::vector<std::string> starting{"1Knife", "2Pistol", "3Shotgun"};
  const Case cases[] = {
      {"a fresh profile", {}, starting},
      {"the assault rifle bought",
       {{keys::kIsAK47, 1}},
       {"1Knife", "2Pistol", "3Shotgun", "4AssaultRifle"}},
      {"a flag that does not hold 1", {{keys::kIsAK47, 2}, {keys::kIsGatling, -1}}, starting},
      {"everything bought",
       {{keys::kIsMp5, 1},
        {keys::kIsAK47, 1},
        {keys::kIsAdShotGun, 1},
        {keys::kIsHMG, 1},
        {keys::kIsGatling, 1}},
       {"1Knife", "2Pistol", "3Shotgun", "4AssaultRifle", "4MP5", "7GatlingGun"}},
      {"the flags cleared again", {}, starting},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* key : bought) store.WriteInt(key, 0);
    for (const auto& [key, value] : c.flags) store.WriteInt(key, value);
    engine.Step(kDt);
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(swipe->currentEntry()->name, "3Shotgun");
  }
}

// Neither a swipe to the end of the row nor a tap beside a gap in it reaches
// a weapon the profile has not bought.
TEST_F(GameWeaponSwitcherTest, SwipesAndTapsHandOutOnlyOwnedWeapons) {
  store.WriteInt(keys::kIsAK47, 0);
  store.WriteInt(keys::kIsGatling, 0);
  Build();
  SettleSwitch();
  WieldNow("1Knife");
  auto& pointer = sl::InputSystem::Of(engine);
  pointer.PointerDown({900, 80}, &swipe->entity());
  engine.Step(kDt);
  pointer.PointerMove({-2000, 80});  // far past the end of the row
  Run(0.4);
  pointer.PointerUp({-2000, 80});
  engine.Step(kDt);
  SettleSwitch();
  EXPECT_EQ(Wielded(), "3Shotgun");

  // The assault rifle and the gatling gun bought, the MP5 between them not:
  // in the weapon list the rifle's neighbours are the MP5 and the grenade
  // throw's, yet the taps go to the row's neighbours.
  store.WriteInt(keys::kIsAK47, 1);
  store.WriteInt(keys::kIsGatling, 1);
  struct Case {
    const char* from;
    bool secondWeapon;
    const char* to;
  };
  for (const Case& c :
       {Case{"4AssaultRifle", true, "7GatlingGun"}, Case{"7GatlingGun", false, "4AssaultRifle"},
        Case{"4AssaultRifle", false, "3Shotgun"}, Case{"3Shotgun", true, "4AssaultRifle"}}) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    if (Wielded() != c.from) WieldNow(c.from);
    swipe->isSecondWeapon = c.secondWeapon;
    const std::size_t started = starts.size();
    Tap();
    EXPECT_EQ(swipe->isSecondWeapon, !c.secondWeapon);
    ASSERT_EQ(starts.size(), started + 1);
    EXPECT_EQ(starts.back(), c.to);
    SettleSwitch();
    EXPECT_EQ(Wielded(), c.to);
  }
}

TEST_F(GameWeaponSwitcherTest, EachCompletedChangeSetsTheCrosshairAndTheWeaponLabel) {
  Build();
  SettleSwitch();
  equipName->text = "scene";
  struct Case {
    const char* weapon;
    bool crosshairShown;
    const char* label;
  };
  for (const Case& c :
       {Case{"1Knife", false, "匕首"}, Case{"2Pistol", true, "手枪-75"},
        Case{"1Knife", false, "匕首"}, Case{"5GrenadeThrow", false, "匕首"},
        Case{"7GatlingGun", true, "匕首"}, Case{"1Knife", false, "匕首"},
        Case{"4AssaultRifle", true, "AK-47步枪"}, Case{"3Shotgun", true, "霰弹枪"}}) {
    SCOPED_TRACE(c.weapon);
    WieldNow(c.weapon);
    EXPECT_EQ(crossHair->enabled(), c.crosshairShown);
    EXPECT_EQ(equipName->text, c.label);
  }
}

TEST_F(GameWeaponSwitcherTest, AChangeThatCompletesAfterDeathLeavesCrosshairAndLabel) {
  Build();
  SettleSwitch();
  ASSERT_EQ(equipName->text, "霰弹枪");
  // Death comes between the start of the switch and its end. The knife is still wielded, but the
  // crosshair and the label keep what the shotgun had set.
  ASSERT_TRUE(sl::WeaponSet::SelectOnLocalPlayer("1Knife"));
  ASSERT_TRUE(events->dead.TryStart());
  SettleSwitch();
  EXPECT_EQ(Wielded(), "1Knife");
  EXPECT_TRUE(crossHair->enabled());
  EXPECT_EQ(equipName->text, "霰弹枪");
}

TEST(GameWeaponSwitcherLabelTest, TextsOfTheFourNamedWeapons) {
  EXPECT_EQ(GameWeaponSwitcher::LabelOf("1Knife"), "匕首");
  EXPECT_EQ(GameWeaponSwitcher::LabelOf("2Pistol"), "手枪-75");
  EXPECT_EQ(GameWeaponSwitcher::LabelOf("4AssaultRifle"), "AK-47步枪");
  EXPECT_EQ(GameWeaponSwitcher::LabelOf("3Shotgun"), "霰弹枪");
  EXPECT_EQ(GameWeaponSwitcher::LabelOf("7GatlingGun"), "");
  EXPECT_EQ(GameWeaponSwitcher::LabelOf("1knife"), "");
}

// The flag picks the direction and flips on every tap: while false a tap goes back one weapon,
// 3Shotgun to 2Pistol, and while true it goes forward again.
TEST_F(GameWeaponSwitcherTest, TapsAlternateBetweenThePreviousAndTheNextWeapon) {
  Build();
  SettleSwitch();
  ASSERT_FALSE(swipe->isSecondWeapon);
  struct Step {
    const char* wielded;
    bool secondWeaponAfter;
  };
  for (const Step& s : {Step{"2Pistol", true}, Step{"3Shotgun", false}, Step{"2Pistol", true},
                        Step{"3Shotgun", false}}) {
    const std::size_t started = starts.size();
    Tap();
    EXPECT_EQ(swipe->isSecondWeapon, s.secondWeaponAfter);
    ASSERT_EQ(starts.size(), started + 1);
    EXPECT_EQ(starts.back(), s.wielded);
    SettleSwitch();
    EXPECT_EQ(Wielded(), s.wielded);
  }
  // A touch held past the wield delay is no tap.
  auto& pointer = sl::InputSystem::Of(engine);
  pointer.PointerDown({500, 80}, &swipe->entity());
  Run(0.4);
  pointer.PointerUp({500, 80});
  engine.Step(kDt);
  EXPECT_FALSE(swipe->isSecondWeapon);
}

// At the first item with the flag false there is no previous weapon, and at the last with it true
// there is no next. Both taps put the list back in place, at 0 and at 4 x 100 = 400, without
// starting a switch.
TEST_F(GameWeaponSwitcherTest, ATapAtEitherEndOnlyReCentresAndStillFlipsTheFlag) {
  Build();
  SettleSwitch();
  WieldNow("1Knife");
  ASSERT_EQ(swipe->currentItem(), 0);
  std::size_t started = starts.size();
  Tap(-30);  // off-centre by 30 pixels, not enough for the next item
  EXPECT_FLOAT_EQ(swipe->scrollPosition(), 0);
  EXPECT_TRUE(swipe->isSecondWeapon);
  EXPECT_EQ(starts.size(), started);

  WieldNow("7GatlingGun");
  ASSERT_EQ(swipe->currentItem(), 4);
  started = starts.size();
  Tap(30);
  EXPECT_FLOAT_EQ(swipe->scrollPosition(), 400);
  EXPECT_FALSE(swipe->isSecondWeapon);
  EXPECT_EQ(starts.size(), started);

  // Off the ends the same off-centre tap tries the attempt instead.
  WieldNow("2Pistol");
  // 2Pistol is item 1, at 100. A finger moving 30 pixels left scrolls the list to 130, and it
  // stays there until the switch to the knife completes.
  Tap(-30);
  EXPECT_FLOAT_EQ(swipe->scrollPosition(), 130);  // left as the finger left it
  // Two more starts: one from wielding 2Pistol above and one from the tap.
  ASSERT_EQ(starts.size(), started + 2);
  EXPECT_EQ(starts.back(), "1Knife");
  SettleSwitch();
  EXPECT_FLOAT_EQ(swipe->scrollPosition(), 0);  // the completed change re-centres
}

}  // namespace
}  // namespace game
