// The three environment scenes of the real content: each opens from the
// menu's environment card and level button with the chosen level set up;
// every one of their levels opens with its own set and its tables' counts,
// and none completes by itself; a level whose enemies die is completed and
// its next button opens the following level, while the last level of an
// environment pays but unlocks nothing and offers no next level; a soldier
// in a level sees the player in the open and not behind a wall; and the
// level's add-cash panel pays for a watched advert once, while the menu that
// opened the level is gone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "adverts/ad_empty.h"
#include "enemies/level_enemy_spawning_detector.h"
#include "enemies/soldier.h"
#include "frontend/environments.h"
#include "frontend/main_menu_manager.h"
#include "mission/level_handler.h"
#include "mission/level_manager_script.h"
#include "mission/level_placement_manager.h"
#include "platform/android/android_activity.h"
#include "platform/animation/animator.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/core/template_asset.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/tactical/agent_health.h"
#include "platform/ui/button.h"
#include "profile/user_stats_holder.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;
// The level placement shows the complete screen this long after both counts
// are 0.
constexpr double kCompletion = 7;

struct Environment {
  int id;
  const char* card;  // under MainCanvas/EnvSelection
  const char* progressKey;
};

const Environment kEnvironments[] = {{1, "Env1", "PoolEnvProgress"},
                                     {2, "Env2", "TurrenEnvProgress"},
                                     {3, "Env3", "ForestEnvProgress"}};

void PrintTo(const Environment& e, std::ostream* os) {
  *os << environments::SceneOf(e.id);
}

class EnvironmentScenes : public ::testing::Test {
 protected:
  EnvironmentScenes() {
    AdEmpty::platform = platformName::VIVO;
    engine.log().SetSink([](std::string_view) {});
    sl::Content::Load(engine, STRIKELINE_CONTENT_DIR);
    // The consent scene seeds the profile and makes the choice holder.
    engine.LoadScene("Consent");
    Frames(2);
  }
  ~EnvironmentScenes() override { AdEmpty::platform = platformName::VIVO; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  sl::Entity& At(const std::string& path) {
    sl::Entity* e = engine.FindPath(path);
    if (!e) throw std::runtime_error("no object at " + path);
    return *e;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = At(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no component at " + path);
    return *c;
  }
  void Click(const std::string& path) { ASSERT_TRUE(Get<sl::Button>(path).Click()) << path; }
  // Opens a level straight away, as the menu's choice would.
  void OpenLevel(int env, int level) {
    const char* scene = environments::SceneOf(env);
    UserStatsHolder::Instance->selectedEnvID = env;
    UserStatsHolder::Instance->selectedLevelID = level;
    engine.LoadScene(scene);
    Frames(1);
    ASSERT_EQ(engine.activeScene().name(), scene);
  }
  // Completes the open level as a player would bring it about: walks into
  // each of its wake zones, so its groups and their generators wake, then
  // kills every agent of the tactical package that stands, again while
  // generators bring more, until the level's enemy count is 0.
  void KillTheCountedEnemies() {
    auto& placement = Get<LevelPlacementManager>("Levels");
    for (LevelEnemySpawningDetector* zone :
         engine.FindObjectsOfType<LevelEnemySpawningDetector>()) {
      At("Player").transform().SetPosition(zone->transform().position());
      Frames(2);
    }
    for (int round = 0; round < 20 && placement.remainingEnemy > 0; ++round) {
      Seconds(0.5);  // a generator's delay
      for (sl::AgentHealth* agent : engine.FindObjectsOfType<sl::AgentHealth>())
        if (agent->isActiveAndEnabled() && !agent->deathStarted())
          agent->entity().SendMessage("Damage", sl::Value(1000.0f));
      Frames(1);
    }
    ASSERT_EQ(placement.remainingEnemy, 0);
    ASSERT_EQ(placement.remainingBomb, 0) << "a level of kills only";
  }
  sl::SimulatedAdvertService& service() { return sl::AndroidActivity::Of(engine).service(); }
  int Cash() { return store.ReadInt("currentCash"); }

  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
};

class EachEnvironment : public EnvironmentScenes,
                        public ::testing::WithParamInterface<Environment> {};

TEST_P(EachEnvironment, OpensFromItsCardAndTheFirstLevelButton) {
  const Environment& env = GetParam();
  const std::string scene = environments::SceneOf(env.id);
  engine.LoadScene("MainMenu");
  Frames(1);
  Click("MainCanvas/MainPanel/Campaign");
  Click(std::string("MainCanvas/EnvSelection/") + env.card);
  Click("MainCanvas/LevelSelection/Levels/Level1");
  for (int i = 0; i < 10 && engine.activeScene().name() == "MainMenu"; ++i) Frames(1);
  ASSERT_EQ(engine.activeScene().name(), scene);
  Frames(1);

  EXPECT_EQ(UserStatsHolder::Instance->selectedEnvID, env.id);
  EXPECT_EQ(UserStatsHolder::Instance->selectedLevelID, 1);
  EXPECT_FALSE(MainMenuManager::Instance) << "the menu is gone with its scene";
  ASSERT_TRUE(LevelManagerScript::instance);
  EXPECT_EQ(&LevelManagerScript::instance->entity(), &At("LevelManager"));
  EXPECT_TRUE(At("Levels/Level1").activeSelf());
  for (int n = 2; n <= 10; ++n)
    EXPECT_FALSE(At("Levels/Level" + std::to_string(n)).activeSelf()) << n;
  EXPECT_TRUE(Get<LevelHandler>("Levels/Level1").PlayerAssignedPosition);
  EXPECT_NE(engine.FindPath("Place/Floor"), nullptr) << "the scene's own place";
  // The menu's advert bridge is kept across the load; the scene's own copy gave way to it.
  ASSERT_TRUE(AdEmpty::Instance);
  for (const auto& root : engine.activeScene().roots())
    if (root) {
      EXPECT_NE(root->name(), "AdEmpty");
    }
  EXPECT_FALSE(At("MainCanvas/AddMoney").activeSelf());
  EXPECT_FALSE(At("MainCanvas/MissionComplete").activeSelf());
}

// Each level opens with only its own set on, the player on the set's start
// point, and the counts of the scene's tables; those tables are what its
// objects can bring about (the level data check holds them together), so a
// level with nothing to kill has no enemy count, and every level of the real
// content has something to do: it never completes by itself.
TEST_P(EachEnvironment, EveryLevelOpensWithItsOwnSetAndTheTablesCounts) {
  const Environment& env = GetParam();
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    OpenLevel(env.id, level);
    const std::string set = "Levels/Level" + std::to_string(level);
    EXPECT_TRUE(At(set).activeSelf());
    for (int other = 1; other <= 10; ++other) {
      if (other != level) {
        EXPECT_FALSE(At("Levels/Level" + std::to_string(other)).activeSelf()) << other;
      }
    }
    auto& placement = Get<LevelPlacementManager>("Levels");
    const auto index = static_cast<std::size_t>(level - 1);
    EXPECT_EQ(placement.remainingEnemy, placement.EnemiesInlevel.at(index));
    EXPECT_EQ(placement.remainingBomb, placement.bombInLevel.at(index));
    EXPECT_GT(placement.remainingEnemy + placement.remainingBomb, 0);
    auto& handler = Get<LevelHandler>(set);
    EXPECT_TRUE(handler.PlayerAssignedPosition);
    EXPECT_EQ(At("Player").transform().position(), handler.playerPos->transform().position());

    Seconds(kCompletion + 0.1);
    EXPECT_FALSE(At("MainCanvas/MissionComplete").activeSelf()) << "nothing done yet";
  }
}

// The last level of an environment, completed, pays its reward but unlocks
// nothing (the progress stays 10) and shows no next button; the level before
// it raises the progress to 10 and shows the button.
TEST_P(EachEnvironment, OnlyALevelBelowTheLastOffersTheNextLevel) {
  const Environment& env = GetParam();
  for (int level : {9, 10}) {
    SCOPED_TRACE("level " + std::to_string(level));
    store.WriteInt(env.progressKey, level);
    const int cash = Cash();
    OpenLevel(env.id, level);
    KillTheCountedEnemies();
    Seconds(kCompletion + 0.1);
    ASSERT_TRUE(At("MainCanvas/MissionComplete").activeSelf());
    EXPECT_GT(Cash(), cash) << "the level's reward";
    EXPECT_EQ(store.ReadInt(env.progressKey), 10);
    EXPECT_EQ(At("MainCanvas/MissionComplete/Next").activeSelf(), level < 10);
  }
}

// A soldier copied into a level sees the player standing in the open: its
// sight line from its eyes ends on the player's body, whose root is the
// player, and with every frame's draw for firing it halts to fire. With the
// player behind the changing cabins the line ends on the wall: no sight, and
// it runs on instead of firing.
TEST_P(EachEnvironment, ASoldierSeesThePlayerInTheOpenAndNotBehindAWall) {
  const Environment& env = GetParam();
  struct Sighting {
    glm::vec3 soldier, open, hidden;  // the hidden place has a wall between
  };
  // Pool: west of the changing cabins (x 26..33), the player north of the
  // soldier or past the cabins by the yard's east wall. Turren: south of the
  // control building (z 30..38), the player beside the soldier or north of
  // the building. Forest: west of the plank cabin (x -30..-18), the player
  // south of the soldier or east of the cabin.
  const Sighting kAt[] = {{{22, 0, -8}, {22, 0, -1}, {34, 0, -8}},
                          {{0, 0, 24}, {4, 0, 27}, {0, 0, 39}},
                          {{-34, 0, 25}, {-34, 0, 17}, {-16, 0, 25}}};
  const Sighting& at = kAt[env.id - 1];
  OpenLevel(env.id, 1);
  const auto* tpl = engine.assets().Find<sl::Template>("Soldier");
  ASSERT_NE(tpl, nullptr);
  sl::Entity& body = engine.Instantiate(tpl->root(), at.soldier, glm::quat(1, 0, 0, 0));
  auto& soldier = *body.GetComponent<Soldier>();
  soldier.Player = &At("Player");
  soldier.AttackProbability = 1;
  soldier.HitAccuracy = 0;
  auto& animator = *body.GetComponent<sl::Animator>();
  sl::Transform& player = At("Player").transform();

  player.SetPosition(at.open);
  Frames(2);
  EXPECT_TRUE(Soldier::InLineOfSight(soldier.head->transform().position(), player));
  bool fired = false;
  for (int i = 0; i < 10; ++i, Frames(1)) fired = fired || animator.GetBool("Shoot");
  EXPECT_TRUE(fired) << "it halts to fire at a player it sees";

  body.transform().SetPosition(at.soldier);
  player.SetPosition(at.hidden);
  Frames(2);
  EXPECT_FALSE(Soldier::InLineOfSight(soldier.head->transform().position(), player));
  fired = false;
  for (int i = 0; i < 10; ++i, Frames(1)) fired = fired || animator.GetBool("Shoot");
  EXPECT_FALSE(fired);
  EXPECT_TRUE(animator.GetBool("Run")) << "within its follow distance it runs at the player";
}

INSTANTIATE_TEST_SUITE_P(Scenes, EachEnvironment, ::testing::ValuesIn(kEnvironments),
                         [](const auto& info) {
                           return std::string(environments::SceneOf(info.param.id));
                         });

// Forest's level 1 is three troopers in the clearing: once they are dead the
// level is completed 7 s later, and its next button opens level 2 in the
// same scene.
TEST_F(EnvironmentScenes,
       ALevelIsCompletedWhenItsEnemiesDieAndTheNextButtonOpensTheFollowingLevel) {
  store.WriteInt("ForestEnvProgress", 1);
  const int cash = Cash();
  OpenLevel(environments::kForest, 1);
  auto& placement = Get<LevelPlacementManager>("Levels");
  ASSERT_EQ(placement.remainingEnemy, 3);
  for (const char* trooper : {"Rock", "Log", "Clearing"})
    At(std::string("Levels/Level1/Troopers/") + trooper).SendMessage("Damage", sl::Value(1000.0f));
  Frames(1);
  EXPECT_EQ(placement.remainingEnemy, 0);
  Seconds(kCompletion - 0.1);
  EXPECT_FALSE(At("MainCanvas/MissionComplete").activeSelf());
  Seconds(0.2);
  ASSERT_TRUE(At("MainCanvas/MissionComplete").activeSelf());
  EXPECT_GT(Cash(), cash) << "the level's reward";
  EXPECT_EQ(store.ReadInt("ForestEnvProgress"), 2);

  Click("MainCanvas/MissionComplete/Next");
  EXPECT_TRUE(At("MainCanvas/Loading").activeSelf());
  for (int i = 0; i < 10 && !engine.FindPath("Levels/Level2")->activeSelf(); ++i) Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "3_scifi3");
  EXPECT_EQ(UserStatsHolder::Instance->selectedLevelID, 2);
  EXPECT_TRUE(At("Levels/Level2").activeSelf());
  EXPECT_FALSE(At("Levels/Level1").activeSelf());
  EXPECT_FALSE(At("MainCanvas/MissionComplete").activeSelf());
}

TEST_F(EnvironmentScenes, TheLevelsCashOfferPaysOnceForAConfirmedAdvertAndNothingForAFailedOne) {
  service().SetAnswer(sl::AdvertAnswer::Manual);
  // Through the menu, as the game goes: its advert bridge is the one kept.
  engine.LoadScene("MainMenu");
  Frames(1);
  store.WriteInt("currentCash", 200);
  OpenLevel(environments::kPool, 2);
  sl::Entity& panel = At("MainCanvas/AddMoney");

  Click("MainCanvas/HUD/AddCash");
  EXPECT_TRUE(panel.activeSelf());
  Click("MainCanvas/AddMoney/Watch");
  ASSERT_EQ(service().calls().size(), 1u);
  EXPECT_EQ(service().calls()[0].Describe(), "ADShowReward(\"Reward\")");
  ASSERT_TRUE(service().Reply("ad_failed", engine.time().unscaledTime));
  EXPECT_EQ(Cash(), 200) << "a failed advert pays nothing";
  EXPECT_TRUE(panel.activeSelf()) << "and leaves the panel open";

  Click("MainCanvas/AddMoney/Watch");
  ASSERT_TRUE(service().Reply("Reward", engine.time().unscaledTime));
  EXPECT_EQ(Cash(), 5200);
  EXPECT_FALSE(panel.activeSelf());
  ASSERT_TRUE(service().Reply("Reward", engine.time().unscaledTime));
  EXPECT_EQ(Cash(), 5200) << "a second reply without a new request pays nothing";

  Click("MainCanvas/HUD/AddCash");
  Click("MainCanvas/AddMoney/Close");
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(engine.time().timeScale, 1);
}

}  // namespace
}  // namespace game
