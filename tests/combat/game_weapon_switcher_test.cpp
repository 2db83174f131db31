/*
 * Drives the weapon swiper of a built level, both by direct selection and by simulated touches,
 * and checks its current entry, the weapon in hand, the crosshair and the label. A test builds the
 * level, lets the opening switch settle, then starts further changes. The starts list grows when a
 * switch begins, while the weapon in hand, crosshair and label are read after SettleSwitch(),
 * because they change on completion.
 */
#include <gtest/gtest.h>

#include <string>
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
  // Set before Build() is called. The grenade throw sits in the middle of the list but not in the
  // swiper, so the positions differ after it: 7GatlingGun is sixth here, yet item 4 counted from 0
  // in the swiper.
  GameWeaponSwitcherTest() {
    weaponNames = {"1Knife",        "2Pistol",       "3Shotgun",
                   "4AssaultRifle", "5GrenadeThrow", "7GatlingGun"};
  }
  void WieldNow(const char* name) {
    // A failed ASSERT leaves just this helper, not the calling test, so the test's own checks
    // still run afterwards.
    ASSERT_TRUE(sl::WeaponSet::SelectOnLocalPlayer(name)) << name;
    SettleSwitch();
    ASSERT_EQ(Wielded(), name);
  }
  // A finger on the swiper, `travel` pixels sideways, lifted before the wield delay.
  void Tap(float travel = 0) {
    // A frame runs after every pointer event so that the swiper sees them one by one; the whole
    // touch lasts two or three frames.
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

// The rows depend on their order. The grenade throw and the Gatling gun have no text of their own,
// so the label keeps the knife's from the row before, while the crosshair is still updated: off
// for the first, on for the second.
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
       {Case{"1Knife", false, "军刀"}, Case{"2Pistol", true, "手枪-75"},
        Case{"1Knife", false, "军刀"}, Case{"5GrenadeThrow", false, "军刀"},
        Case{"7GatlingGun", true, "军刀"}, Case{"1Knife", false, "军刀"},
        Case{"4AssaultRifle", true, "突击步枪"}, Case{"3Shotgun", true, "霰弹枪"}}) {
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
  EXPECT_EQ(GameWeaponSwitcher::LabelOf("1Knife"), "军刀");
  EXPECT_EQ(GameWeaponSwitcher::LabelOf("2Pistol"), "手枪-75");
  EXPECT_EQ(GameWeaponSwitcher::LabelOf("4AssaultRifle"), "突击步枪");
  EXPECT_EQ(GameWeaponSwitcher::LabelOf("3Shotgun"), "霰弹枪");
  EXPECT_EQ(GameWeaponSwitcher::LabelOf("7GatlingGun"), "");
  // The match is case-sensitive, so this spelling does not get the knife's text.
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
