// The bot on the level fixture's missions and on a level it cannot win: each
// level opened as a level scene is, with the choice holder set as the menu
// sets it, and played by the bot alone.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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
    EXPECT_FALSE(report.left) << report.Line();  // nothing is left of a level completed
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

// What a play that fell short left: the walled-in soldier, awake, which no
// path on the mesh reaches.
TEST_F(BotOnFixture, ReportsTheEnemyItCouldNotReach) {
  const AutoplayReport report = Play("BotFixture", 1, 5);
  ASSERT_FALSE(report.completed);
  ASSERT_TRUE(report.left);
  const LevelLeft& left = *report.left;
  EXPECT_TRUE(left.known);
  EXPECT_EQ(left.enemies, 1);
  EXPECT_EQ(left.enemiesLeft, 1);
  EXPECT_EQ(left.bombs, 0);
  EXPECT_EQ(left.bombsLeft, 0);
  ASSERT_EQ(left.standing.size(), 1u);
  const LeftEnemy& sealed = left.standing[0];
  EXPECT_EQ(sealed.path, "Levels/Level1/Sealed");  // level 2's soldier is another level's
  EXPECT_FALSE(sealed.generator);
  EXPECT_TRUE(sealed.awake);
  ASSERT_TRUE(sealed.reachable.has_value());
  EXPECT_FALSE(*sealed.reachable);
  // Inside the cell, where it stands.
  EXPECT_LT(std::abs(sealed.position.x), 3.f);
  EXPECT_LT(std::abs(sealed.position.z - 20), 3.f);
  EXPECT_TRUE(left.unexploded.empty());
  const std::string line = report.Line();
  EXPECT_NE(line.find("; left 1 of 1 enemies, 0 of 0 bombs: enemy \"Levels/Level1/Sealed\" at "),
            std::string::npos)
      << line;
  EXPECT_NE(line.find(" (awake, not reachable)"), std::string::npos) << line;
}

// Half a second into the arena: every group still asleep, the generator's
// agents still to come, and all of it reachable from the entrance.
TEST_F(BotOnFixture, ReportsTheSleepingGroupsAndTheGeneratorToCome) {
  const AutoplayReport report = Play("LevelFixture", 9, 0.5);
  ASSERT_TRUE(report.left);
  const LevelLeft& left = *report.left;
  EXPECT_EQ(left.enemies, 5);
  EXPECT_EQ(left.enemiesLeft, 5);
  const char* const paths[] = {"Levels/Level9/Squad/Left", "Levels/Level9/Squad/Right",
                               "Levels/Level9/Rush/Berserker", "Levels/Level9/Rush/Generator",
                               "Levels/Level9/Lair/Boss"};
  ASSERT_EQ(left.standing.size(), std::size(paths)) << report.Line();
  for (std::size_t i = 0; i < left.standing.size(); ++i) {
    const LeftEnemy& enemy = left.standing[i];
    EXPECT_EQ(enemy.path, paths[i]);
    EXPECT_EQ(enemy.generator, i == 3) << enemy.path;
    EXPECT_FALSE(enemy.awake) << enemy.path;
    EXPECT_EQ(enemy.reachable, std::optional<bool>(true)) << enemy.path;
  }
  // A generator stands for its spawn point.
  EXPECT_EQ(left.standing[3].position, glm::vec3(100, 0, 22));
  EXPECT_EQ(left.standing[4].position, glm::vec3(100, 0, 26));
}

// Into the rush: the generator made two soldiers, both named after their
// template, told apart by their index; the dead are not listed.
TEST_F(BotOnFixture, ReportsTheGeneratorsCopiesByIndex) {
  const AutoplayReport report = Play("LevelFixture", 9, 3.6);
  ASSERT_TRUE(report.left);
  const LevelLeft& left = *report.left;
  std::vector<std::string> paths;
  for (const LeftEnemy& enemy : left.standing) {
    paths.push_back(enemy.path);
    EXPECT_FALSE(enemy.generator) << enemy.path;
  }
  EXPECT_EQ(paths,
            (std::vector<std::string>{"Levels/Level9/Lair/Boss", "Trooper[0]", "Trooper[1]"}))
      << report.Line();
  EXPECT_EQ(left.enemiesLeft, 3);  // five, the generator's second, less the three shot
  // The index counts the roots of the name in scene order.
  std::vector<glm::vec3> troopers;
  for (const auto& root : engine.activeScene().roots())
    if (root->name() == "Trooper") troopers.push_back(root->transform().position());
  ASSERT_EQ(troopers.size(), 2u);
  ASSERT_EQ(left.standing.size(), 3u);
  EXPECT_EQ(left.standing[1].position, troopers[0]);
  EXPECT_EQ(left.standing[2].position, troopers[1]);
  EXPECT_TRUE(left.standing[1].awake);
}

// The one-bomb level a second in: the bomb place waits, the detonation place
// hides until the bomb is in. The player starts off the range's ground, where
// there is no mesh to ask about a path.
TEST_F(BotOnFixture, ReportsTheBombsNotSetOff) {
  const AutoplayReport report = Play("LevelFixture", 5, 1);
  ASSERT_TRUE(report.left);
  const LevelLeft& left = *report.left;
  EXPECT_EQ(left.enemies, 0);
  EXPECT_EQ(left.bombs, 1);
  EXPECT_EQ(left.bombsLeft, 1);
  EXPECT_TRUE(left.standing.empty());
  ASSERT_EQ(left.unexploded.size(), 2u) << report.Line();
  EXPECT_EQ(left.unexploded[0].path, "Levels/Level5/BombPlace");
  EXPECT_FALSE(left.unexploded[0].detonation);
  EXPECT_TRUE(left.unexploded[0].shown);
  EXPECT_EQ(left.unexploded[1].path, "Levels/Level5/Detonation");
  EXPECT_TRUE(left.unexploded[1].detonation);
  EXPECT_FALSE(left.unexploded[1].shown);
  for (const LeftBomb& bomb : left.unexploded) EXPECT_EQ(bomb.reachable, std::nullopt) << bomb.path;
  EXPECT_NE(report.Line().find("; left 0 of 0 enemies, 1 of 1 bombs: bomb place "
                               "\"Levels/Level5/BombPlace\" at 0 1 0 (shown, reach unknown), "
                               "detonation \"Levels/Level5/Detonation\" at 0 1 15 (hidden, reach "
                               "unknown)"),
            std::string::npos)
      << report.Line();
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

// What was left reads after the figures, in the line as in the JSON: agents
// and generators, bombs' places, a reach that could not be asked, and names
// with control characters kept to one line.
TEST(AutoplayReport, WhatWasLeftReadsAsOneLineAndAsJson) {
  AutoplayReport report;
  report.env = 1;
  report.level = 9;
  report.reason = "player died";
  report.seconds = 12;
  LevelLeft left;
  left.known = true;
  left.enemies = 5;
  left.enemiesLeft = 2;
  left.bombs = 1;
  left.bombsLeft = 1;
  left.standing = {{"Trooper[1]", false, {99.754f, 0.1f, -0.004f}, true, false},
                   {"Rush/Generator", true, {100, 0, 22}, false, std::nullopt}};
  left.unexploded = {{"Site/Zone", false, {20, 1, 8}, true, true},
                     {"Bad\nName", true, {-1.5f, 0, 2}, false, std::nullopt}};
  report.left = left;
  EXPECT_EQ(report.Line(),
            "autoplay 1 9: not completed (player died) in 12.00 s; 0 shots, 0 hits, 0 grenades, "
            "lowest health 0, 0 deaths; left 2 of 5 enemies, 1 of 1 bombs: enemy \"Trooper[1]\" "
            "at 99.75 0.1 0 (awake, not reachable), generator \"Rush/Generator\" at 100 0 22 "
            "(asleep, reach unknown), bomb place \"Site/Zone\" at 20 1 8 (shown, reachable), "
            "detonation \"Bad\\nName\" at -1.5 0 2 (hidden, reach unknown)");
  EXPECT_EQ(report.Line().find('\n'), std::string::npos);
  const std::string json = report.Json();
  EXPECT_NE(json.find(", \"deaths\": 0, \"left\": {\"known\": true, \"enemies\": 5, "
                      "\"enemiesLeft\": 2, \"bombs\": 1, \"bombsLeft\": 1, \"standing\": "
                      "[{\"path\": \"Trooper[1]\", \"kind\": \"agent\", \"position\": [99.75, "
                      "0.1, 0], \"awake\": true, \"reachable\": false}, {\"path\": "
                      "\"Rush/Generator\", \"kind\": \"generator\", \"position\": [100, 0, 22], "
                      "\"awake\": false, \"reachable\": null}], \"unexploded\": [{\"path\": "
                      "\"Site/Zone\", \"kind\": \"bomb place\", \"position\": [20, 1, 8], "
                      "\"shown\": true, \"reachable\": true}, {\"path\": \"Bad\\u000aName\", "
                      "\"kind\": \"detonation\", \"position\": [-1.5, 0, 2], \"shown\": false, "
                      "\"reachable\": null}]}}"),
            std::string::npos)
      << json;
  // A level whose tables do not hold it says so; nothing standing, nothing listed.
  report.left = LevelLeft{};
  EXPECT_EQ(report.Line().substr(report.Line().find("; left")),
            "; left 0 of 0 enemies, 0 of 0 bombs (the level's tables do not hold it)");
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
