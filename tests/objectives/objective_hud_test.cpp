// The objective line and the goal banner, read from the played level's own
// tables and objects, and following the level as it is played.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "enemies/robotic_boss_wrapper.h"
#include "mission/mission_statistics.h"
#include "objective_level.h"
#include "objectives/bomb_adjuster.h"
#include "objectives/door_opening_script.h"
#include "objectives/key_collection_script.h"
#include "objectives/navigation_manager.h"
#include "objectives/objective_hud.h"
#include "platform/tactical/agent_health.h"
#include "platform/ui/text.h"

namespace game::test {
namespace {

// Puts an ObjectiveHud into a level whose progress the tests set by hand. A test first adds the
// objective objects it wants under the level's set, then calls Begin with the enemy and bomb
// counts, since the goal is worked out from what the level holds at its start. After that it
// changes the placement's counts or the objects themselves, runs a frame and reads the line again.
class ObjectiveHudTest : public ObjectiveLevel {
 protected:
  ObjectiveHudTest() {
    line = HudObject("Objective", true).AddComponent<sl::Text>();
    banner = &HudObject("Banner");
    bannerText = engine.CreateEntity("Goal", banner).AddComponent<sl::Text>();
    // Sits on the line's own entity, the same one the tests expect to be inactive when a level has
    // no goal.
    objectives = line->entity().AddComponent<ObjectiveHud>();
    objectives->line = line;
    objectives->banner = banner;
    objectives->bannerText = bannerText;
    objectives->bannerSeconds = 4;
    stats = engine.CreateEntity("Record").AddComponent<MissionStatistics>();
  }
  // The level's objective objects, under its set (inactive ones too).
  BombAdjuster& BombPlace(const std::string& name) {
    // The name matters: tests find the place again by its path, such as "Levels/Level1/BombA".
    sl::Entity& zone = engine.CreateEntity(name, levelSet);
    return *zone.AddComponent<BombAdjuster>();
  }
  DoorOpeningScript& Door() {
    // A bare script without collider, bar or panel; the test sets progressionDone itself instead
    // of draining the bar.
    return *engine.CreateEntity("DoorZone", levelSet).AddComponent<DoorOpeningScript>();
  }
  KeyCollectionScript& Key() {
    return *engine.CreateEntity("Key", levelSet).AddComponent<KeyCollectionScript>();
  }
  NavigationManager& Guide(glm::vec3 destination) {
    sl::Entity& guide = engine.CreateEntity("Guide", levelSet);
    auto* nav = guide.AddComponent<NavigationManager>();
    sl::Entity& waypoint = engine.CreateEntity("Waypoint", levelSet);
    // The destination is an object apart from the waypoint, and its position is what the arrival
    // test measures the player's distance from.
    sl::Entity& goal = engine.CreateEntity("Destination", levelSet);
    goal.transform().SetPosition(destination);
    nav->targets = {sl::Ref<sl::Entity>(&waypoint)};
    nav->destinationPoint = {sl::Ref<sl::Entity>(&goal)};
    nav->playerTransform = player;
    nav->arrow = &engine.CreateEntity("Arrow", &guide);
    nav->disText = engine.CreateEntity("Distance", &guide).AddComponent<sl::Text>();
    return *nav;
  }
  // A dissolving boss in a group still asleep: its agent and its model's wrapper.
  sl::AgentHealth& Boss() {
    sl::Entity& lair = engine.CreateEntity("Lair", levelSet);
    // Put to sleep before the agent is added, so the boss has to be found among inactive objects.
    lair.SetActive(false);
    sl::Entity& agent = engine.CreateEntity("Boss", &lair);
    auto* health = agent.AddComponent<sl::AgentHealth>();
    health->maxHealth = 100;
    // The wrapper is on the model, a child, and points back to the agent that carries the health;
    // the boss is recognised across these two objects.
    engine.CreateEntity("Model", &agent).AddComponent<RoboticBossWrapper>()->enemyController =
        &agent;
    return *health;
  }
  std::string Line() const { return line->text; }

  sl::Text* line = nullptr;
  sl::Entity* banner = nullptr;
  sl::Text* bannerText = nullptr;
  ObjectiveHud* objectives = nullptr;
  MissionStatistics* stats = nullptr;
};

// The total is the deaths so far plus the enemies remaining. With 3 at the start and 2 left the
// line reads 1/3; when the count goes back up to 3, the one death stands and the total becomes 1 +
// 3 = 4.
TEST_F(ObjectiveHudTest, AKillLevelCountsItsDeathsAndTheGeneratorsExtrasThenIsDone) {
  Begin(3, 0);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(bannerText->text, "击败全部 3 名敌人");
  EXPECT_EQ(Line(), "击败敌人 0/3");
  placement->remainingEnemy = 2;
  Frames(1);
  EXPECT_EQ(Line(), "击败敌人 1/3");
  placement->remainingEnemy = 3;  // a generator's second trooper
  Frames(1);
  EXPECT_EQ(Line(), "击败敌人 1/4");
  // Four seconds on top of the frames already run, so bannerSeconds has passed.
  Seconds(4);
  EXPECT_FALSE(banner->activeSelf()) << "the banner goes after its seconds";
  placement->remainingEnemy = 0;
  Frames(1);
  EXPECT_EQ(Line(), "目标达成");
  EXPECT_TRUE(stats->clockStopped) << "the objectives met stop the mission's clock";
}

// The steps come in a fixed order, and the enemy count shows only after the bombs are done, though
// both enemies are there from the start.
TEST_F(ObjectiveHudTest, ATwoBombLevelPlantsCountsThenSetsOffThenKills) {
  BombPlace("BombA");
  BombPlace("BombB");
  Begin(2, 2);
  EXPECT_EQ(bannerText->text, "安放 2 枚炸弹并引爆，击败全部 2 名敌人");
  EXPECT_EQ(Line(), "安放炸弹 0/2");
  engine.FindPath("Levels/Level1/BombA")->SetActive(false);  // a planted place goes
  Frames(1);
  EXPECT_EQ(Line(), "安放炸弹 1/2");
  // A destroyed place counts as planted just as a deactivated one does, so the HUD must cope with
  // an object that is gone.
  engine.Destroy(*engine.FindPath("Levels/Level1/BombB"));
  Frames(2);
  EXPECT_EQ(Line(), "引爆炸弹");
  // Planting both bombs left this count at 2; only its fall to 0 ends the step of setting them
  // off.
  placement->remainingBomb = 0;
  Frames(1);
  EXPECT_EQ(Line(), "击败敌人 0/2");
  placement->remainingEnemy = 0;
  Frames(1);
  EXPECT_EQ(Line(), "目标达成");
}

TEST_F(ObjectiveHudTest, ADoorLevelOpensItsDoorOnceTheEnemiesAreDead) {
  DoorOpeningScript& door = Door();
  Begin(1, 0);
  EXPECT_EQ(bannerText->text, "击败全部 1 名敌人，然后打开大门");
  EXPECT_EQ(Line(), "击败敌人 0/1");
  placement->remainingEnemy = 0;
  Frames(1);
  EXPECT_EQ(Line(), "打开大门");
  // The door step follows this flag alone; nothing moves the player to the door here.
  door.progressionDone = true;
  Frames(1);
  EXPECT_EQ(Line(), "目标达成");
}

// The key goes before the enemies even while both are alive, and with a key in the level the
// route's goal is the key, not the destination.
TEST_F(ObjectiveHudTest, AKeyAtTheEndOfARouteComesFirst) {
  KeyCollectionScript& key = Key();
  Guide({0, 0, 40});
  Begin(2, 0);
  EXPECT_EQ(bannerText->text, "沿路标拿到钥匙，击败全部 2 名敌人");
  EXPECT_EQ(Line(), "拿到钥匙");
  key.entity().SetActive(false);  // picked up
  Frames(1);
  EXPECT_EQ(Line(), "击败敌人 0/2");
}

TEST_F(ObjectiveHudTest, ARouteWithoutAKeyEndsAtItsDestination) {
  Guide({0, 0, 40});
  Begin(0, 0);
  EXPECT_EQ(bannerText->text, "到达目的地");
  EXPECT_EQ(Line(), "到达目的地");
  // The destination is at z = 40, so this stop is 4 m short and the next one 2 m short: the
  // arrival distance lies between the two.
  WalkTo({0, 0, 36});
  EXPECT_EQ(Line(), "到达目的地") << "4 m off";
  WalkTo({0, 0, 38});
  EXPECT_EQ(Line(), "目标达成");
  // Arrival is remembered. Measuring the distance anew each frame would bring the goal back here.
  WalkTo(kOutside);
  EXPECT_EQ(Line(), "目标达成") << "once there, there";
}

TEST_F(ObjectiveHudTest, TheBossComesBeforeTheRestOfTheEnemies) {
  sl::AgentHealth& boss = Boss();
  Begin(3, 0);
  EXPECT_EQ(bannerText->text, "击败首领和其余 2 名敌人");
  EXPECT_EQ(Line(), "击败首领") << "asleep in its lair, the boss is still to beat";
  engine.FindPath("Levels/Level1/Lair")->SetActive(true);
  // The count falls to 2 with the boss alive, so a lower count alone must not end the boss step.
  placement->remainingEnemy = 2;  // two others fell first
  Frames(1);
  EXPECT_EQ(Line(), "击败首领");
  // Far more than the boss's 100 health. The placement's count is lowered by hand to match, and as
  // the boss is one of the 3, the line goes on at 2/3.
  boss.Damage(1000);
  placement->remainingEnemy = 1;
  Frames(1);
  EXPECT_EQ(Line(), "击败敌人 2/3");
}

TEST_F(ObjectiveHudTest, ALevelWithNothingToDoShowsNeitherLineNorBanner) {
  Begin(0, 0);
  EXPECT_FALSE(line->entity().activeSelf());
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_EQ(objectives->GoalText(), "");
}

// Beyond the tables, or no level at all: the placement places nothing.
class UnplacedLevelTest : public ObjectiveHudTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnplacedLevelTest, ShowsNothing) {
  // Must be set before Begin, which starts the level that is chosen.
  choice->selectedLevelID = GetParam();
  Begin(2, 0);
  EXPECT_FALSE(line->entity().activeSelf());
  EXPECT_FALSE(banner->activeSelf());
}

// The smallest int is included because taking 1 from it to get a table index would overflow; the
// range has to be checked before the subtraction.
INSTANTIATE_TEST_SUITE_P(LevelNumbers, UnplacedLevelTest,
                         ::testing::Values(4, 0, -1, std::numeric_limits<int>::min()));

}  // namespace
}  // namespace game::test
