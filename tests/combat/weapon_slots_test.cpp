/*
 * Checks how the weapon HUD chooses, wields and restricts weapons, from level start through the
 * slot buttons, stepping and the switching panel to the inventory grants and the active-weapon
 * status. A test writes profile values, calls Build, lets the first wield finish with
 * SettleSwitch, then calls the HUD's handlers directly and compares buttons, zoom, fire mode, log
 * lines and the weapon in hand. Wielding takes time, so the weapon in hand is read after another
 * SettleSwitch, while button and mode changes are read at once.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "profile/profile_keys.h"
#include "weapon_level_fixture.h"

namespace game {
namespace {

using testing::WeaponLevel;

// LogCount compares whole lines, so these two must match the logged text exactly.
constexpr const char* kModeChangeLine = "Mode is change Runtime";
constexpr const char* kLeaveZoomLine = "Focus is Not";

class WeaponSlotsTest : public WeaponLevel {
 protected:
  // Zoomed in, the HUD buttons shown and automatic fire on, before a button
  // under test; the log starts empty.
  void Prepare() {
    // Automatic fire is set first, so a later tap mode can come only from the button under test.
    // The log is cleared last, which keeps lines logged by this setup out of the counts.
    level->SwitchToAutoFire();
    btnFocus->SetActive(true);
    btnAutoFire->SetActive(true);
    level->ISZoom();
    ASSERT_TRUE(level->isZoom);
    ASSERT_TRUE(input->isZoom);
    engine.log().ClearLines();
  }
  // Tap fire needs both signs: the fire button is shown and the level is not auto firing.
  bool TapMode() const { return btnFire->activeSelf() && !level->isAutoFiring; }
};

// The step starts at 0.05 and both slots differ from the fixture's defaults, so the expected
// values can come only from what Build sets and reads.
TEST_F(WeaponSlotsTest, CreationSetsThePhysicsStepAndReadsBothSlots) {
  engine.time().fixedDeltaTime = 0.05;
  store.WriteText(keys::kWeaponOne, "4AssaultRifle");
  store.WriteText(keys::kWeaponTwo, "1Knife");
  Build();
  EXPECT_DOUBLE_EQ(engine.time().fixedDeltaTime, 0.02);
  EXPECT_EQ(switching->equipWeapon1_Name, "4AssaultRifle");
  EXPECT_EQ(switching->equipWeapon2_Name, "1Knife");
}

// --- level start ---

struct StartCase {
  // Label for the failure output and, with other characters turned into underscores, part of the
  // test's name.
  const char* what;
  int ew;
  // Lets a case start with a weapon that the default weaponsID does not hold, such as the assault
  // sniper; nullptr keeps the default entry.
  const char* weaponAtEw;  // replaces weaponsID[ew] when set
  int isAutoFire;
  bool zoomShown;
  // Whether level start is expected to turn stored automatic fire into tap fire. With tap fire
  // stored there is nothing to change, so the tap cases expect false.
  bool modeChanged;
};

std::ostream& operator<<(std::ostream& out, const StartCase& c) {
  return out << c.what;
}

// Every case holds whichever of the level manager and the HUD comes first in the scene.
class LevelStartTest : public WeaponSlotsTest,
                       public ::testing::WithParamInterface<std::tuple<StartCase, bool>> {};

// For "assault sniper, automatic", ew is 2 and weaponsID[2] becomes "8AssaultSniper". The level
// then shows icon 2 and the zoom button, logs one mode change, and plays in tap fire with modeType
// 0, while the stored setting remains 1.
TEST_P(LevelStartTest, WieldsTheShopWeaponAndOverridesAutoFireForThisLevelOnly) {
  const StartCase& c = std::get<0>(GetParam());
  hudFirst = std::get<1>(GetParam());
  store.WriteInt(keys::kEquippedWeapon, c.ew);
  store.WriteInt(keys::kIsAutoFire, c.isAutoFire);
  // Must come before Build, which copies weaponsID into the switching script.
  if (c.weaponAtEw) weaponsID[static_cast<std::size_t>(c.ew)] = c.weaponAtEw;
  const std::string weapon = weaponsID[static_cast<std::size_t>(c.ew)];
  Build();
  EXPECT_EQ(switching->wID, c.ew);
  EXPECT_EQ(icon->sprite, icons[static_cast<std::size_t>(c.ew)].get());
  EXPECT_EQ(btnFocus->activeSelf(), c.zoomShown);
  EXPECT_EQ(LogCount(kModeChangeLine), c.modeChanged ? 1u : 0u);
  EXPECT_EQ(switching->modeRuntimeChange, c.modeChanged ? 1 : 0);
  // Tap mode comes from the stored setting or from the override.
  EXPECT_EQ(TapMode(), c.isAutoFire == 0 || c.modeChanged);
  EXPECT_EQ(level->modeType, c.isAutoFire == 0 || c.modeChanged ? 0 : 1);
  // The override belongs to the running level; the player's stored choice must survive it.
  EXPECT_EQ(store.ReadInt(keys::kIsAutoFire), c.isAutoFire);
  SettleSwitch();
  EXPECT_EQ(Wielded(), weapon);
  // Exactly one start: the level wields the shop weapon directly, without first raising a slot
  // weapon.
  EXPECT_EQ(starts, std::vector<std::string>{weapon});
}

// Six cases times two scene orders give twelve tests.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelStartTest,
    ::testing::Combine(
        ::testing::Values(
            StartCase{"gatling, automatic", 7, nullptr, 1, false, false},
            StartCase{"assault sniper, automatic", 2, "8AssaultSniper", 1, true, true},
            StartCase{"assault sniper, tap", 2, "8AssaultSniper", 0, true, false},
            StartCase{"launcher, automatic", 5, "11GrenadeLauncherGun123", 1, true, true},
            StartCase{"launcher, tap", 5, "11GrenadeLauncherGun123", 0, true, false},
            StartCase{"shotgun, automatic", 1, nullptr, 1, true, false}),
        ::testing::Bool()),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "gatling, automatic"
      // becomes "gatling__automatic_HudFirst". The cast keeps isalnum defined for negative char
      // values.
      std::string name = std::get<0>(info.param).what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name + (std::get<1>(info.param) ? "_HudFirst" : "_ManagerFirst");
    });

// Slot one's assault sniper sets tap fire at level start over automatic fire
// stored, whichever comes first in the scene; the stored setting stays.
class SlotOneSniperTest : public WeaponSlotsTest, public ::testing::WithParamInterface<bool> {};

// The sniper in slot one changes the fire mode but is not the weapon raised: the stored id is
// still 1, so the shotgun ends up in hand.
TEST_P(SlotOneSniperTest, PlaysTheLevelInTapFire) {
  hudFirst = GetParam();
  store.WriteText(keys::kWeaponOne, "8AssaultSniper");
  Build();
  EXPECT_TRUE(TapMode());
  EXPECT_EQ(level->modeType, 0);
  EXPECT_EQ(LogCount("AUTOFIRE MODE"), 1u);  // the stored mode was applied first
  EXPECT_EQ(store.ReadInt(keys::kIsAutoFire), 1);
  SettleSwitch();
  EXPECT_EQ(Wielded(), "3Shotgun");
}

INSTANTIATE_TEST_SUITE_P(SceneOrders, SlotOneSniperTest, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "HudFirst" : "ManagerFirst");
});

// Both rules touch the zoom button, so their order decides the result. If slot one's gatling rule
// ran last, the button would stay hidden although the shotgun is in hand.
TEST_F(WeaponSlotsTest, LevelStartAppliesSlotOnesRulesBeforeTheShopWeaponsZoomRule) {
  store.WriteText(keys::kWeaponOne, "7GatlingGun");
  Build();
  // Slot one's gatling left zoom and hid the zoom button; the shotgun from
  // the shop shows it again.
  EXPECT_EQ(LogCount(kLeaveZoomLine), 1u);
  EXPECT_TRUE(btnFocus->activeSelf());
  EXPECT_TRUE(btnAutoFire->activeSelf());
  SettleSwitch();
  EXPECT_EQ(Wielded(), "3Shotgun");
}

// A launcher in slot one hides the mode button, and the shotgun wielded afterwards does not bring
// it back.
TEST_F(WeaponSlotsTest, LevelStartKeepsTheModeButtonHiddenForALauncherInSlotOne) {
  store.WriteText(keys::kWeaponOne, "11GrenadeLauncherGun123");
  Build();
  EXPECT_FALSE(btnAutoFire->activeSelf());
  EXPECT_TRUE(btnFocus->activeSelf());
  EXPECT_EQ(switching->modeRuntimeChange, 0);  // only the shop weapon overrides the mode
}

// --- slot buttons ---

struct SlotCase {
  int slot;
  const char* weapon;
  bool zoomShown;
  bool modeShown;
  // When true, the click must log one leave-zoom line and clear the zoom flag on both the level
  // and the player input.
  bool leavesZoom;
  bool tapMode;
};

std::ostream& operator<<(std::ostream& out, const SlotCase& c) {
  return out << "slot " << c.slot << " " << c.weapon;
}

class SlotButtonTest : public WeaponSlotsTest, public ::testing::WithParamInterface<SlotCase> {};

// The weapon is stored before Build because the button wields the name read at creation. Id 2 puts
// the assault rifle in hand first, so even the default "3Shotgun" case has to change weapons.
TEST_P(SlotButtonTest, AppliesTheSlotRulesThenWieldsTheSlotWeapon) {
  const SlotCase& c = GetParam();
  store.WriteText(c.slot == 1 ? keys::kWeaponOne : keys::kWeaponTwo, c.weapon);
  store.WriteInt(keys::kEquippedWeapon, 2);
  Build();
  SettleSwitch();
  Prepare();
  if (c.slot == 1)
    switching->BtnOnWeapon1EquipClick();
  else
    switching->BtnOnWeapon2EquipClick();
  EXPECT_EQ(btnFocus->activeSelf(), c.zoomShown);
  EXPECT_EQ(btnAutoFire->activeSelf(), c.modeShown);
  EXPECT_EQ(LogCount(kLeaveZoomLine), c.leavesZoom ? 1u : 0u);
  EXPECT_EQ(level->isZoom, !c.leavesZoom);
  EXPECT_EQ(input->isZoom, !c.leavesZoom);
  EXPECT_EQ(TapMode(), c.tapMode);
  EXPECT_EQ(store.ReadInt(keys::kIsAutoFire), 1);
  // The stepping index and its icon belong to stepping alone.
  EXPECT_EQ(switching->wID, 2);
  EXPECT_EQ(icon->sprite, icons[2].get());
  SettleSwitch();
  EXPECT_EQ(Wielded(), c.weapon);
}

// The gatling hides the zoom button and leaves zoom from either slot. The launcher hides both
// buttons yet stays zoomed and automatic, the sniper hides the mode button and sets tap fire, and
// the shotgun changes none of these.
INSTANTIATE_TEST_SUITE_P(Cases, SlotButtonTest,
                         ::testing::Values(SlotCase{1, "7GatlingGun", false, true, true, false},
                                           SlotCase{2, "11GrenadeLauncherGun123", false, false,
                                                    false, false},
                                           SlotCase{1, "8AssaultSniper", true, false, false, true},
                                           SlotCase{2, "7GatlingGun", false, true, true, false},
                                           SlotCase{2, "3Shotgun", true, true, false, false}));

// The two sources are told apart by storing the gatling after Build: the zoom button disappears by
// the gatling's rule, yet the pistol read earlier is what comes to hand.
TEST_F(WeaponSlotsTest, SlotRulesReadTheProfileAfreshButTheButtonWieldsTheNameReadAtCreation) {
  Build();
  SettleSwitch();
  store.WriteText(keys::kWeaponOne, "7GatlingGun");
  switching->BtnOnWeapon1EquipClick();
  EXPECT_FALSE(btnFocus->activeSelf());
  SettleSwitch();
  EXPECT_EQ(Wielded(), "2Pistol");
}

// --- stepping ---

TEST_F(WeaponSlotsTest, OwnershipTestFollowsTheItemKeysAndIgnoresIdsOutOfRange) {
  Build();
  struct Case {
    int wID;
    const char* key;  // set to `value` first, when set
    int value;
    bool before;
    bool owned;
  };
  // The cases share one store and run in order. Ids 0 and 2 are owned without a key, and a key
  // counts as owned at exactly 1, so the value 2 for id 4 gives false. Ids 8 and -1 leave the flag
  // as it was.
  for (const Case& c :
       {Case{0, nullptr, 0, false, true}, Case{2, nullptr, 0, false, true},
        Case{3, keys::kIsMp5, 1, false, true}, Case{3, keys::kIsMp5, 0, true, false},
        Case{4, keys::kIsAK47, 2, true, false}, Case{4, keys::kIsAK47, 1, false, true},
        Case{5, keys::kIsAdShotGun, 1, false, true}, Case{6, keys::kIsHMG, 1, false, true},
        Case{7, keys::kIsGatling, 1, false, true}, Case{7, keys::kIsGatling, 0, true, false},
        Case{8, keys::kIsGatling, 1, true, true}, Case{8, keys::kIsGatling, 1, false, false},
        Case{-1, nullptr, 0, true, true}}) {
    SCOPED_TRACE("wID " + std::to_string(c.wID));
    if (c.key) store.WriteInt(c.key, c.value);
    switching->wID = c.wID;
    // For ids in range the flag starts opposite to the expected answer, so a call that did nothing
    // would fail.
    switching->NextWeaponUnlockCheck = c.before;
    switching->MemoryFunction();
    EXPECT_EQ(switching->NextWeaponUnlockCheck, c.owned);
  }
}

// No item keys are stored, so going forward from 2 finds nothing owned among 3 to 7. The index
// still ends at 7, but the icon, the weapon and the zoom state stay as they were.
TEST_F(WeaponSlotsTest, WithOnlyTheStartingWeaponsNextRestsAtSevenAndPreviousWalksBackToTwo) {
  store.WriteInt(keys::kEquippedWeapon, 2);
  Build();
  SettleSwitch();
  engine.log().ClearLines();
  switching->NWeapon();
  EXPECT_EQ(switching->wID, 7);
  EXPECT_EQ(LogCount(kLeaveZoomLine), 0u);
  EXPECT_EQ(icon->sprite, icons[2].get());
  SettleSwitch();
  EXPECT_EQ(Wielded(), "4AssaultRifle");
  // The one start is the level's own; the step forward began none.
  EXPECT_EQ(starts.size(), 1u);

  switching->BtnOnWeapon1EquipClick();  // another weapon in hand, so the return shows
  SettleSwitch();
  ASSERT_EQ(Wielded(), "2Pistol");
  // The button is hidden and the icon emptied so that the step back must visibly restore both.
  btnFocus->SetActive(false);
  icon->sprite = nullptr;
  engine.log().ClearLines();
  switching->PWeapon();
  // Steps 6, 5, 4, 3 and 2 each leave zoom.
  EXPECT_EQ(LogCount(kLeaveZoomLine), 5u);
  EXPECT_EQ(switching->wID, 2);
  EXPECT_EQ(icon->sprite, icons[2].get());
  EXPECT_TRUE(btnFocus->activeSelf());
  SettleSwitch();
  EXPECT_EQ(Wielded(), "4AssaultRifle");
}

TEST_F(WeaponSlotsTest, SteppingVisitsOwnedWeaponsOnlyAndHidesZoomForTheGatling) {
  store.WriteInt(keys::kEquippedWeapon, 2);
  store.WriteInt(keys::kIsMp5, 1);
  store.WriteInt(keys::kIsHMG, 0);
  store.WriteInt(keys::kIsGatling, 1);
  Build();
  SettleSwitch();
  struct Step {
    bool next;
    int wID;
    const char* wielded;
    bool zoomShown;
    std::size_t leavesZoom;
  };
  // Going forward, unowned ids are passed silently: 3 to 7 logs one line. Going back, each id
  // passed logs one, so 7 to 3 logs four, for 6, 5, 4 and 3. A next step at 7 has nowhere to go
  // and logs none.
  for (const Step& s : {Step{true, 3, "MP5", true, 1}, Step{true, 7, "7GatlingGun", false, 1},
                        Step{true, 7, "7GatlingGun", false, 0}, Step{false, 3, "MP5", true, 4},
                        Step{false, 2, "4AssaultRifle", true, 1}, Step{true, 3, "MP5", true, 1}}) {
    SCOPED_TRACE(std::string(s.next ? "next to " : "previous to ") + std::to_string(s.wID));
    engine.log().ClearLines();
    if (s.next)
      switching->NWeapon();
    else
      switching->PWeapon();
    EXPECT_EQ(switching->wID, s.wID);
    EXPECT_EQ(icon->sprite, icons[static_cast<std::size_t>(s.wID)].get());
    EXPECT_EQ(btnFocus->activeSelf(), s.zoomShown);
    EXPECT_EQ(LogCount(kLeaveZoomLine), s.leavesZoom);
    SettleSwitch();
    EXPECT_EQ(Wielded(), s.wielded);
  }
}

TEST_F(WeaponSlotsTest, PreviousAtTheFirstItemChangesNothing) {
  store.WriteInt(keys::kEquippedWeapon, 0);
  Build();
  SettleSwitch();
  ASSERT_EQ(Wielded(), "2Pistol");
  // Neither value fits the weapon in hand, so a step that refreshed the HUD by mistake would show
  // up in the checks below.
  btnFocus->SetActive(false);
  icon->sprite = nullptr;
  engine.log().ClearLines();
  const std::size_t started = starts.size();
  switching->PWeapon();
  EXPECT_EQ(switching->wID, 0);
  EXPECT_EQ(LogCount(kLeaveZoomLine), 0u);
  EXPECT_FALSE(btnFocus->activeSelf());
  EXPECT_EQ(icon->sprite, nullptr);
  EXPECT_EQ(starts.size(), started);
  // The next step starts from there.
  switching->NWeapon();
  EXPECT_EQ(switching->wID, 1);
  SettleSwitch();
  EXPECT_EQ(Wielded(), "3Shotgun");
}

// --- the weapon switching panel ---

TEST_F(WeaponSlotsTest, PanelPausesUntilAChoiceAndWieldsTheChoiceHalfASecondLater) {
  Build();
  SettleSwitch();
  switching->BtnOnWeaponSwitchClick();
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_TRUE(panel->activeSelf());
  Run(1);  // paused: nothing moves
  level->ISZoom();
  engine.log().ClearLines();
  const std::size_t started = starts.size();

  // Button 7 is the gatling, so the choice ends the pause and also hides the zoom button and
  // leaves zoom, all before the weapon itself changes.
  switching->BtnOnWeaponClick(7);
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(btnFocus->activeSelf());
  EXPECT_EQ(level->modeType, 1);
  EXPECT_FALSE(level->isZoom);
  EXPECT_EQ(LogCount(kLeaveZoomLine), 1u);
  // The two runs straddle the half-second wait: no start after 0.45 seconds, one after 0.55.
  Run(0.45);
  EXPECT_EQ(starts.size(), started);
  Run(0.1);
  ASSERT_EQ(starts.size(), started + 1);
  EXPECT_EQ(starts.back(), "7GatlingGun");
  SettleSwitch();
  EXPECT_EQ(Wielded(), "7GatlingGun");
  // A panel choice leaves the stepping index and its icon alone.
  EXPECT_EQ(switching->wID, 1);
  EXPECT_EQ(icon->sprite, icons[1].get());

  // Another button shows the zoom button again and takes its name from the
  // panel's own list.
  switching->BtnOnWeaponSwitchClick();
  // Entry 0 is "1Knife" in weaponNameArray but "2Pistol" in weaponsID, so the knife in hand shows
  // which list was used.
  switching->BtnOnWeaponClick(0);
  EXPECT_TRUE(btnFocus->activeSelf());
  Run(0.5 + testing::kSwitchTime + 0.05);
  EXPECT_EQ(Wielded(), "1Knife");
}

TEST_F(WeaponSlotsTest, EachPanelChoiceWieldsItsOwnWeaponWhenItsWaitEnds) {
  store.WriteInt(keys::kIsAutoFire, 0);
  Build();
  SettleSwitch();
  const std::size_t started = starts.size();
  switching->BtnOnWeaponClick(1);
  Run(0.3);
  switching->BtnOnWeaponClick(2);
  Run(0.6);
  ASSERT_EQ(starts.size(), started + 2);
  EXPECT_EQ(starts[started], "2Pistol");
  EXPECT_EQ(starts[started + 1], "3Shotgun");
  SettleSwitch();
  EXPECT_EQ(Wielded(), "3Shotgun");
  // The mode marker is set without touching the fire button or auto firing.
  EXPECT_EQ(level->modeType, 1);
  EXPECT_TRUE(TapMode());
}

// Deactivating the HUD's entity ends the wait; one second is twice the delay, so a wield that
// survived would have started.
TEST_F(WeaponSlotsTest, ClosingTheLevelDropsAPendingPanelWield) {
  Build();
  SettleSwitch();
  const std::size_t started = starts.size();
  switching->BtnOnWeaponClick(7);
  switching->entity().SetActive(false);
  Run(1);
  EXPECT_EQ(starts.size(), started);
}

// --- inventory grants and the active weapon ---

TEST_F(WeaponSlotsTest, EveryLevelStartGrantsTheAssaultRifleAndThePistolWhateverTheLoadout) {
  // Neither slot names a granted weapon, so the rifle and the pistol cannot have come from the
  // loadout.
  store.WriteText(keys::kWeaponOne, "7GatlingGun");
  store.WriteText(keys::kWeaponTwo, "1Knife");
  Build();
  EXPECT_EQ(assign->weaponOne, "assaultrifle");
  EXPECT_EQ(assign->weaponTwo, "pistol");
  EXPECT_EQ(assign->m_Inventory.get(), inventory);
  // itemTypes: Knife01, AssaultRifle01, Pistol01, Shotgun01, AssaultRifle01, GatlingGun01.
  const std::vector<int> expected{0, 1, 1, 0, 1, 0};
  for (std::size_t i = 0; i < itemTypes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(inventory->CountOf(*itemTypes[i], 0), expected[i]);
    EXPECT_EQ(inventory->CountOf(*itemTypes[i]), expected[i]);
  }
}

// Keys are matched with their case, so "Pistol" is unknown although "pistol" is known. An unknown
// or empty key gives an empty item name.
TEST(AssignWeaponHandlerScriptTest, KnowsSixLoadoutKeysExactly) {
  struct Case {
    const char* key;
    const char* item;
  };
  for (const Case& c :
       {Case{"knife", "Knife01"}, Case{"pistol", "Pistol01"}, Case{"shotgun", "Shotgun01"},
        Case{"assaultrifle", "AssaultRifle01"}, Case{"heavyMachineGun", "HeavyMachineGun01"},
        Case{"gatlingGun", "GatlingGun01"}, Case{"Pistol", ""}, Case{"sniper", ""}, Case{"", ""}}) {
    EXPECT_EQ(AssignWeaponHandlerScript::ItemNameOf(c.key), c.item) << c.key;
  }
}

TEST_F(WeaponSlotsTest, ActiveWeaponStatusFollowsTheWeaponInHand) {
  Build();
  EXPECT_EQ(ToGetActiveWeaponStatus::instance.get(), status);
  EXPECT_EQ(ToGetActiveWeaponStatus::m_Player.get(), events);
  SettleSwitch();
  EXPECT_EQ(status->activeWeaponName, "3Shotgun");
  EXPECT_EQ(status->currentWeapon, "3Shotgun");
  switching->BtnOnWeapon1EquipClick();
  // One frame is about 0.017 seconds, well short of the 0.1 second switch, so the status must
  // still name the old weapon.
  engine.Step(testing::kDt);
  EXPECT_EQ(status->activeWeaponName, "3Shotgun");  // the change is still running
  SettleSwitch();
  EXPECT_EQ(status->activeWeaponName, "2Pistol");
  EXPECT_EQ(status->currentWeapon, "2Pistol");
  // A later instance takes over the shared reference.
  auto* later = engine.CreateEntity("Later").AddComponent<ToGetActiveWeaponStatus>();
  EXPECT_EQ(ToGetActiveWeaponStatus::instance.get(), later);
  // The new instance sits on an entity without player events, so the shared player reference
  // becomes null instead of keeping the old player.
  EXPECT_EQ(ToGetActiveWeaponStatus::m_Player.get(), nullptr);
}

}  // namespace
}  // namespace game
