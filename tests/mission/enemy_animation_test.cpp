// The level manager's switch for the enemy agents' animation components: all
// of them in the scene on or off, and on again two seconds after the level
// asks.

#include <gtest/gtest.h>

#include "mission/level_manager_script.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/tactical/agent_animation.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;

class EnemyAnimationSwitchTest : public ::testing::Test {
 protected:
  EnemyAnimationSwitchTest() {
    store.WriteInt("isAutoFire", 7);  // neither mode: the HUD is not wired here
    level = engine.CreateEntity("LevelManager").AddComponent<LevelManagerScript>();
    for (int i = 0; i < 3; ++i) {
      sl::Entity& agent = engine.CreateEntity("Agent" + std::to_string(i));
      agent.AddComponent<sl::Animator>();
      parts.push_back(agent.AddComponent<sl::AgentAnimation>());
    }
    // One in a group that has not woken yet.
    sl::Entity& group = engine.CreateEntity("Group");
    group.SetActive(false);
    sleeping = engine.CreateEntity("Sleeper", &group).AddComponent<sl::AgentAnimation>();
    engine.Step(kDt);
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5); i < n; ++i) engine.Step(kDt);
  }

  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  LevelManagerScript* level = nullptr;
  std::vector<sl::AgentAnimation*> parts;
  sl::AgentAnimation* sleeping = nullptr;
};

TEST_F(EnemyAnimationSwitchTest, SwitchesEveryAgentsAnimationInTheScene) {
  level->StopEnemyAnimationScript(false);
  for (auto* p : parts) EXPECT_FALSE(p->enabled());
  EXPECT_TRUE(sleeping->enabled());  // not in play: not found
  level->StopEnemyAnimationScript(true);
  for (auto* p : parts) EXPECT_TRUE(p->enabled());
}

TEST_F(EnemyAnimationSwitchTest, StartEnemyAnimSwitchesThemOnTwoSecondsLater) {
  level->StopEnemyAnimationScript(false);
  level->StartEnemyAnim();
  Seconds(1.9);
  for (auto* p : parts) EXPECT_FALSE(p->enabled());
  Seconds(0.15);
  for (auto* p : parts) EXPECT_TRUE(p->enabled());
}

}  // namespace
}  // namespace game
