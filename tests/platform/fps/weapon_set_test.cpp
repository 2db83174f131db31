/*
 * Drives a player's weapons through its PlayerEvents and checks which activities the weapon set
 * lets start, how long they take and what they leave in the published values. Build makes a player
 * with one child object per weapon name and steps a frame; after that a test tries, starts or
 * stops events, lets time pass with Run and reads the outcome. Weapon indices count from 1, and 0
 * stands for an empty hand. Time advances in frames of 1/60 second, so a duration is checked just
 * before it ends and again at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon_set.h"
#include "support/frames.h"

namespace sl {
namespace {

constexpr double kDt = 1.0 / 60;

// Counts the calls to the two hooks, so a test can tell how often a shot or a finished reload
// reached the weapon itself, apart from the ammo numbers.
class CountingWeapon : public Weapon {
  SL_COMPONENT(CountingWeapon, Weapon)
  int shots = 0;
  int reloads = 0;
  void OnShot() override { ++shots; }
  void OnReloaded() override { ++reloads; }
};
SL_DEFINE_COMPONENT(CountingWeapon, Weapon) {}

class WeaponSetTest : public ::testing::Test {
 protected:
  // Builds the player with weapons of those names, in that order of creation.
  void Build(const std::vector<std::string>& names, int start_index = 0) {
    player = &engine.CreateEntity("Player");
    // The player stays inactive while it is put together, so the weapon set first becomes active
    // with its weapons, switch time and start index already in place.
    player->SetActive(false);
    events = player->AddComponent<PlayerEvents>();
    for (const auto& n : names) {
      auto* w = engine.CreateEntity(n, player).AddComponent<CountingWeapon>();
      w->ammo = 5;
      w->clipSize = 5;
      w->clips = 2;
      w->reloadTime = 0.5f;
      w->fireRate = 10;
    }
    set = player->AddComponent<WeaponSet>();
    set->switchTime = 0.2f;
    set->startIndex = start_index;
    player->SetActive(true);
    engine.Step(kDt);
    // Added after the first step, so the count covers changes a test makes and nothing that
    // happened while the start weapon was brought up.
    events->setWeapon.onStop.Add([this] { ++changes; });
  }
  // Needs a weapon in hand, since the result is dereferenced. The cast holds because Build gives
  // the player no other kind of weapon.
  CountingWeapon& Held() { return *static_cast<CountingWeapon*>(set->current()); }
  void Run(double seconds) { sl::test::StepSeconds(engine, seconds, kDt); }

  Engine engine;
  Entity* player = nullptr;
  PlayerEvents* events = nullptr;
  WeaponSet* set = nullptr;
  int changes = 0;
};

TEST_F(WeaponSetTest, ListsWeaponsInCaseInsensitiveTextOrderOfTheirNames) {
  Build({"Bow", "2Pistol", "1Knife", "aRifle", "11GrenadeLauncherGun123"});
  // Digits compare as text, not as numbers: "11G" comes before "1K" because '1' sorts before 'K',
  // and both come before "2". "aRifle" precedes "Bow" only because case is ignored.
  const std::vector<std::string> expected{"11GrenadeLauncherGun123", "1Knife", "2Pistol", "aRifle",
                                          "Bow"};
  ASSERT_EQ(set->weaponCount(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(set->WeaponAt(static_cast<int>(i) + 1)->weaponName(), expected[i]);
    EXPECT_EQ(set->IndexOf(expected[i]), static_cast<int>(i) + 1);
  }
  EXPECT_EQ(set->IndexOf("1knife"), 0);  // selection is by the exact name
  EXPECT_EQ(set->WeaponAt(0), nullptr);
  EXPECT_EQ(set->WeaponAt(6), nullptr);
}

TEST_F(WeaponSetTest, StartIndexIsInHandAndOnlyItsObjectIsActive) {
  Build({"1Knife", "2Pistol", "3Shotgun"}, 2);
  EXPECT_EQ(events->currentWeaponName.Get(), "2Pistol");
  EXPECT_EQ(events->currentWeaponIndex.Get(), 2);
  EXPECT_FALSE(set->WeaponAt(1)->entity().activeSelf());
  EXPECT_TRUE(set->WeaponAt(2)->entity().activeSelf());
  EXPECT_FALSE(set->WeaponAt(3)->entity().activeSelf());
  EXPECT_EQ(events->ammo.Get(), 5);
  EXPECT_EQ(events->clips.Get(), 2);
}

TEST_F(WeaponSetTest, SelectingByNameOnTheLocalPlayerCompletesAfterTheSwitchTime) {
  Build({"1Knife", "2Pistol", "3Shotgun"}, 1);
  EXPECT_FALSE(WeaponSet::SelectOnLocalPlayer("9Missing"));
  EXPECT_FALSE(WeaponSet::SelectOnLocalPlayer("1Knife"));  // already in hand
  ASSERT_TRUE(WeaponSet::SelectOnLocalPlayer("3Shotgun"));
  EXPECT_TRUE(events->setWeapon.active());
  EXPECT_FALSE(events->setWeapon.TryStop());  // only the completion stops it
  EXPECT_FALSE(set->SelectByIndex(2));        // one change at a time
  // 0.15 s is 9 frames, short of the 0.2 s switch time; the 0.05 s run below adds the last 3.
  // Until then the old weapon's name stays published.
  Run(0.15);
  EXPECT_EQ(events->currentWeaponName.Get(), "1Knife");
  EXPECT_EQ(changes, 0);
  Run(0.05);
  EXPECT_EQ(events->currentWeaponName.Get(), "3Shotgun");
  EXPECT_FALSE(events->setWeapon.active());
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(set->WeaponAt(1)->entity().activeSelf());
  EXPECT_TRUE(set->WeaponAt(3)->entity().activeSelf());
  // Index 0 puts the weapon away.
  ASSERT_TRUE(set->SelectByIndex(0));
  Run(0.2);
  EXPECT_EQ(events->currentWeaponName.Get(), "");
  EXPECT_EQ(events->currentWeaponIndex.Get(), 0);
  EXPECT_FALSE(set->SelectByIndex(4));
}

TEST_F(WeaponSetTest, NextAndPreviousAttemptsStopAtTheEndsOfTheList) {
  Build({"1Knife", "2Pistol"}, 1);
  // Stepping back from index 1 is refused; it does not go on to index 0 and put the weapon away.
  EXPECT_FALSE(events->previousWeapon.Try());
  ASSERT_TRUE(events->nextWeapon.Try());
  Run(0.2);
  EXPECT_EQ(events->currentWeaponIndex.Get(), 2);
  EXPECT_FALSE(events->nextWeapon.Try());
  ASSERT_TRUE(events->previousWeapon.Try());
  Run(0.2);
  EXPECT_EQ(events->currentWeaponIndex.Get(), 1);
  EXPECT_EQ(changes, 2);
}

TEST_F(WeaponSetTest, AttackFiresAtOnceThenAtTheFireRateUntilTheClipIsEmpty) {
  Build({"1Rifle"}, 1);
  // The clip must outlast the run: one shot at once and ten in the second make 11, which leaves 30
  // - 11 = 19.
  Held().ammo = Held().clipSize = 30;
  ASSERT_TRUE(events->attack.TryStart());
  EXPECT_EQ(Held().shots, 1);
  Run(1.0);  // ten more at 10 shots per second
  EXPECT_EQ(Held().shots, 11);
  EXPECT_EQ(events->ammo.Get(), 19);
  ASSERT_TRUE(events->attack.TryStop());
  Run(1.0);
  EXPECT_EQ(Held().shots, 11);

  // Three rounds last 0.2 s at 10 shots per second, so the clip runs dry well within the run and
  // the total goes from 11 to 14.
  Held().ammo = 3;
  ASSERT_TRUE(events->attack.TryStart());
  Run(1.0);
  EXPECT_EQ(Held().shots, 14);
  EXPECT_EQ(Held().ammo, 0);
  EXPECT_FALSE(events->attack.active());  // stopped itself on the empty clip
  EXPECT_FALSE(events->attack.TryStart());
}

TEST_F(WeaponSetTest, AttackIsRefusedWithoutAWeaponInHand) {
  Build({"1Rifle"}, 0);
  EXPECT_FALSE(events->attack.TryStart());
  EXPECT_FALSE(events->reload.TryStart());
  EXPECT_FALSE(events->zoom.TryStart());
}

TEST_F(WeaponSetTest, ReloadNeedsRoomInTheClipAndASpareClip) {
  struct Case {
    int ammo, clips;
    bool starts;
  };
  // In order: a full clip, no spare clip, room with one spare, and an empty clip with two. Each
  // pass builds another player in the same engine and points the fixture at it.
  for (const Case c : {Case{5, 2, false}, Case{2, 0, false}, Case{2, 1, true}, Case{0, 2, true}}) {
    SCOPED_TRACE(testing::Message() << "ammo " << c.ammo << " clips " << c.clips);
    Build({"2Pistol"}, 1);
    Held().ammo = c.ammo;
    Held().clips = c.clips;
    EXPECT_EQ(events->reload.TryStart(), c.starts);
  }
}

TEST_F(WeaponSetTest, ReloadTakesItsTimeAndBlocksAttackZoomAndSwitching) {
  Build({"1Knife", "2Pistol"}, 2);
  // One round leaves room for the reload and also keeps the clip from being empty, so the attack
  // below is refused because of the reload alone.
  Held().ammo = 1;
  ASSERT_TRUE(events->zoom.TryStart());
  ASSERT_TRUE(events->reload.TryStart());
  EXPECT_FALSE(events->zoom.active());  // a reload ends zoom
  EXPECT_FALSE(events->attack.TryStart());
  EXPECT_FALSE(events->zoom.TryStart());
  EXPECT_FALSE(events->previousWeapon.Try());
  EXPECT_FALSE(events->reload.TryStop());  // cannot be cut short
  // The reload lasts 0.5 s. Nothing is refilled along the way: at 0.45 s ammo is still 1, and at
  // the end it becomes 5 and one of the two clips is spent.
  Run(0.45);
  EXPECT_TRUE(events->reload.active());
  EXPECT_EQ(events->ammo.Get(), 1);
  Run(0.05);
  EXPECT_FALSE(events->reload.active());
  EXPECT_EQ(events->ammo.Get(), 5);
  EXPECT_EQ(events->clips.Get(), 1);
  EXPECT_EQ(Held().reloads, 1);
  EXPECT_TRUE(events->attack.TryStart());
}

TEST_F(WeaponSetTest, ZoomIsRefusedForAWeaponThatCannotZoom) {
  Build({"7GatlingGun"}, 1);
  Held().canZoom = false;
  EXPECT_FALSE(events->zoom.TryStart());
}

TEST_F(WeaponSetTest, DeathEndsWeaponActivitiesAndRefusesNewOnes) {
  Build({"1Knife", "2Pistol"}, 1);
  ASSERT_TRUE(events->attack.TryStart());
  ASSERT_TRUE(events->zoom.TryStart());
  ASSERT_TRUE(events->dead.TryStart());
  EXPECT_FALSE(events->attack.active());
  EXPECT_FALSE(events->zoom.active());
  EXPECT_FALSE(events->attack.TryStart());
  EXPECT_FALSE(events->nextWeapon.Try());
  // The first shot left 4 of 5 rounds with two spare clips, so a living player could reload here;
  // death is what refuses it.
  EXPECT_FALSE(events->reload.TryStart());
  EXPECT_TRUE(events->jump.TryStart());  // not a weapon activity
}

}  // namespace
}  // namespace sl
