// The HUD's weapon readouts follow the weapon in hand, whichever way it came
// there, and stepping starts from it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/weapon_readout.h"
#include "platform/input/input_system.h"
#include "profile/profile_keys.h"
#include "weapon_level_fixture.h"

namespace game {
namespace {

using testing::kDt;
using testing::WeaponLevel;

// Gives every weapon a display name and a picture of its own, so a check can tell from the HUD
// alone which weapon it shows.
class WeaponReadoutTest : public WeaponLevel {
 protected:
  // The level with display names and pictures on its weapons, and the readout.
  void BuildWithReadout() {
    Build();
    for (const std::string& name : weaponNames) {
      sl::Weapon* w = set->WeaponAt(IndexOf(name));
      // The marks make the display name differ from the object's name, so a label showing the bare
      // object name fails the check.
      w->displayName = "«" + name + "»";
      pictures.push_back(std::make_unique<sl::Sprite>("picture of " + name, glm::ivec2(1)));
      // The weapon holds a bare pointer. The sprite's address stays the same when the vector
      // grows, because only the owning pointers move.
      w->icon = pictures.back().get();
    }
    readout = engine.CreateEntity("Readout").AddComponent<WeaponReadout>();
    readout->weaponName = equipName;
    readout->weaponIcon = icon;
    readout->switching = switching;
    engine.Step(kDt);
  }
  // What the HUD shows names the weapon in hand, with its own picture.
  void ExpectReadoutOfHand() {
    const std::string held = Wielded();
    EXPECT_EQ(equipName->text, "«" + held + "»");
    // Ends this helper before the null dereference below; the test that called it goes on.
    ASSERT_NE(icon->sprite, nullptr);
    EXPECT_EQ(icon->sprite->name(), "picture of " + held);
  }
  // Presses and releases at one point, a frame apart, so the scroller sees a press without any
  // drag.
  void Tap() {
    auto& pointer = sl::InputSystem::Of(engine);
    pointer.PointerDown({500, 80}, &swipe->entity());
    engine.Step(kDt);
    pointer.PointerUp({500, 80});
    engine.Step(kDt);
  }

  std::vector<std::unique_ptr<sl::Sprite>> pictures;
  WeaponReadout* readout = nullptr;
};

TEST_F(WeaponReadoutTest, TheNameAndThePictureAreThoseOfTheWeaponInHandWhateverChangedIt) {
  store.WriteInt(keys::kIsMp5, 1);
  store.WriteInt(keys::kEquippedWeapon, 0);  // the pistol
  BuildWithReadout();
  SettleSwitch();
  ASSERT_EQ(Wielded(), "2Pistol");
  ExpectReadoutOfHand();
  struct Change {
    const char* what;
    std::function<void()> act;
    const char* inHand;
  };
  // The entries run in order, each starting from the weapon the one before left in hand, so moving
  // or removing one changes what the next should expect.
  const Change changes[] = {
      {"slot two", [&] { switching->BtnOnWeapon2EquipClick(); }, "3Shotgun"},
      {"slot one", [&] { switching->BtnOnWeapon1EquipClick(); }, "2Pistol"},
      // The second step comes while the first change is under way: refused.
      {"two steps at once",
       [&] {
         switching->NWeapon();
         switching->NWeapon();
       },
       "3Shotgun"},
      {"a tap on the scroller", [&] { Tap(); }, "2Pistol"},
      {"the panel",
       [&] {
         switching->BtnOnWeaponSwitchClick();
         switching->BtnOnWeaponClick(7);
         // The panel's choice gets half a second here, on top of the 0.15 seconds SettleSwitch
         // gives every entry.
         Run(0.5);
       },
       "7GatlingGun"},
      {"a grenade's throw", [&] { input->GrenadeOneShot(); }, "5GrenadeThrow"},
      {"the grenade's return", [&] { Run(2.5); }, "7GatlingGun"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.act();
    SettleSwitch();
    EXPECT_EQ(Wielded(), c.inHand);
    ExpectReadoutOfHand();
  }
}

TEST_F(WeaponReadoutTest, AStepRefusedDuringAReloadLeavesTheReadoutOnTheWeaponStillHeld) {
  BuildWithReadout();
  SettleSwitch();
  ASSERT_EQ(Wielded(), "3Shotgun");
  sl::Weapon& held = *set->current();
  held.ammo = 0;
  ASSERT_TRUE(events->reload.TryStart());
  switching->NWeapon();  // the weapon set refuses while the reload runs
  // The index moves from 1 to 2 even though the change was refused; the frame stepped next brings
  // it back to the weapon in hand.
  EXPECT_EQ(switching->wID, 2);
  engine.Step(kDt);
  EXPECT_EQ(Wielded(), "3Shotgun");
  ExpectReadoutOfHand();
  EXPECT_EQ(switching->wID, 1) << "the stepping index is back on the shotgun";
}

TEST_F(WeaponReadoutTest, StepsGoOnFromTheWeaponInHandHoweverItCame) {
  store.WriteInt(keys::kIsMp5, 1);
  BuildWithReadout();
  SettleSwitch();
  ASSERT_EQ(Wielded(), "3Shotgun");  // item 1
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* inHand;
  };
  // The first two entries show why the index must follow the hand: the level opens on item 1 and
  // slot one brings item 0. Counting on from a stale 1, the next step would reach item 2, the
  // assault rifle, instead of the shotgun.
  const Step steps[] = {
      {"slot one: the pistol, item 0", [&] { switching->BtnOnWeapon1EquipClick(); }, "2Pistol"},
      {"next: item 1, not item 2", [&] { switching->NWeapon(); }, "3Shotgun"},
      {"next", [&] { switching->NWeapon(); }, "4AssaultRifle"},
      {"next: the MP5 is owned", [&] { switching->NWeapon(); }, "MP5"},
      {"next past the last owned: nothing", [&] { switching->NWeapon(); }, "MP5"},
      {"previous steps back at once", [&] { switching->PWeapon(); }, "4AssaultRifle"},
      {"the panel's pistol",
       [&] {
         switching->BtnOnWeaponSwitchClick();
         // Panel buttons follow weaponNameArray, not the item ids: button 1 is "2Pistol", while
         // item 1 in weaponsID is "3Shotgun".
         switching->BtnOnWeaponClick(1);
         Run(0.5);
       },
       "2Pistol"},
      {"previous from the pistol: nothing before item 0", [&] { switching->PWeapon(); }, "2Pistol"},
      {"next from the pistol", [&] { switching->NWeapon(); }, "3Shotgun"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    SettleSwitch();
    EXPECT_EQ(Wielded(), s.inHand);
    ExpectReadoutOfHand();
  }
}

TEST_F(WeaponReadoutTest, WithoutAWeaponInHandNothingIsWritten) {
  store.WriteInt(keys::kEquippedWeapon, 5);
  // Must come before the build, which hands weaponsID to the switching script. Item 5 then names
  // no weapon under the player, so the hand stays empty.
  weaponsID[5] = "9Missing";  // the framework refuses the name
  BuildWithReadout();
  // Replaces whatever the build's frames left in the label, so a write by the readout while the
  // switch settles would show.
  equipName->text = "scene";
  SettleSwitch();
  ASSERT_EQ(Wielded(), "");
  EXPECT_EQ(equipName->text, "scene");
  EXPECT_EQ(icon->sprite, icons[5].get()) << "the weapon switching's own icon stays";
}

}  // namespace
}  // namespace game
