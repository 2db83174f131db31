// The bot on the level fixture's missions and on a level it cannot win: each
// level opened as a level scene is, with the choice holder set as the menu
// sets it, and played by the bot alone.

#include <gtest/gtest.h>

#include <string>

#include "app/content_folders.h"
#include "bot/autoplay_report.h"
#include "bot/autoplay_session.h"
#include "bot/level_bot.h"
#include "mission/level_placement_manager.h"
#include "objectives/door_opening_script.h"
#include "platform/core/engine.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "profile/profile_keys.h"
#include "profile/user_stats_holder.h"
#include "support/frames.h"

namespace bot {
namespace {

class BotOnFixture : public ::testing::Test {
 protected:
  BotOnFixture() {
    engine.random().Seed(3);
    sl::app::LoadContentFolders(engine, {STRIKELINE_CONTENT_DIR, STRIKELINE_FIXTURE_CONTENT_DIR});
    // The consent scene seeds the profile as a first launch does and makes
    // the choice holder.
    engine.LoadScene("Consent");
    sl::test::StepFrames(engine, 1);
  }

  // Opens level `level` of `scene` and lets the bot play it.
  AutoplayReport Play(const std::string& scene, int level, double limit, bool automatic = true) {
    store.WriteInt(game::keys::kIsAutoFire, automatic ? 1 : 0);
    game::UserStatsHolder* holder = game::UserStatsHolder::Instance.get();
    EXPECT_NE(holder, nullptr);
    if (!holder) return {};
    holder->selectedEnvID = 1;
    holder->selectedLevelID = level;
    engine.LoadScene(scene);
    sl::test::StepFrames(engine, 1);
    return AutoplaySession::OpenLevel(
        engine, [this] { sl::test::StepFrames(engine, 1); }, limit);
  }

  game::LevelPlacementManager& Placement() {
    auto* placement = engine.FindObjectOfType<game::LevelPlacementManager>();
    EXPECT_NE(placement, nullptr);
    return *placement;
  }

  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
};

// Level 9 of the fixture: two soldiers in cover, a rush, the boss; they fire back.
TEST_F(BotOnFixture, KillsEveryEnemyInEitherFireMode) {
  for (const bool automatic : {true, false}) {
    SCOPED_TRACE(automatic ? "automatic fire" : "tap to fire");
    const AutoplayReport report = Play("LevelFixture", 9, 90, automatic);
    EXPECT_TRUE(report.completed) << report.Line();
    EXPECT_EQ(Placement().remainingEnemy, 0);
    EXPECT_GE(report.shots, 5);  // five enemies at least, none killed by anything else
    EXPECT_GE(report.hits, 5);
    // A round hurts one enemy at most; a grenade's blast each of the six
    // (five and the generator's chance second) in its reach.
    EXPECT_LE(report.hits, report.shots + 6 * report.grenades) << report.Line();
    EXPECT_GT(report.lowestHealth, 0);
    EXPECT_LT(report.lowestHealth, 100);  // they shot back, and the report saw it
    EXPECT_EQ(report.deaths, 0);
    // The screen comes 7 s after the last death.
    EXPECT_GT(report.seconds, 7);
    EXPECT_LT(report.seconds, 60);
  }
}

// The one-bomb level 5 and the two-bomb level 6: planted by holding each
// place's button, set off at the detonation place.
TEST_F(BotOnFixture, PlantsAndSetsOffTheBombs) {
  for (const int level : {5, 6}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const AutoplayReport report = Play("LevelFixture", level, 90);
    EXPECT_TRUE(report.completed) << report.Line();
    EXPECT_EQ(Placement().remainingBomb, 0);
    EXPECT_EQ(report.shots, 0);
  }
}

// Level 7: the door's zone is open from the start (no enemy to kill); the
// bot stands in it until the door opens.
TEST_F(BotOnFixture, StandsInTheDoorsZoneUntilItOpens) {
  const AutoplayReport report = Play("LevelFixture", 7, 30);
  EXPECT_TRUE(report.completed) << report.Line();
  auto* door = engine.FindObjectOfType<game::DoorOpeningScript>();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->progressionDone);
}

// Level 8: the key is walked into and picked up.
TEST_F(BotOnFixture, PicksUpTheKey) {
  const AutoplayReport report = Play("LevelFixture", 8, 30);
  EXPECT_TRUE(report.completed) << report.Line();
  sl::Entity* key = engine.FindPath("Levels/Level8/Key");
  ASSERT_NE(key, nullptr);
  EXPECT_FALSE(key->activeSelf());
}

TEST_F(BotOnFixture, GivesUpWhenTimeRunsOutOnALevelItCannotWin) {
  const AutoplayReport report = Play("BotFixture", 1, 15);
  EXPECT_FALSE(report.completed);
  EXPECT_EQ(report.reason, "time ran out");
  EXPECT_NEAR(report.seconds, 15, 0.05);
  EXPECT_EQ(Placement().remainingEnemy, 1);
  EXPECT_EQ(report.shots, 0);  // nothing to see through the walls
  EXPECT_EQ(report.deaths, 0);
}

// The bot fixture's level 2: one soldier 46 m off in the open. The bot walks
// in aiming and looks through the scope on the way; the kill completes it.
TEST_F(BotOnFixture, ZoomsForADistantTarget) {
  store.WriteInt(game::keys::kIsAutoFire, 0);
  game::UserStatsHolder::Instance->selectedEnvID = 1;
  game::UserStatsHolder::Instance->selectedLevelID = 2;
  engine.LoadScene("BotFixture");
  sl::test::StepFrames(engine, 1);
  bool zoomed = false;
  LevelBot bot(engine, 60);
  while (!bot.done()) {
    bot.BeforeFrame();
    sl::test::StepFrames(engine, 1);
    bot.AfterFrame();
    if (const sl::PlayerEvents* player = sl::PlayerEvents::Local())
      zoomed = zoomed || player->zoom.active();
  }
  EXPECT_TRUE(bot.report().completed) << bot.report().Line();
  EXPECT_TRUE(zoomed);
  EXPECT_FALSE(sl::PlayerEvents::Local()->zoom.active());  // out of the scope with no one left
  EXPECT_EQ(Placement().remainingEnemy, 0);
}

// The bot fixture's level 3: a tough trooper 23 m off and the shotgun in
// hand. Its pellets scatter too wide there for the shells carried; the bot
// walks in to the shotgun's reach, and in automatic fire the shotgun fires
// shot after shot at the tracked foe.
TEST_F(BotOnFixture, ClosesInToTheShotgunsReach) {
  store.WriteInt(game::keys::kEquippedWeapon, 2);  // the shotgun
  store.WriteInt(game::keys::kGrenadeCounter, 0);  // and no grenade to help
  for (const bool automatic : {true, false}) {
    SCOPED_TRACE(automatic ? "automatic fire" : "tap to fire");
    const AutoplayReport report = Play("BotFixture", 3, 60, automatic);
    EXPECT_TRUE(report.completed) << report.Line();
    EXPECT_EQ(Placement().remainingEnemy, 0);
    EXPECT_LE(report.shots, 12) << report.Line();  // of the 24 shells carried
  }
}

// The bot fixture's level 4: a trooper the pistol's clip in hand cannot
// bring down, and an ammunition crate. With its spare clips spent the bot
// fetches the crate's; with them, it leaves the crate lying.
TEST_F(BotOnFixture, FetchesAnAmmunitionCrateOnItsLastClip) {
  store.WriteInt(game::keys::kGrenadeCounter, 0);
  for (const bool spent : {true, false}) {
    SCOPED_TRACE(spent ? "spare clips spent" : "spare clips carried");
    game::UserStatsHolder::Instance->selectedEnvID = 1;
    game::UserStatsHolder::Instance->selectedLevelID = 4;
    engine.LoadScene("BotFixture");
    sl::test::StepFrames(engine, 1);
    sl::Entity* pistol = engine.FindPath("Player/Weapons/2Pistol");
    sl::Entity* shotgun = engine.FindPath("Player/Weapons/3Shotgun");
    ASSERT_TRUE(pistol && shotgun);
    if (spent) {
      pistol->GetComponent<sl::Weapon>()->clips = 0;
      shotgun->GetComponent<sl::Weapon>()->ammo = 0;
      shotgun->GetComponent<sl::Weapon>()->clips = 0;
    }
    const AutoplayReport report = AutoplaySession::OpenLevel(
        engine, [this] { sl::test::StepFrames(engine, 1); }, 90);
    EXPECT_TRUE(report.completed) << report.Line();
    sl::Entity* crate = engine.FindPath("Levels/Level4/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->activeSelf(), !spent);
    if (spent) {
      EXPECT_GT(report.shots, 12) << report.Line();
    }
  }
}

TEST_F(BotOnFixture, ReportsThePlayersDeath) {
  // A player who comes into the arena nearly dead, the soldiers' first hits kill.
  store.WriteInt(game::keys::kIsAutoFire, 1);
  game::UserStatsHolder::Instance->selectedEnvID = 1;
  game::UserStatsHolder::Instance->selectedLevelID = 9;
  engine.LoadScene("LevelFixture");
  sl::test::StepFrames(engine, 1);
  auto* body = engine.FindObjectOfType<sl::PlayerDamageHandler>();
  ASSERT_NE(body, nullptr);
  body->health = 4;
  const AutoplayReport report = AutoplaySession::OpenLevel(
      engine, [this] { sl::test::StepFrames(engine, 1); }, 60);
  EXPECT_FALSE(report.completed);
  EXPECT_EQ(report.reason, "player died");
  EXPECT_EQ(report.deaths, 1);
  EXPECT_EQ(report.lowestHealth, 0);
  EXPECT_LT(report.seconds, 60);
}

TEST(AutoplayReport, ReadsAsOneLineAndAsJson) {
  AutoplayReport report;
  report.env = 2;
  report.level = 4;
  report.reason = "time ran out";
  report.seconds = 41.254;
  report.shots = 1;
  report.hits = 0;
  report.grenades = 2;
  report.lowestHealth = 63.9f;
  EXPECT_EQ(report.Line(),
            "autoplay 2 4: not completed (time ran out) in 41.25 s; 1 shot, 0 hits, 2 grenades, "
            "lowest health 63, 0 deaths");
  EXPECT_EQ(report.Json(),
            "{\"env\": 2, \"level\": 4, \"completed\": false, \"reason\": \"time ran out\", "
            "\"seconds\": 41.25, \"shots\": 1, \"hits\": 0, \"grenades\": 2, \"lowestHealth\": 63, "
            "\"deaths\": 0}");
  report.completed = true;
  report.reason = "a \"quoted\"\nline";
  EXPECT_EQ(report.Line().rfind("autoplay 2 4: completed in 41.25 s; ", 0), 0u);
  EXPECT_NE(report.Json().find("\"reason\": \"a \\\"quoted\\\"\\u000aline\""), std::string::npos);
}

}  // namespace
}  // namespace bot
