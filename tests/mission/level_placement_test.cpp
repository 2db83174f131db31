/*
 * Exercises level placement and the per-level handler on a real engine stepped at 60 frames a
 * second. The fixture creates a tagged data holder, and Place then builds an inactive tree of
 * object sets, fills the two count tables and hands the tree to the engine. The first step after
 * that reads the chosen level, switches on its set and copies its counts. Later steps watch those
 * counts, and the completion screen appears seven seconds after both have reached zero. Tests act
 * by writing the counts directly and stepping time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "mission/level_handler.h"
#include "mission/level_placement_manager.h"
#include "platform/core/engine.h"
#include "platform/fps/first_person_camera.h"
#include "profile/user_stats_holder.h"
#include "support/frames.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;

class LevelPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The holder must exist under this tag before the first step, because the placement finds the
    // chosen level through the tag.
    sl::Entity& holder = engine.CreateEntity("Holder");
    holder.SetTag("MainDataHolder");
    choice = holder.AddComponent<UserStatsHolder>();
  }
  // A placement with `levels` inactive object sets and the given tables.
  LevelPlacementManager& Place(int level, std::vector<int> enemies, std::vector<int> bombs) {
    // The choice is stored before the placement is built, since it is read on the next engine
    // step.
    choice->selectedLevelID = level;
    auto root = std::make_unique<sl::Entity>("Levels");
    root->SetTag("LevelPlacementManager");
    // The number of sets follows the enemies table alone, and it is read here before the table is
    // moved into the component below.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      auto set = std::make_unique<sl::Entity>("Level" + std::to_string(i + 1));
      set->SetActive(false);
      root->AddChild(std::move(set));
    }
    auto screen = std::make_unique<sl::Entity>("MissionComplete");
    // Hidden from the start, so a screen seen active later must have been switched on by the
    // placement.
    screen->SetActive(false);
    auto* lpm = root->AddComponent<LevelPlacementManager>();
    lpm->EnemiesInlevel = std::move(enemies);
    lpm->bombInLevel = std::move(bombs);
    // The screen is adopted first so that its entity can be wired in before the placement itself
    // enters the engine.
    sl::Entity& s = engine.Adopt(std::move(screen));
    lpm->missionCompleteScreenObject = &s;
    engine.Adopt(std::move(root));
    // Moving the unique_ptr hands over the entity without relocating it, so the component pointer
    // taken earlier still refers to the same object.
    return *lpm;
  }
  void Seconds(double s) { sl::test::StepSeconds(engine, s, kDt); }
  bool ScreenShown(LevelPlacementManager& m) { return m.missionCompleteScreenObject->activeSelf(); }

  sl::Engine engine;
  UserStatsHolder* choice = nullptr;
};

TEST_F(LevelPlacementTest, ChosenLevelSwitchesOnItsSetAndTakesItsCounts) {
  auto& m = Place(4, {1, 2, 3, 4, 5}, {0, 0, 0, 2, 0});
  engine.Step(kDt);
  // Level numbers count from 1 and sets from 0, so level 4 switches on child 3 and takes the
  // fourth entry of each table, 4 enemies and 2 bombs.
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(m.entity().child(i)->activeSelf(), i == 3) << "set " << i;
  EXPECT_EQ(m.remainingEnemy, 4);
  EXPECT_EQ(m.remainingBomb, 2);
  EXPECT_EQ(m.mainMenuData.get(), choice);
}

// A level the tables do not hold, or no choice holder at all (a level scene
// opened straight from a script), places nothing and leaves the scene's counts:
// never a crash, whatever number was stored or scripted.
struct UnplacedCase {
  const char* name;
  int level;
  // The tables may differ in length; the shorter one sets the highest level that can be placed.
  std::vector<int> enemies, bombs;
  bool holder;
  // The complete log line expected, compared whole and not as a fragment.
  const char* log;
};

class UnplacedLevelTest : public LevelPlacementTest,
                          public ::testing::WithParamInterface<UnplacedCase> {};

TEST_P(UnplacedLevelTest, SwitchesNothingOnKeepsTheCountsAndSaysWhy) {
  const UnplacedCase& c = GetParam();
  // Retagging leaves the component alive but makes the lookup by tag fail, which is the same as
  // having no holder.
  if (!c.holder) engine.FindWithTag("MainDataHolder")->SetTag("Untagged");
  auto& m = Place(c.level, c.enemies, c.bombs);
  // 7 and 9 appear in none of the tables below, so a count taken from a table by mistake would
  // show. Being above zero, they also keep completion from starting.
  m.remainingEnemy = 7;
  m.remainingBomb = 9;
  // Cleared so that a match can come only from the step that follows.
  engine.log().ClearLines();
  engine.Step(kDt);
  for (std::size_t i = 0; i < m.entity().childCount(); ++i)
    EXPECT_FALSE(m.entity().child(i)->activeSelf()) << "set " << i;
  EXPECT_EQ(m.remainingEnemy, 7);
  EXPECT_EQ(m.remainingBomb, 9);
  const auto& lines = engine.log().lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), c.log), lines.end()) << c.log;
  // Eight seconds outlast the seven-second completion delay, so a request made by mistake would
  // have shown the screen by now.
  Seconds(8);
  EXPECT_FALSE(ScreenShown(m));
}

// With tables of 2 and 2 entries the valid levels are 1 to 2; with 2 and 1 they are 1 to 1, so
// level 2 is refused although an enemy count exists for it. The lowest int matters because
// subtracting 1 from it to get an index overflows, so the range has to be checked first.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnplacedLevelTest,
    ::testing::Values(
        UnplacedCase{"NoChoiceHolder",
                     1,
                     {3, 5},
                     {0, 1},
                     false,
                     "LevelPlacementManager: no choice holder (MainDataHolder), no level placed"},
        UnplacedCase{"LevelNotChosen",
                     0,
                     {3, 5},
                     {0, 1},
                     true,
                     "LevelPlacementManager: level 0 is not in the level tables (1 to 2), no "
                     "level placed"},
        UnplacedCase{"NegativeLevel",
                     -1,
                     {3, 5},
                     {0, 1},
                     true,
                     "LevelPlacementManager: level -1 is not in the level tables (1 to 2), no "
                     "level placed"},
        UnplacedCase{"LowestInt",
                     std::numeric_limits<int>::min(),
                     {3, 5},
                     {0, 1},
                     true,
                     "LevelPlacementManager: level -2147483648 is not in the level tables (1 "
                     "to 2), no level placed"},
        UnplacedCase{"PastTheTables",
                     3,
                     {3, 5},
                     {0, 1},
                     true,
                     "LevelPlacementManager: level 3 is not in the level tables (1 to 2), no "
                     "level placed"},
        UnplacedCase{"HighestInt",
                     std::numeric_limits<int>::max(),
                     {3, 5},
                     {0, 1},
                     true,
                     "LevelPlacementManager: level 2147483647 is not in the level tables (1 "
                     "to 2), no level placed"},
        UnplacedCase{"PastTheShorterTable",
                     2,
                     {3, 5},
                     {0},
                     true,
                     "LevelPlacementManager: level 2 is not in the level tables (1 to 1), no "
                     "level placed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPlacementTest, LastKillShowsTheScreenSevenSecondsLaterOnce) {
  auto& m = Place(1, {2}, {0});
  engine.Step(kDt);
  // Written after the first step, because that step would overwrite it with the table's 2.
  m.remainingEnemy = 0;
  // 6.9 s and then 0.2 s put the checks on either side of the 7 s mark, with room for the frame
  // that notices the zero.
  Seconds(6.9);
  EXPECT_FALSE(ScreenShown(m));
  Seconds(0.2);
  EXPECT_TRUE(ScreenShown(m));
  // Requests keep coming due; the shown screen is left as it is.
  m.missionCompleteScreenObject->SetActive(false);
  m.missionCompleteScreenObject->SetActive(true);
  Seconds(1);
  EXPECT_TRUE(ScreenShown(m));
}

TEST_F(LevelPlacementTest, CompletionNeedsBothCountsAtZero) {
  auto& m = Place(1, {3}, {1});
  engine.Step(kDt);
  m.remainingEnemy = 0;
  // Longer than the full delay, so the screen would be up if the enemy count alone were enough.
  Seconds(10);
  EXPECT_FALSE(ScreenShown(m));
  m.remainingBomb = 0;
  Seconds(7.1);
  EXPECT_TRUE(ScreenShown(m));
}

TEST_F(LevelPlacementTest, CountBelowZeroNeverCompletes) {
  auto& m = Place(1, {1}, {0});
  engine.Step(kDt);
  // The count jumps from 1 to -1 without being zero on any frame; completion asks for exactly
  // zero, not for zero or less.
  m.remainingEnemy = -1;
  Seconds(10);
  EXPECT_FALSE(ScreenShown(m));
}

TEST_F(LevelPlacementTest, EmptyLevelCompletesSevenSecondsAfterStart) {
  auto& m = Place(1, {0}, {0});
  // No kill is needed: the counts taken on the first step are already zero, and the delay runs
  // from there.
  Seconds(7.1);
  EXPECT_TRUE(ScreenShown(m));
}

TEST_F(LevelPlacementTest, LevelHandlerPlacesThePlayerAndSwitchesProps) {
  sl::Entity& player = engine.CreateEntity("Player");
  // The camera sits on a child of the player, so the handler has to move one entity and turn
  // another.
  sl::Entity& view = engine.CreateEntity("View", &player);
  auto* camera = view.AddComponent<sl::FirstPersonCamera>();
  sl::Entity& start = engine.CreateEntity("Start");
  start.transform().SetPosition({4, 1, -2});
  sl::Entity& heli = engine.CreateEntity("Heli");
  sl::Entity& door = engine.CreateEntity("Door");
  sl::Entity& keys = engine.CreateEntity("Keys");
  keys.SetActive(false);

  auto* h = engine.CreateEntity("Handler").AddComponent<LevelHandler>();
  h->Player = &player;
  h->playerPos = &start;
  // Pitch first, then yaw: the 90 ends up as the view's rotation about y.
  h->playerEulerAngle = {10, 90};
  h->helicopter = &heli;
  // The two flags work in opposite senses: a false isHeliShown hides the helicopter, while a true
  // isDoorOpen hides the door.
  h->isHeliShown = false;
  h->door = &door;
  h->isDoorOpen = true;
  h->keysUIHolder = &keys;
  engine.Step(kDt);
  EXPECT_EQ(player.transform().position(), glm::vec3(4, 1, -2));
  EXPECT_EQ(camera->eulerAngles(), glm::vec2(10, 90));
  EXPECT_NEAR(view.transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_TRUE(h->PlayerAssignedPosition);
  EXPECT_FALSE(heli.activeSelf());
  EXPECT_FALSE(door.activeSelf());
  EXPECT_TRUE(keys.activeSelf());

  // Without a helicopter nothing is touched.
  auto* bare = engine.CreateEntity("Bare").AddComponent<LevelHandler>();
  bare->Player = &player;
  bare->playerPos = &start;
  // Helicopter, door and keys are unset here, yet the step must still place the player and raise
  // the flag.
  engine.Step(kDt);
  EXPECT_TRUE(bare->PlayerAssignedPosition);
}

}  // namespace
}  // namespace game
